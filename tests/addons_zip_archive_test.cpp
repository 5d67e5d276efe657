// Add-on archives: hostile ones refused with nothing written, honest ones
// unpacked whole, and a folder packed and unpacked again unchanged.
#include "addons/archive_names.h"
#include "addons/zip_archive.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <cstring>
#include <zip.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Builds an archive entry by entry with libzip, as any tool could.
struct Entry {
    // Path stored in the archive; MakeZip gives the name "dup" its own handling.
    std::string name;
    std::string data;
    // When set, the entry's Unix mode marks it as a symbolic link, and data becomes the link's
    // target text.
    bool link = false;
    // Nonzero makes MakeZip ignore data, feed the entry from ZeroSource and deflate it at level 9.
    int64_t zeros = 0;   // a run of zeros instead of data, packed as tightly as it goes
};

// libzip source callback that yields as many zero bytes as the counter in state holds; the counter
// is a heap int64_t owned by the source and deleted on ZIP_SOURCE_FREE, so each source needs its
// own new counter.
zip_int64_t ZeroSource(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* left = static_cast<int64_t*>(state);
    switch (cmd) {
        case ZIP_SOURCE_OPEN: return 0;
        case ZIP_SOURCE_READ: {
            // Each read hands out at most len bytes and counts them off, so with 5 left and len 8
            // it returns 5, then 0, which libzip reads as end of data.
            const zip_uint64_t n = std::min<zip_uint64_t>(len, static_cast<zip_uint64_t>(*left));
            std::memset(data, 0, n);
            *left -= static_cast<int64_t>(n);
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE: return 0;
        // zip_stat_init leaves no field marked valid, so libzip learns the size only by reading to
        // the end.
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR: return 2 * sizeof(int);
        case ZIP_SOURCE_FREE: delete left; return 0;
        // The commands this callback answers; the trailing -1 ends the list.
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: return -1;
    }
}

// Creates or empties the file (ZIP_TRUNCATE) and adds one entry per Entry, in the given order.
void MakeZip(const fs::path& file, const std::vector<Entry>& entries) {
    int code = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (const Entry& e : entries) {
        // zip_source_buffer with freep 0 keeps pointing at e.data, and libzip reads sources only
        // when the archive is closed, so entries must outlive zip_close; it does, because it is
        // held for the whole call.
        zip_source_t* src = e.zeros ? zip_source_function(z, ZeroSource, new int64_t(e.zeros))
                                    : zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        // The library refuses duplicate names itself; a tool that does not is imitated with a rename.
        const zip_int64_t at = zip_file_add(z, (e.name + (e.name == "dup" ? "#" : "")).c_str(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(at, 0) << e.name;
        if (e.name == "dup") zip_file_rename(z, static_cast<zip_uint64_t>(at), "DUP", 0);
        // The upper 16 bits of the external attributes carry the Unix mode; S_IFLNK with 0777
        // marks a symbolic link.
        if (e.link) zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(at), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
        // Deflate at level 9 packs the zero run into a tiny fraction of its size, the shape the
        // packing cases below depend on.
        if (e.zeros) zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE, 9);
    }
    // libzip writes everything and runs the source callbacks at zip_close, so a failing entry
    // shows up here with its message.
    ASSERT_EQ(zip_close(z), 0) << zip_strerror(z);
}

// Each test gets a fresh TempDir holding Plugins/Decks with one installed file, which is the
// folder UnzipAll unpacks into.
struct ZipFixture : ::testing::Test {
    TempDir dir;
    // plugins and target are built from dir, and members are initialised in declaration order, so
    // dir has to stay declared first.
    fs::path plugins = dir.path() / "Plugins";
    fs::path target = plugins / "Decks";
    // old.txt must still be there after every refused unpack, and must be gone after a good one.
    void SetUp() override { WriteFile(target / "old.txt", "the installed add-on"); }
    // Everything under the temporary folder, so a write anywhere else shows.
    std::vector<std::string> Listing() {
        std::vector<std::string> out;
        // Relative generic paths, sorted, so that two listings of the same tree compare equal
        // whatever the iteration order.
        for (auto& e : fs::recursive_directory_iterator(dir.path())) out.push_back(fs::relative(e.path(), dir.path()).generic_string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// RefuseEntryName returns an empty string to allow a name and a nonempty reason to refuse it. The
// refused cases include rooted, drive-letter, parent-step and reserved device names, device names
// in any case or with an extension, a colon and a control character.
TEST(ArchiveNames, RefusedAndAllowed) {
    for (const char* bad : {"", "/etc/passwd", "\\windows\\x", "C:/x", "c:x", "../x", "a/../../x", "a\\..\\x", "..", "con",
                            "sub/NUL.txt", "Com1", "lpt9.dat", "a:b", "tab\there"})
        EXPECT_FALSE(RefuseEntryName(bad).empty()) << bad;
    // Dots that are not a whole path step pass, and so do names that only begin with a device
    // name: "com10" passes while "Com1" is refused.
    for (const char* good : {"a.txt", "Decks/Blue.gif", "dir/", "..hidden", "x..y", "console.txt", "com10", "Über.png"})
        EXPECT_EQ(RefuseEntryName(good), "") << good;
    // Backslash and slash, and upper and lower case, fold to the same key, so these two spellings
    // count as one name.
    EXPECT_EQ(FoldedEntryName("Decks\\Blue.GIF"), FoldedEntryName("decks/blue.gif"));
}

TEST_F(ZipFixture, HostileArchivesAreRefusedAndLeaveEverythingAsItWas) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* says;
    };
    // Each case builds hostile.zip. UnzipAll must then fail with an error containing says, and
    // must leave the tree exactly as it was.
    const std::vector<Case> cases = {
        {"parent path", [](const fs::path& f) { MakeZip(f, {{"ok.txt", "x"}, {"../evil.txt", "x"}}); }, "leaves its folder"},
        {"absolute path", [](const fs::path& f) { MakeZip(f, {{"/tmp/evil.txt", "x"}}); }, "absolute path"},
        {"symbolic link", [](const fs::path& f) { MakeZip(f, {{"link", "/etc/passwd", true}}); }, "symbolic link"},
        {"device name", [](const fs::path& f) { MakeZip(f, {{"aux.txt", "x"}}); }, "device name"},
        {"names differing only in case", [](const fs::path& f) { MakeZip(f, {{"Deck.gif", "x"}, {"deck.GIF", "y"}}); }, "same name"},
        {"a gigabyte packed to kilobytes", [](const fs::path& f) { MakeZip(f, {{"bomb.bin", "", false, int64_t{1} << 30}}); }, "too"},
        // No entry is above a megabyte and the whole is within the size limit: only
        // the whole archive's packing shows what it is.
        {"two hundred megabytes of nothing in small entries",
         [](const fs::path& f) {
             std::vector<Entry> entries;
             // 200 entries of 1 MiB (1 << 20) of zeros each, 200 MiB in all.
             for (int i = 0; i < 200; ++i) entries.push_back({"zeros/" + std::to_string(i) + ".bin", "", false, int64_t{1} << 20});
             MakeZip(f, entries);
         },
         "packed too tightly"},
        {"not a zip", [](const fs::path& f) { WriteFile(f, "this is a text file, not an archive"); }, "not a readable zip"},
        {"truncated",
         [](const fs::path& f) {
             // Two 5000-byte entries, then the file is cut to half its length, which loses the
             // central directory that a zip keeps at its end.
             MakeZip(f, {{"a.txt", std::string(5000, 'a')}, {"b.txt", std::string(5000, 'b')}});
             const std::string whole = ReadFile(f);
             WriteFile(f, whole.substr(0, whole.size() / 2));
         },
         "not a readable zip"},
    };
    // Taken once, before any case. Each case removes its zip before comparing, so every case is
    // checked against the same untouched tree.
    const std::vector<std::string> before = Listing();
    for (const Case& c : cases) {
        const fs::path zip = dir.path() / "hostile.zip";
        c.make(zip);
        std::string error;
        // Failure comes back as false, with the reason written into error.
        EXPECT_FALSE(UnzipAll(zip.string(), target.string(), error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        fs::remove(zip);
        EXPECT_EQ(Listing(), before) << c.what;
        EXPECT_EQ(ReadFile(target / "old.txt"), "the installed add-on") << c.what;
        EXPECT_FALSE(fs::exists(dir.path() / "evil.txt")) << c.what;
    }
}

// A ZipLimits passed as the fourth argument replaces the defaults: 300000 bytes against a
// maxEntryBytes of 100000 must fail.
TEST_F(ZipFixture, AnEntryOverTheCallersLimitIsRefused) {
    // The limits are the caller's: a skin may allow less than the default.
    const fs::path zip = dir.path() / "big.zip";
    MakeZip(zip, {{"a.bin", std::string(300000, 'q')}});
    ZipLimits tight;
    tight.maxEntryBytes = 100000;
    std::string error;
    EXPECT_FALSE(UnzipAll(zip.string(), target.string(), error, tight));
    EXPECT_EQ(ReadFile(target / "old.txt"), "the installed add-on");
}

// A round trip through ZipFolder and UnzipAll, in which the unpacked folder takes the place of the
// old one as a whole.
TEST_F(ZipFixture, AFolderPackedAndUnpackedComesBackTheSameAndReplacesTheOldOne) {
    const fs::path source = dir.path() / "MySkin";
    WriteFile(source / "MySkin.thm", "Version=1\r\n");
    WriteFile(source / "Decks" / "Blue.gif", std::string(70000, '\x7f'));
    WriteFile(source / "Faces" / "Happy" / "Pip.png", "png");
    const fs::path zip = dir.path() / "MySkin.zip";
    std::string error;
    ASSERT_TRUE(ZipFolder(source.string(), zip.string(), error)) << error;
    // After ZipFolder succeeds, no file named after the zip plus ".part" remains.
    EXPECT_FALSE(fs::exists(zip.string() + ".part"));
    ASSERT_TRUE(UnzipAll(zip.string(), target.string(), error)) << error;
    // old.txt is gone, so the old folder was replaced rather than merged into.
    EXPECT_FALSE(fs::exists(target / "old.txt"));
    for (const char* f : {"MySkin.thm", "Decks/Blue.gif", "Faces/Happy/Pip.png"})
        EXPECT_EQ(ReadFile(target / f), ReadFile(source / f)) << f;
    // Nothing of the unpacking is left beside the folder.
    for (auto& e : fs::directory_iterator(plugins)) EXPECT_EQ(e.path().filename(), "Decks");
}

}  // namespace

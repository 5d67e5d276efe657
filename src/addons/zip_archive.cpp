/*
 * Unpacks and packs add-on zip archives through libzip. UnzipAll opens the archive with
 * consistency checks and vets each entry's name, link flag, folded duplicate and announced sizes
 * against ZipLimits. It then streams every entry into a randomly named hidden folder beside the
 * target, recounting the real bytes. Finally, it swaps that folder in for the target by two
 * renames. ZipFolder writes to a ".part" file and renames it onto the target only after libzip has
 * closed it successfully. A refusal before the swap removes the temporary folder and leaves the
 * target untouched.
 */
#include "addons/zip_archive.h"

#include "addons/archive_names.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Owns the open archive, so every early return from UnzipAll discards it. zip_discard closes
// without writing, which suits an archive opened read-only.
struct Archive {
    zip_t* z = nullptr;
    ~Archive() {
        if (z) zip_discard(z);
    }
};

// Builds a hidden name in the target's parent folder; for example, target "Skins/Blue" with what
// "new" gives "Skins/.Blue.new-123456789". The random suffix keeps it from meeting a leftover of
// an earlier run. Staying in the same parent makes the final swap a rename within one folder.
fs::path SiblingFolder(const fs::path& target, const char* what) {
    static std::mt19937_64 draw{std::random_device{}()};
    return target.parent_path() / ("." + target.filename().string() + "." + what + "-" + std::to_string(draw() % 1000000000));
}

// Only entries recorded on Unix carry a file mode, in the upper 16 bits of the external
// attributes. A link type there marks a symbolic link. Attributes from other systems, or
// attributes that cannot be read, count as not a link.
bool IsLink(zip_t* z, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return false;
    const unsigned mode = attributes >> 16;
    return (mode & S_IFMT) == S_IFLNK;
}

}  // namespace

bool UnzipAll(const std::string& zipFile, const std::string& targetFolder, std::string& error, const ZipLimits& limits) {
    error.clear();
    int code = 0;
    Archive a;
    a.z = zip_open(zipFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!a.z) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = std::string("not a readable zip archive (") + zip_error_strerror(&e) + ")";
        zip_error_fini(&e);
        return false;
    }
    // Ratios are tested only once the unpacked size passes 1 MiB. Without this floor, 100 KiB
    // packed into 200 bytes (a ratio of 512) would be refused.
    constexpr int64_t kRatioFloor = int64_t{1} << 20;
    std::error_code sizeError;
    // On error, file_size yields the all-ones value, which casts to -1, and max raises it to 1.
    // This also keeps the ratio division from dividing by zero.
    const int64_t packed = std::max<int64_t>(1, static_cast<int64_t>(fs::file_size(zipFile, sizeError)));
    // With a 10 KiB archive, 1.5 MiB unpacked gives 153 in integer division and passes, while 2
    // MiB gives 204 and is refused.
    auto tooTight = [&](int64_t unpacked) { return unpacked > kRatioFloor && unpacked / packed > limits.maxRatio; };
    const zip_int64_t count = zip_get_num_entries(a.z, 0);
    // A negative count means libzip failed. It ends here just like a count above maxEntries.
    if (count < 0 || count > limits.maxEntries) return error = "too many entries", false;

    // Every entry is checked before a single byte is written.
    std::set<std::string> seen;
    int64_t announced = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        if (zip_stat_index(a.z, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) return error = "an unreadable entry", false;
        const std::string name = st.name;
        if (std::string why = RefuseEntryName(name); !why.empty()) return error = why, false;
        if (IsLink(a.z, i)) return error = "a symbolic link: " + name, false;
        // Names are compared after FoldedEntryName, so two entries that fold to the same string
        // are refused rather than written over one another.
        if (!seen.insert(FoldedEntryName(name)).second) return error = "two entries of the same name: " + name, false;
        // A size the archive does not announce is not counted here; the streaming pass below still
        // counts those bytes as they arrive.
        if (st.valid & ZIP_STAT_SIZE) {
            const int64_t size = static_cast<int64_t>(st.size);
            if (size > limits.maxEntryBytes) return error = "an entry too large to unpack: " + name, false;
            announced += size;
            if (announced > limits.maxTotalBytes) return error = "more than the game unpacks from one archive", false;
            if (tooTight(announced)) return error = "an archive packed too tightly to be real", false;
            // The per-entry test uses the entry's own compressed size, so one tightly packed entry
            // is caught even inside a large archive.
            if ((st.valid & ZIP_STAT_COMP_SIZE) && size > kRatioFloor &&
                size / std::max<int64_t>(1, static_cast<int64_t>(st.comp_size)) > limits.maxRatio)
                return error = "an entry packed too tightly to be real: " + name, false;
        }
    }

    const fs::path target(targetFolder);
    std::error_code ec;
    // The parent must exist before the hidden sibling can be made in it. A failure here surfaces
    // as the temporary folder's error just below.
    fs::create_directories(target.parent_path(), ec);
    const fs::path temp = SiblingFolder(target, "new");
    fs::create_directories(temp, ec);
    if (ec) return error = "the folder " + temp.string() + " could not be made", false;
    // From here on, every failure deletes the partly filled temporary folder before reporting.
    auto fail = [&](std::string why) {
        fs::remove_all(temp, ec);
        error = std::move(why);
        return false;
    };

    int64_t total = 0;
    std::vector<char> buffer(1 << 16);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const std::string name = zip_get_name(a.z, i, 0);
        std::string relative = name;
        // Backslashes become '/', so such names make sub-folders. relative_path then drops any
        // root, so the output path is built under temp.
        for (char& c : relative)
            if (c == '\\') c = '/';
        const fs::path out = temp / fs::path(relative).relative_path();
        // A name ending in '/' is a folder entry, so only the folder is made.
        if (!relative.empty() && relative.back() == '/') {
            fs::create_directories(out, ec);
            continue;
        }
        fs::create_directories(out.parent_path(), ec);
        zip_file_t* in = zip_fopen_index(a.z, i, 0);
        if (!in) return fail("an entry that cannot be read: " + name);
        std::ofstream file(out, std::ios::binary);
        int64_t written = 0;
        bool ok = static_cast<bool>(file);
        // Reads in 64 KiB pieces until zip_fread returns 0 at the end of the entry. A negative
        // result is a read error and marks the entry damaged.
        for (zip_int64_t n; ok && (n = zip_fread(in, buffer.data(), buffer.size())) != 0;) {
            if (n < 0) {
                ok = false;
                break;
            }
            written += n;
            total += n;
            // The archive's own figures may lie; the bytes that arrive decide.
            if (written > limits.maxEntryBytes || total > limits.maxTotalBytes) {
                zip_fclose(in);
                return fail("an entry too large to unpack: " + name);
            }
            if (tooTight(total)) {
                zip_fclose(in);
                return fail("an archive packed too tightly to be real");
            }
            file.write(buffer.data(), n);
            ok = static_cast<bool>(file);
        }
        zip_fclose(in);
        if (!ok) return fail("a damaged entry: " + name);
    }

    // The new folder takes the old one's place only now, whole.
    const fs::path old = SiblingFolder(target, "old");
    const bool hadTarget = fs::exists(target, ec);
    // The old target moves aside before temp takes its name. If the second rename fails, the old
    // folder is moved back. The old copy is deleted only once the new one is in place.
    if (hadTarget) fs::rename(target, old, ec);
    // ec may come from the exists check as well as from the rename, and either one ends the unpack
    // here.
    if (ec) return fail("the folder " + target.string() + " is in use");
    fs::rename(temp, target, ec);
    if (ec) {
        if (hadTarget) fs::rename(old, target, ec);
        return fail("the folder " + target.string() + " could not be replaced");
    }
    if (hadTarget) fs::remove_all(old, ec);
    return true;
}

// Files are collected first and sorted, so the archive lists them in path order.
bool ZipFolder(const std::string& folder, const std::string& zipFile, std::string& error) {
    error.clear();
    // The archive is built under zipFile + ".part", so an existing archive of that name is
    // replaced only by a complete one.
    const std::string part = zipFile + ".part";
    std::error_code ec;
    fs::remove(part, ec);
    int code = 0;
    zip_t* z = zip_open(part.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) return error = "the archive " + zipFile + " could not be made", false;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        const std::string name = fs::relative(f, folder, ec).generic_string();
        // The name stored in the archive is the path relative to folder, with '/' separators.
        zip_source_t* src = zip_source_file(z, f.c_str(), 0, -1);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
            // A source that zip_file_add refused still belongs to the caller and is freed here. An
            // accepted source belongs to the archive.
            if (src) zip_source_free(src);
            zip_discard(z);
            fs::remove(part, ec);
            return error = "the file " + f.string() + " could not be packed", false;
        }
    }
    // zip_close is where the archive is actually written. When it fails, the handle stays open, so
    // it is discarded and the partial file is removed.
    if (zip_close(z) != 0) {
        zip_discard(z);
        fs::remove(part, ec);
        return error = "the archive " + zipFile + " could not be written", false;
    }
    fs::rename(part, zipFile, ec);
    if (ec) return error = "the archive " + zipFile + " could not be put in place", false;
    return true;
}

#include "platform/atomic_file.h"
#include "platform/settings_store.h"
#include "core/text_util.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <tuple>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(SettingsStore, SectionsAndKeysIgnoreCase) {
    TempDir dir;
    fs::path file = dir.path() / "settings.ini";
    {
        SettingsStore s(file);
        s.Set("Player options", "South", "Alice");
        s.Set("Player Options", "MenuOnStartup", "N");
        s.Set("PLAYER OPTIONS", "south", "Bob");   // same key, other spelling
        s.Set("", "InstallPath", "/games/gin");
    }
    SettingsStore s(file);
    EXPECT_EQ(s.Get("player options", "SOUTH"), "Bob");
    EXPECT_EQ(s.Get("Player options", "menuonstartup"), "N");
    EXPECT_EQ(s.Get("", "installpath"), "/games/gin");
    EXPECT_EQ(s.Keys("Player Options").size(), 2u);
    EXPECT_EQ(s.Sections().size(), 1u);
    // The spelling first used is kept on disk.
    std::string text = ReadFile(file);
    EXPECT_NE(text.find("[Player options]"), std::string::npos);
    EXPECT_NE(text.find("South=Bob"), std::string::npos);
}

TEST(SettingsStore, DefaultsAndDeletes) {
    SettingsStore s;
    EXPECT_EQ(s.Get("Size", "Maximized", "True"), "True");
    EXPECT_FALSE(s.Find("Size", "Left").has_value());
    s.Set("Size", "Left", "10");
    s.Delete("size", "LEFT");
    EXPECT_FALSE(s.Find("Size", "Left").has_value());
    s.Set("Stats", "a", "1");
    s.DeleteSection("STATS");
    EXPECT_TRUE(s.Keys("Stats").empty());
}

TEST(SettingsStore, AwkwardValuesSurviveTheFile) {
    TempDir dir;
    fs::path file = dir.path() / "s.ini";
    const std::string values[] = {"  padded  ", "line1\r\nline2", "\"quoted\"", "C:\\Games\\Gin\\", "a=b=c", "",
                                  "[not a section]", "; not a comment"};
    {
        SettingsStore s(file);
        for (size_t i = 0; i < std::size(values); ++i) s.Set("V", "k" + std::to_string(i), values[i]);
    }
    SettingsStore s(file);
    for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(s.Get("V", "k" + std::to_string(i), "?"), values[i]) << i;
}

TEST(SettingsStore, WriteIsAtomicAndLeavesNoTempFiles) {
    TempDir dir;
    fs::path file = dir.path() / "settings.ini";
    SettingsStore s(file);
    s.Set("A", "x", "1");
    std::string before = ReadFile(file);
    // Make the folder read-only: the write must fail and leave the old file whole.
    fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
    bool rootCanWrite = [&] {
        std::ofstream probe(dir.path() / "probe");
        return static_cast<bool>(probe);
    }();
    s.Set("A", "x", "2");
    if (!rootCanWrite) {
        EXPECT_TRUE(s.LastWriteFailed());
        EXPECT_EQ(ReadFile(file), before);
    }
    fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(SettingsStore(file).Get("A", "x"), "2");
    for (auto& e : fs::directory_iterator(dir.path())) {
        std::string n = e.path().filename().string();
        EXPECT_TRUE(n == "settings.ini" || n == "probe") << n;
    }
}

// Damage of every everyday kind costs the damaged lines only; the statistics and
// everything else that can be read stay, and a dated copy of the file is kept.
TEST(SettingsStore, DamagedFileKeepsWhatCanBeRead) {
    const std::string good = "InstallPath=/games/gin\nLastVersion=1.4\n[Statistics]\nGuest-Games=71\nGuest-Wins=40\n";
    auto utf16 = [](const std::string& text, bool bigEndian) {
        std::string r = bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
        for (char c : text) r += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return r;
    };
    struct Case { const char* what; std::string text; int skipped; };
    const Case cases[] = {
        {"junk line appended", good + "oops\n", 1},
        {"junk bytes appended", good + std::string("\x01\x02\0\xff\xfe", 5), 1},
        {"stray line inside", "InstallPath=/games/gin\nLastVersion=1.4\n[Statistics]\nGuest-Games=71\nno equals here\nGuest-Wins=40\n", 1},
        {"unclosed section before", "InstallPath=/games/gin\nLastVersion=1.4\n[Other\nx=1\n[Statistics]\nGuest-Games=71\nGuest-Wins=40\n", 1},
        {"NUL in a line", "InstallPath=/games/gin\nLastVersion=1.4\n[Statistics]\nGuest-Games=71\nGuest-Wins=40\nBad=1" + std::string(1, '\0') + "2\n", 1},
        {"UTF-16 little-endian", utf16(good, false), 0},
        {"UTF-16 big-endian", utf16(good, true), 0},
        {"Latin-1 bytes in a value", "InstallPath=/games/caf\xe9\nLastVersion=1.4\n[Statistics]\nGuest-Games=71\nGuest-Wins=40\n", -1},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::path file = dir.path() / "settings.ini";
        WriteFile(file, c.text);
        SettingsStore s(file);
        EXPECT_EQ(s.Get("Statistics", "Guest-Games"), "71") << c.what;
        EXPECT_EQ(s.Get("Statistics", "Guest-Wins"), "40") << c.what;
        EXPECT_EQ(s.Get("", "LastVersion"), "1.4") << c.what;
        if (c.skipped < 0) {
            // Not damage: bytes that are no UTF-8 are a folder's name, kept as they are.
            EXPECT_FALSE(s.WasDamaged()) << c.what;
            EXPECT_EQ(s.Get("", "InstallPath"), "/games/caf\xe9");
            continue;
        }
        EXPECT_TRUE(s.WasDamaged()) << c.what;
        EXPECT_EQ(s.SkippedLines(), c.skipped) << c.what;
        ASSERT_FALSE(s.BadCopy().empty()) << c.what;
        EXPECT_EQ(s.BadCopy().parent_path(), dir.path());
        EXPECT_EQ(ReadFile(s.BadCopy()), c.text) << c.what;
        // The next write leaves a clean file that reads whole.
        s.Set("Statistics", "Guest-Games", "72");
        SettingsStore again(file);
        EXPECT_FALSE(again.WasDamaged()) << c.what;
        EXPECT_EQ(again.Get("Statistics", "Guest-Games"), "72") << c.what;
        EXPECT_EQ(again.Get("Statistics", "Guest-Wins"), "40") << c.what;
    }
}

TEST(SettingsStore, EmptyFileIsDamageAndSeveralDatedCopiesAreKept) {
    TempDir dir;
    fs::path file = dir.path() / "settings.ini";
    std::set<fs::path> copies;
    for (int i = 0; i < SettingsStore::kBadCopiesKept + 3; ++i) {
        WriteFile(file, "");
        SettingsStore s(file);
        EXPECT_TRUE(s.WasDamaged());
        EXPECT_TRUE(s.Existed());
        copies.insert(s.BadCopy());
    }
    EXPECT_EQ(copies.size(), static_cast<size_t>(SettingsStore::kBadCopiesKept + 3));   // never the same name twice
    int kept = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().extension() == ".bad") ++kept;
    EXPECT_EQ(kept, SettingsStore::kBadCopiesKept);
    EXPECT_FALSE(SettingsStore(dir.path() / "absent.ini").WasDamaged());
}

// Whatever bytes a key or value holds, the file gives them back; the file itself stays UTF-8.
TEST(SettingsStore, AnyBytesRoundTrip) {
    TempDir dir;
    fs::path file = dir.path() / "settings.ini";
    const std::string texts[] = {"/home/caf\xe9/Gin", "a\xC3", "\xC3\x84\xC3\x84", "a=b", "[x]", ";c", "#c", "\"q",
                                 " pad ", std::string("nul\0in", 6), "tab\there", "\xEF\xBB\xBFmark", "back\\slash\\x41",
                                 "\x7f\x01"};
    {
        SettingsStore s(file);
        for (size_t i = 0; i < std::size(texts); ++i) {
            s.Set("Paths", "k" + std::to_string(i), texts[i]);
            s.Set("Statistics", texts[i] + "-Games", std::to_string(i));
        }
    }
    SettingsStore s(file);
    EXPECT_FALSE(s.WasDamaged());
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(s.Get("Paths", "k" + std::to_string(i), "?"), texts[i]) << i;
        EXPECT_EQ(s.Get("Statistics", texts[i] + "-Games", "?"), std::to_string(i)) << i;
    }
    std::string text = ReadFile(file);
    SettingsStore probe;
    EXPECT_TRUE(probe.ParseText(text));
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_EQ(text.find('\xe9'), std::string::npos);   // escaped, so the file stays UTF-8
}

// Two copies of the game on the same settings: each one's counts add up, and a
// copy that changed nothing writes nothing back over the other's.
TEST(SettingsStore, TwoCopiesAddToEachOthersCounters) {
    TempDir dir;
    fs::path file = dir.path() / "settings.ini";
    WriteFile(file, "[Statistics]\nGuest-Games=71\nGuest-HighScore=120\n");
    SettingsStore a(file), b(file);
    a.Add("Statistics", "Guest-Games", 1);
    b.Set("Size", "Left", "10");                   // b's own change, made later
    b.Add("Statistics", "Guest-Games", 1);
    a.Raise("Statistics", "Guest-HighScore", 150);
    b.Raise("Statistics", "Guest-HighScore", 130);  // lower than a's record: stays 150
    a.Add("Statistics", "Guest-Wins", 1);
    SettingsStore after(file);
    EXPECT_EQ(after.Get("Statistics", "Guest-Games"), "73");
    EXPECT_EQ(after.Get("Statistics", "Guest-HighScore"), "150");
    EXPECT_EQ(after.Get("Statistics", "Guest-Wins"), "1");
    EXPECT_EQ(after.Get("Size", "Left"), "10");

    // Batched the same: what each copy holds in memory is written as its changes only.
    SettingsStore c(file), d(file);
    c.SetAutoFlush(false), d.SetAutoFlush(false);
    c.Add("Statistics", "Guest-Games", 1);
    d.Set("Player options", "South", "Guest");
    ASSERT_TRUE(c.Flush());
    ASSERT_TRUE(d.Flush());
    EXPECT_EQ(SettingsStore(file).Get("Statistics", "Guest-Games"), "74");
}

TEST(SettingsStore, TwoProcessesCountingAtOnceLoseNothing) {
    TempDir dir;
    fs::path file = dir.path() / "settings.ini";
    SetFlushToDisk(false);
    const int each = 200;
    std::vector<pid_t> children;
    for (int k = 0; k < 2; ++k) {
        pid_t pid = fork();
        if (pid == 0) {
            SettingsStore s(file);
            for (int i = 0; i < each; ++i) s.Add("Statistics", "Guest-Games", 1);
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    SetFlushToDisk(true);
    EXPECT_EQ(SettingsStore(file).Get("Statistics", "Guest-Games"), std::to_string(2 * each));
}

TEST(SettingsStore, BatchedWritesComeOncePerBurst) {
    TempDir dir;
    fs::path file = dir.path() / "settings.ini";
    int requests = 0;
    {
        SettingsStore s(file);
        s.SetAutoFlush(false);
        s.SetFlushRequest([&] { ++requests; });
        for (int i = 0; i < 20; ++i) s.Add("Statistics", "Guest-Hands", 1);
        s.Set("Profile", "DeleteCorruptPic", "x.gif");
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(requests, 1);
        ASSERT_TRUE(s.Flush());
        EXPECT_EQ(s.WriteCount(), 1);
        // A value set and put back within a burst needs no write.
        s.Delete("Profile", "DeleteCorruptPic");
        s.Set("Profile", "DeleteCorruptPic", "x.gif");
        ASSERT_TRUE(s.Flush());
        EXPECT_EQ(s.WriteCount(), 1);
        EXPECT_EQ(requests, 2);
        s.Add("Statistics", "Guest-Hands", 1);   // left for the store's end
    }
    EXPECT_EQ(SettingsStore(file).Get("Statistics", "Guest-Hands"), "21");
}

TEST(SettingsStore, RewriteKeepsTheModeAndStaleTempFilesGo) {
    TempDir dir;
    fs::path file = dir.path() / "settings.ini";
    { SettingsStore s(file); s.Set("A", "x", "1"); }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    { SettingsStore s(file); s.Set("A", "x", "2"); }
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // A killed copy's temp file (no such process) goes; a live one's write in progress stays.
    fs::path stale = dir.path() / "settings.ini.tmp-999999999";
    fs::path ours = dir.path() / ("Guest.txt.tmp-" + std::to_string(getppid()));
    WriteFile(stale, "half");
    WriteFile(ours, "in progress");
    EXPECT_EQ(RemoveStaleTempFiles(dir.path()), 1);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(ours));
    SettingsStore s(file);
    EXPECT_EQ(s.Get("A", "x"), "2");
}

TEST(SettingsStore, ReadsCrLfAndComments) {
    SettingsStore s;
    ASSERT_TRUE(s.ParseText("Root=1\r\n; comment\r\n[Game Options]\r\n  EndPts = 150 \r\n\r\n[game options]\r\nX=2\r\n"));
    EXPECT_EQ(s.Get("", "root"), "1");
    EXPECT_EQ(s.Get("Game Options", "EndPts"), "150");
    EXPECT_EQ(s.Get("GAME OPTIONS", "x"), "2");
}

TEST(SettingsStore, WhatTheFuzzerFound) {
    // A byte-order mark at the start of a later line is not part of the name,
    // so the name survives being written back as the file's first line.
    SettingsStore s;
    ASSERT_TRUE(s.ParseText("\n\n\xEF\xBB\xBF\xEF\xBB\xBFInstallPath=D;\n"));
    EXPECT_EQ(s.Get("", "InstallPath"), "D;");
    SettingsStore again;
    ASSERT_TRUE(again.ParseText(s.ToText()));
    EXPECT_EQ(again.ToText(), s.ToText());
    // A name made of nothing but carriage returns is no name at all: that line is set aside.
    EXPECT_FALSE(s.ParseText("\r\r\r\r=\"  pl\r\nKept=1\n"));
    EXPECT_EQ(s.SkippedLines(), 1);
    EXPECT_EQ(s.Get("", "Kept"), "1");
}

// A file cut off at any byte (a full disk while it was copied, a broken sync): every
// line before the cut reads with its own value, the line the cut went through is set
// aside rather than read with part of its value, and the store knows it was cut short.
TEST(SettingsStore, AFileCutAnywhereKeepsEveryWholeLineAndNeverAWrongValue) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    std::vector<std::tuple<std::string, std::string, std::string>> entries = {
        {"", "InstallPath", "/games/gin"}, {"", "LastVersion", "1.4"},
        {"Player options", "South", "Ann Lee"}, {"Size", "Width", "1280"},
        {"Statistics", "Ann Lee-Hands", "1234"}, {"Statistics", "Ann Lee-Wins", "40"},
        {"Statistics", "Ann Lee-HighScore", "187"}, {"Statistics", "Ann Lee-LostTo3", "-1"},
    };
    {
        SettingsStore s(file);
        for (const auto& [section, key, value] : entries) s.Set(section, key, value);
    }
    const std::string whole = ReadFile(file);
    ASSERT_EQ(whole.rfind(std::string(SettingsStore::kHeader), 0), 0u) << whole;
    const size_t trailer = whole.find(std::string(SettingsStore::kTrailer));
    ASSERT_NE(trailer, std::string::npos);
    int cutShort = 0;
    for (size_t cut = 1; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes: ..." + whole.substr(cut > 20 ? cut - 20 : 0, std::min<size_t>(cut, 20)));
        const std::string text = whole.substr(0, cut);
        WriteFile(file, text);
        SettingsStore s(file);
        // A cut inside the closing line loses nothing; any other cut is damage.
        const bool nothingLost = cut > trailer;
        EXPECT_EQ(s.WasCutShort(), !nothingLost);
        EXPECT_EQ(s.WasDamaged(), !nothingLost);
        cutShort += s.WasCutShort();
        for (const auto& [section, key, value] : entries) {
            const std::string line = key + "=" + value + "\n";
            const size_t at = whole.find(line);
            ASSERT_NE(at, std::string::npos) << line;
            const std::optional<std::string> read = s.Find(section, key);
            if (at + line.size() <= cut) EXPECT_EQ(read.value_or("<missing>"), value) << key;
            else EXPECT_FALSE(read.has_value()) << key << " read as " << *read;
            // The line the cut went through is set aside as it was left, with its section.
            if (at < cut && cut < at + line.size()) {
                std::string left = whole.substr(at, cut - at);
                while (!left.empty() && left.back() == ' ') left.pop_back();
                const auto& aside = s.SetAsideLines();
                EXPECT_TRUE(std::any_of(aside.begin(), aside.end(), [&](const SettingsStore::SetAsideLine& l) {
                    return EqualsNoCase(l.section, section) && l.text == left;
                })) << key;
            }
        }
        EXPECT_LE(s.SetAsideLines().size(), 1u);
        if (s.WasCutShort() && cut > whole.find('\n')) EXPECT_GT(s.LinesBeforeCut(), 0);
    }
    EXPECT_GT(cutShort, 100);
}

// A value the game can have written and one it never writes sit side by side; the
// store sets the second aside on request, keeps a copy of the file, and writes it out.
TEST(SettingsStore, AValueSetAsideGoesAndACopyOfTheFileIsKept) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    WriteFile(file, "[Statistics]\nAnn-Games=71\nAnn-Wins=4O\n");
    SettingsStore s(file);
    EXPECT_FALSE(s.WasDamaged());
    s.SetAside("statistics", "ann-wins");
    EXPECT_TRUE(s.WasDamaged());
    ASSERT_EQ(s.SetAsideLines().size(), 1u);
    EXPECT_EQ(s.SetAsideLines()[0].section, "Statistics");
    EXPECT_EQ(s.SetAsideLines()[0].text, "Ann-Wins=4O");
    ASSERT_FALSE(s.BadCopy().empty());
    EXPECT_EQ(ReadFile(s.BadCopy()), "[Statistics]\nAnn-Games=71\nAnn-Wins=4O\n");
    s.Flush();
    SettingsStore again(file);
    EXPECT_FALSE(again.Find("Statistics", "Ann-Wins").has_value());
    EXPECT_EQ(again.Get("Statistics", "Ann-Games"), "71");
}

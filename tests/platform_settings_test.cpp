#include "platform/settings_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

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

TEST(SettingsStore, CorruptFileStartsEmptyAndKeepsACopy) {
    TempDir dir;
    fs::path file = dir.path() / "settings.ini";
    const std::string junk[] = {std::string("[A]\nx=1\0\x01\x02", 11), "\xff\xfe\x00garbage", "[Unclosed\nk=v\n",
                                "just some words\n"};
    for (const std::string& j : junk) {
        WriteFile(file, j);
        fs::remove(dir.path() / "settings.ini.bad");
        SettingsStore s(file);
        EXPECT_TRUE(s.Keys("A").empty());
        EXPECT_EQ(s.BadCopy(), dir.path() / "settings.ini.bad");
        EXPECT_EQ(ReadFile(dir.path() / "settings.ini.bad"), j);
        s.Set("A", "y", "2");   // and it goes on working
        EXPECT_EQ(SettingsStore(file).Get("A", "y"), "2");
    }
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
    // A name made of nothing but carriage returns is no name at all.
    EXPECT_FALSE(s.ParseText("\r\r\r\r=\"  pl\r\n"));
}

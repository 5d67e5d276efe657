/*
 * Checks how a folder object turns backslash-separated relative paths into real files, given a
 * writable folder first and a read-only data folder second. Lookups ignore case, and a .gif
 * request resolves to the .png on disk. The writable folder is searched before the data folder.
 * Paths made for writing keep the spelling of folders that already exist, and neither '..' nor a
 * drive letter can lead above the parent of the writable folder.
 */
#include "platform/program_folder.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(ProgramFolder, FindsNamesWhateverTheirCase) {
    TempDir dir;
    WriteFile(dir.path() / "Gin" / "Images" / "BrassFrame.png", "x");
    WriteFile(dir.path() / "Gin" / "SaveGame" / "Gin" / "Alice.txt", "x");
    WriteFile(dir.path() / "Common Files" / "Images" / "config.gif", "x");
    ProgramFolder f(dir.path() / "Gin", dir.path() / "Gin");
    EXPECT_EQ(f.Find("images\\brassframe.gif"), fs::weakly_canonical(dir.path() / "Gin/Images/BrassFrame.png"));
    EXPECT_EQ(f.Find("SAVEGAME\\gin\\alice.TXT"), fs::weakly_canonical(dir.path() / "Gin/SaveGame/Gin/Alice.txt"));
    // One '..' reaches the folder beside the program folder.
    EXPECT_FALSE(f.Find("..\\common files\\IMAGES\\Config.gif").empty());
    EXPECT_TRUE(f.Find("Images\\Missing.gif").empty());
}

TEST(ProgramFolder, WritableFolderComesBeforeReadOnlyData) {
    TempDir dir;
    WriteFile(dir.path() / "data" / "Gin" / "Tables" / "Blue.png", "data");
    WriteFile(dir.path() / "data" / "Gin" / "Sounds" / "Ding.wav", "data");
    WriteFile(dir.path() / "home" / "Gin" / "tables" / "blue.png", "home");
    ProgramFolder f(dir.path() / "home" / "Gin", dir.path() / "data" / "Gin");
    EXPECT_EQ(ReadFile(f.Find("Tables\\Blue.gif")), "home");
    EXPECT_EQ(ReadFile(f.Find("Sounds\\Ding.wav")), "data");
}

TEST(ProgramFolder, WritablePathKeepsExistingCaseAndStaysInside) {
    TempDir dir;
    fs::create_directories(dir.path() / "Gin" / "SaveGame");
    ProgramFolder f(dir.path() / "Gin", {});
    fs::path home = fs::weakly_canonical(dir.path() / "Gin");
    EXPECT_EQ(f.Writable("savegame\\Gin\\Bob.txt"), home / "SaveGame" / "Gin" / "Bob.txt");
    // ".." may only reach the folder beside the program folder, never further up.
    EXPECT_EQ(f.Writable("..\\..\\..\\etc\\passwd"), home.parent_path() / "etc" / "passwd");
    // The first '..' cancels SaveGame, the second reaches the parent, and the third is held there.
    EXPECT_EQ(f.Writable("SaveGame\\..\\..\\..\\x"), home.parent_path() / "x");
    // A drive-letter path is placed under the writable folder instead.
    EXPECT_EQ(f.Writable("C:\\Games\\x.txt"), home / "Games" / "x.txt");
}

// Applying and exporting skins: what a skin's settings file changes at the
// table, what a hostile or broken skin cannot change, and a skin exported and
// applied again giving the same table.
#include "addons/skin_apply.h"
#include "addons/skin_file.h"
#include "addons/zip_archive.h"
#include "ai/clsBot.h"
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "options/game_file.h"
#include "sound/sound_form.h"
#include "stats/profile.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

using Entries = std::array<std::string, kSkinEntries>;

// A skin that changes everything a skin can: its own felt, deck back, faces,
// frame, pies, score pad, start-up picture, arrows, taunts, sounds and names.
Entries HarbourEntries() {
    Entries e;
    e.fill("<default>");
    e[0] = "SKIN - HARBOUR skin version 7 built using a test";
    const char* names[] = {"Marlin", "Skipper", "<default>", "Coral", "Wren", "Gull", "Pike", "Tern"};
    for (int i = 0; i < 8; ++i) e[static_cast<size_t>(kSkinFirstName - 1 + i)] = names[i];
    e[9] = "RopeFrame.gif";
    for (int i = 0; i < 4; ++i) e[static_cast<size_t>(10 + i)] = "Oar" + std::to_string(i) + ".gif";
    e[14] = "Sails.gif";
    e[15] = "Fish.gif";
    e[16] = "FishSplat.gif";
    e[17] = "Lighthouse.jpg";
    e[19] = "Logbook.gif";
    e[21] = "Harbour.jpg";
    e[22] = "Anchor.gif";
    e[23] = "Sailors.txt";
    e[kSkinFirstSound - 1 + 1] = "Foghorn.wav";   // slot 1
    e[kSkinFirstSound - 1 + 2] = "<default>";     // slot 2
    e[kSkinFirstSound - 1 + 4] = "Foghorn";       // slot 4 always keeps the game's own sound
    e[kSkinFirstSound - 1 + 7] = "-Bell";         // slot 7, switched off
    return e;
}

const std::vector<std::pair<std::string, std::string>> kHarbourFiles = {
    {"Images/RopeFrame.gif", "frame"},  {"Images/Oar0.gif", "oar0"},     {"Images/Oar1.gif", "oar1"},
    {"Images/Oar2.gif", "oar2"},        {"Images/Oar3.gif", "oar3"},     {"Cards/Sails.gif", "faces"},
    {"Images/Fish.gif", "fish"},        {"Images/FishSplat.gif", "splat"}, {"Images/Lighthouse.jpg", "start"},
    {"Images/Logbook.gif", "pad"},      {"Tables/Harbour.jpg", "felt"},  {"Decks/Anchor.gif", "back"},
    {"Taunts/Sailors.txt", "Ahoy"},     {"Sounds/Foghorn.wav", "RIFF"},  {"Sounds/Bell.wav", "RIFF"},
};

std::vector<std::string> SoundLabels() {
    std::vector<std::string> labels;
    for (int i = 0; i < SoundForm::NUM_SLOTS; ++i) labels.push_back(SoundForm::SlotLabel(i));
    return labels;
}

// What a skin decides at the table, to compare one state with another.
struct TableLook {
    std::map<std::string, std::string> options;
    std::vector<std::string> names;
    std::string startup;
    bool operator==(const TableLook&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TableLook& l) {
    for (const auto& [k, v] : l.options) os << k << "=" << v << " ";
    for (const auto& n : l.names) os << n << ",";
    return os << " startup=" << l.startup;
}

struct SkinFixture : ::testing::Test {
    HeadlessGame g;
    fs::path skins = g.home().parent_path() / "Common Files" / "Skins";
    SkinFixture() {
        // The game's own pictures the default look names.
        for (const char* f : {"Tables/Vegas Green.jpg", "Decks/Classic.gif", "Cards/Modern.gif", "Cards/Classic.gif"})
            WriteFile(g.home() / f, "own");
        // With no sounds folder the game switches every sound off.
        fs::create_directories(g.home() / "Sounds");
        Game().CreateAll();
        Game().Opts->ResetOptions("");
    }
    std::string Current() { return g.host->Settings().Find("Skin", "Current").value_or("<missing>"); }
    // Packs files into the skins folder as name + ".zip", with the settings file when given.
    void Install(const std::string& name, const std::string& thm, std::vector<std::pair<std::string, std::string>> files) {
        const fs::path src = g.dir.path() / "src" / name;
        fs::remove_all(src);
        if (!thm.empty()) files.emplace_back("Skins/" + name + ".thm", thm);
        for (const auto& [f, text] : files) WriteFile(src / f, text);
        fs::create_directories(src);
        std::string error;
        fs::create_directories(skins);
        ASSERT_TRUE(ZipFolder(src.string(), (skins / (name + ".zip")).string(), error)) << error;
    }
    void InstallHarbour(const std::string& name = "Skin - Harbour") {
        Install(name, WriteSkinFile(HarbourEntries(), SoundLabels(), "help"), kHarbourFiles);
    }
    void Apply(const std::string& name) { ApplySkin("..\\Common Files\\Skins\\" + name); }
    TableLook Look() {
        TableLook l;
        clsOpts& o = *Game().Opts;
        for (const char* key : {"Table", "Deck", "Cards", "PF", "PieFly", "PieSplat", "TCF", "A0", "A1", "A2", "A3", "TTxt"})
            l.options[key] = o.GetOpt(key);
        for (int i = 0; i < clsOpts::NUM_SOUND_SLOTS; ++i) l.options["s" + std::to_string(i)] = o.GetOpt("s" + std::to_string(i));
        for (int i = 0; i < clsBot::NUM_SLOTS; ++i) l.names.push_back(Game().Bot->GetSkinnedName(i));
        l.startup = GetSetting("Game options", "Startup", "VXStartup.jpg");
        return l;
    }
    bool Said(const std::string& part) {
        const auto& m = g.host->messages;
        return std::any_of(m.begin(), m.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
    }
};

}  // namespace

TEST_F(SkinFixture, ASkinDressesTheTableAndItsCharacters) {
    const TableLook own = Look();
    Game().Seats()->SetStyle(1, 1);
    Game().Seats()->SetPosition(1, "Rook");
    InstallHarbour();
    Apply("Skin - Harbour");
    EXPECT_EQ(Current(), "Skin - Harbour");
    const TableLook l = Look();
    EXPECT_EQ(l.options.at("Table"), "Harbour.jpg");
    EXPECT_EQ(l.options.at("Deck"), "Anchor.gif");
    EXPECT_EQ(l.options.at("Cards"), "Sails.gif");
    EXPECT_EQ(l.options.at("PF"), "RopeFrame.gif");
    EXPECT_EQ(l.options.at("TCF"), "Logbook.gif");
    EXPECT_EQ(l.options.at("A2"), "Oar2.gif");
    EXPECT_EQ(l.options.at("TTxt"), "Sailors.txt");
    EXPECT_EQ(l.startup, "Lighthouse.jpg");
    // A named sound (with or without ".wav") is taken; "<default>" and the fixed slots keep the game's own.
    EXPECT_EQ(l.options.at("s1"), "Foghorn");
    EXPECT_EQ(l.options.at("s2"), own.options.at("s2"));
    EXPECT_EQ(l.options.at("s4"), own.options.at("s4"));
    EXPECT_EQ(l.options.at("s7"), "-");
    EXPECT_EQ(Game().Opts->m_astrSoundFiles[7], "-Bell");
    // "<default>" keeps the built-in name; the computer seat takes its character's new name.
    EXPECT_EQ(l.names, (std::vector<std::string>{"Marlin", "Skipper", "Nadia", "Coral", "Wren", "Gull", "Pike", "Tern"}));
    EXPECT_EQ(Game().Seats()->GetName(1), "Skipper");
    EXPECT_EQ(GetSetting("Player options", "Customized"), "1");
    EXPECT_NE(std::find(g.host->windowsOpened.begin(), g.host->windowsOpened.end(), "pictures"), g.host->windowsOpened.end());
    EXPECT_EQ(g.host->prompts.back(), "New skin restored.  You can use Reset under the Options menu to restore, if needed.");
    EXPECT_EQ(g.host->statusTexts.back(), "");
}

// A skin renames the characters; a seat follows its character's new name, but a
// character the person seated by a name of its own (a character pack's, lined up
// with a slot) stays at the table.
TEST_F(SkinFixture, ASkinLeavesACharacterChosenByItsOwnNameSeated) {
    clsSeatState& seats = *Game().Seats();
    seats.SetStyle(WEST, 1);
    seats.SetPosition(WEST, "Rook");    // slot 1 by its own name: the skin's Skipper takes over
    seats.SetStyle(NORTH, 4);
    seats.SetPosition(NORTH, "Rex");    // a pack's character playing as slot 4
    seats.SetStyle(EAST, 2);
    seats.SetPosition(EAST, "Nadia");   // the skin keeps slot 2's name
    InstallHarbour();
    Apply("Skin - Harbour");
    EXPECT_EQ(seats.GetName(WEST), "Skipper");
    EXPECT_EQ(seats.GetName(NORTH), "Rex");
    EXPECT_EQ(seats.GetName(EAST), "Nadia");
    // A second skin over the first: Skipper is slot 1's name now and follows again.
    InstallHarbour("Skin - Harbour Two");
    Apply("Skin - Harbour Two");
    EXPECT_EQ(seats.GetName(WEST), "Skipper");
    EXPECT_EQ(seats.GetName(NORTH), "Rex");
}

TEST_F(SkinFixture, TheGamesOwnLookComesBackUnderAnyOfItsNames) {
    const TableLook own = Look();
    for (const std::string name : {"Default", "DEFAULT", "<none>", "default"}) {
        SCOPED_TRACE(name);
        InstallHarbour();
        Apply("Skin - Harbour");
        ASSERT_NE(Look(), own);
        Apply(name);
        EXPECT_EQ(Current(), "<missing>");
        EXPECT_EQ(Look(), own);
        EXPECT_EQ(Game().Bot->GetName(0), "Pella");
    }
}

TEST_F(SkinFixture, AHostileOrBrokenSkinChangesOnlyWhatItMay) {
    InstallHarbour("Skin - Base");
    Apply("Skin - Base");
    ASSERT_EQ(Current(), "Skin - Base");
    const TableLook base = Look();
    const fs::path baseFolder = skins / "Skin - Base";
    const char* const kBaseFelt = "Harbour.jpg";
    const char* const kOwnFelt = "Vegas Green.jpg";

    // A file outside every game folder that a hostile value tries to reach.
    WriteFile(g.home().parent_path() / "outside.jpg", "secret");

    auto thm = [](auto edit) {
        Entries e = HarbourEntries();
        edit(e);
        return WriteSkinFile(e, SoundLabels(), "help");
    };
    auto withoutLine = [](std::string text, const std::string& line) {
        const size_t at = text.find(line);
        return at == std::string::npos ? text : text.erase(at, text.find('\n', at) + 1 - at);
    };
    struct Case {
        const char* what;
        std::string thm;                 // empty: no settings file in the archive
        const char* raw = nullptr;        // the archive's bytes instead of a packed archive
        const char* message;              // part of the message shown; "" for none
        const char* current;              // the applied skin afterwards
        const char* table;                // the felt afterwards
    };
    const Case cases[] = {
        {"a missing entry shifts the later ones", withoutLine(thm([](Entries&) {}), "RopeFrame.gif"), nullptr,
         "Unable to open \\Tables\\Anchor.gif for the table background.", "Skin - X", kOwnFelt},
        {"junk entries fall back to the defaults", thm([](Entries& e) {
             for (size_t i = 9; i < e.size(); ++i) e[i] = "junk" + std::to_string(i);
         }),
         nullptr, "Unable to open \\Decks\\junk22 for the deck backs.", "Skin - X", kOwnFelt},
        {"version 6 is refused", thm([](Entries& e) { e[0] = "SKIN - X skin version 6 built using a test"; }), nullptr,
         "Sorry this is an older skin version 6.  Please upgrade your skin to skin version 7 used by Crestmark Gin v",
         "Skin - X", kBaseFelt},
        {"a title without a version", thm([](Entries& e) { e[0] = "SKIN - X"; }), nullptr,
         "Sorry this is an older skin version <Unknown>.", "Skin - X", kBaseFelt},
        {"an archive without a settings file", "", nullptr,
         "\\Skins directory does not contain a valid skin file.  The skin .zip file you applied was not created correctly.",
         "Skin - Base", kBaseFelt},
        {"values that climb out of their folders", thm([](Entries& e) {
             e[21] = "..\\outside.jpg";
             e[22] = "/etc/passwd";
             e[9] = "../../outside.jpg";
             e[kSkinFirstName - 1] = "..\\..\\Evil";
             e[kSkinFirstSound] = "C:\\Windows\\Foghorn.wav";
         }),
         nullptr, "", "Skin - X", kOwnFelt},
        {"an archive the checks refuse", "", "this is not a zip archive", "could not be extracted", "Skin - Base", kBaseFelt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Apply("Skin - Base");
        ASSERT_EQ(Look(), base);
        g.host->messages.clear();
        if (c.raw) {
            WriteFile(skins / "Skin - X.zip", c.raw);
        } else {
            // The pictures are there except the ones that would leave the skin.
            Install("Skin - X", c.thm, kHarbourFiles);
        }
        fs::remove_all(skins / "Skin - X");
        Apply("Skin - X");
        EXPECT_EQ(Current(), c.current);
        if (*c.message) EXPECT_TRUE(Said(c.message)) << (g.host->messages.empty() ? "" : g.host->messages.back());
        else EXPECT_TRUE(g.host->messages.empty()) << g.host->messages.front();
        if (c.current == std::string("Skin - Base")) {
            // Nothing applied: the base skin's look and files are as they were.
            EXPECT_EQ(Look(), base);
            EXPECT_TRUE(fs::exists(baseFolder / "Skins" / "Skin - Base.thm"));
            EXPECT_FALSE(fs::exists(skins / "Skin - X"));
        }
        if (c.current == std::string("Skin - X")) {
            // The unpacked skin took the previous one's place; the previous archive stays.
            EXPECT_FALSE(fs::exists(baseFolder));
            EXPECT_TRUE(fs::exists(skins / "Skin - Base.zip"));
        }
        if (std::string(c.what).find("version") != std::string::npos || std::string(c.what).find("title") != std::string::npos) {
            // Refused after the name was stored, before anything else changed.
            EXPECT_EQ(Look().options, base.options);
            EXPECT_FALSE(fs::exists(skins / "Skin - X" / "Pers.txt"));
        }
        if (std::string(c.what).find("climb") != std::string::npos) {
            const TableLook l = Look();
            EXPECT_EQ(l.options.at("PF"), "BrassFrame.gif");
            EXPECT_EQ(l.options.at("s1"), Game().Opts->GetDefaultValue("s1"));
            EXPECT_EQ(Game().Bot->GetSkinnedName(0), "Pella");
            EXPECT_EQ(l.options.at("Cards"), "Sails.gif");
        }
        // A skin that was read starts from the game's own felt; none ever comes from outside it.
        EXPECT_EQ(Game().Opts->GetOpt("Table"), c.table);
    }
}

TEST_F(SkinFixture, ExportWithoutASkinOrToASettingsFile) {
    ExportSkin();
    EXPECT_TRUE(Said("Sorry, you need to apply a skin before you can export a new one!"));
    EXPECT_TRUE(g.host->fileDialogs.empty());

    InstallHarbour();
    Apply("Skin - Harbour");
    const fs::path applied = skins / "Skin - Harbour" / "Skins" / "Skin - Harbour.thm";
    const std::string appliedText = ReadFile(applied);
    const fs::path target = g.dir.path() / "mine" / "My Look.thm";
    fs::create_directories(target.parent_path());
    g.host->fileAnswers.push_back(target.string());
    ExportSkin();
    EXPECT_TRUE(Said("NOTE: If you do not name your skin like 'Skin - <NAME>.zip'"));
    EXPECT_TRUE(Said("The current game settings have been saved to your skin file at " + target.string() + "."));
    const std::vector<std::string> values = ReadSkinEntries(ReadFile(target));
    ASSERT_EQ(values.size(), static_cast<size_t>(kSkinEntries));
    EXPECT_EQ(values[0].rfind("MY LOOK skin version 7 built using Crestmark Gin ", 0), 0u) << values[0];
    EXPECT_EQ(values[21], "Harbour.jpg");
    EXPECT_EQ(values[kSkinFirstSound - 1 + 7], "-Bell");
    EXPECT_EQ(values[18], "<default>");
    // The applied skin keeps its own settings file.
    EXPECT_EQ(ReadFile(applied), appliedText);
}

TEST_F(SkinFixture, ASkinExportedAndAppliedAgainGivesTheSameTable) {
    InstallHarbour();
    Apply("Skin - Harbour");
    const TableLook applied = Look();
    const fs::path appliedThm = skins / "Skin - Harbour" / "Skins" / "Skin - Harbour.thm";
    const std::string appliedText = ReadFile(appliedThm);
    WriteFile(skins / "Skin - Harbour.txt", "Desc=Boats");

    const fs::path target = skins / "Skin - Copy.zip";
    g.host->fileAnswers.push_back(target.string());
    ExportSkin();
    ASSERT_TRUE(Said("Congratulations!  You have created a compressed skin.  You can now send out " + target.string()));
    // The applied skin's settings file is back, a copy of it kept beside the program.
    EXPECT_EQ(ReadFile(appliedThm), appliedText);
    EXPECT_EQ(ReadFile(g.home() / "Backup.thm"), appliedText);
    EXPECT_FALSE(fs::exists(skins / "Skin - Harbour" / "Skins" / "Skin - Copy.thm"));
    EXPECT_EQ(ReadFile(skins / "Skin - Copy.txt"), "Desc=Boats");

    // The archive holds the skin's files and its settings file under the new name.
    const fs::path unpacked = g.dir.path() / "unpacked";
    std::string error;
    ASSERT_TRUE(UnzipAll(target.string(), unpacked.string(), error)) << error;
    for (const auto& [file, text] : kHarbourFiles) EXPECT_EQ(ReadFile(unpacked / file), text) << file;
    EXPECT_TRUE(fs::exists(unpacked / "Skins" / "Skin - Copy.thm"));
    EXPECT_FALSE(fs::exists(unpacked / "Skins" / "Skin - Harbour.thm"));

    Apply("<none>");
    ASSERT_NE(Look(), applied);
    Apply("Skin - Copy");
    EXPECT_EQ(Current(), "Skin - Copy");
    EXPECT_EQ(Look(), applied);
}

TEST_F(SkinFixture, AnExistingArchiveIsOverwrittenOnlyWhenThePersonSaysSo) {
    InstallHarbour();
    Apply("Skin - Harbour");
    const fs::path target = g.dir.path() / "Skin - Kept.zip";
    WriteFile(target, "old archive");
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        g.host->messages.clear();
        g.host->fileAnswers.push_back(target.string());
        g.host->yesNoAnswers.push_back(yes);
        ExportSkin();
        EXPECT_TRUE(Said(target.string() + " already exists.  Are you sure you want to overwrite the zip file with the current "
                                           "skin files contained in "));
        EXPECT_EQ(ReadFile(target) == "old archive", !yes);
        EXPECT_EQ(Said("Congratulations!"), yes);
        EXPECT_FALSE(fs::exists(skins / "Skin - Harbour" / "Skins" / "Skin - Kept.thm"));
        EXPECT_TRUE(fs::exists(skins / "Skin - Harbour" / "Skins" / "Skin - Harbour.thm"));
    }
}

TEST_F(SkinFixture, APlayersSavedSkinIsAppliedWhenTheirGameLoads) {
    InstallHarbour();
    Apply("Skin - Harbour");
    const TableLook harbour = Look();
    Game().Eng->m_strGameState = "Pickup";
    const fs::path saved = g.dir.path() / "Ann.txt";
    ASSERT_TRUE(SaveGameFile(saved.string()));

    Apply("<none>");
    ASSERT_NE(Look(), harbour);
    fs::remove_all(skins / "Skin - Harbour");
    ASSERT_TRUE(LoadGameFile(saved.string(), false, false));
    EXPECT_EQ(Current(), "Skin - Harbour");
    EXPECT_EQ(Look(), harbour);

    // A skin that is not installed is not applied, and the name is not stored.
    Apply("<none>");
    fs::remove(skins / "Skin - Harbour.zip");
    ASSERT_TRUE(LoadGameFile(saved.string(), false, false));
    EXPECT_EQ(Current(), "<missing>");
}

/*
 * Tests for the options component: the list tokenizer, the true-word parser, defaults, round trips
 * of option lists, single keys, damaged input, list editing, and built-in and saved presets. Each
 * fixture builds a headless game, creates every component, puts the engine in "Startup" and resets
 * options to defaults. SetOptsString and SetOpt parse "Key:Value" items into members of the
 * scorecard, hand, table, player and options objects. GetOpt and GetOptsString print those members
 * back, so most checks set something and read it back. Stored settings are inspected through
 * GetSetting and SaveSetting.
 */
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsNetwork.h"
#include "stats/profile.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The rules part of the default option list, starting with the "*Opts:" marker; the Classic preset
// line and several printed lists are checked against it.
const std::string kDefaultGame =
    "*Opts:,Players:2,GameVar:Stand,NumPlay:2,KnockLim:10,NumDeal:10,DealMode:Rotate,DealLast:N,"
    "UnderPts:20,GinPts:20,SkunkDble:Y,EndPts:100,BoxPts:0,AcesHigh:N";

struct Options : ::testing::Test {
    HeadlessGame g;
    clsOpts* opts = nullptr;
    Options() {
        Game().CreateAll();
        Game().Eng->m_strGameState = "Startup";
        opts = Game().Opts.get();
        // An empty list restores every default, giving each fixture test the same starting point.
        opts->ResetOptions("");
    }
};

// ---- Tokenizer ----

struct TokenCase {
    std::string text, delimiter;
    std::vector<std::string> tokens;
};

class NextTokenCases : public ::testing::TestWithParam<TokenCase> {};

// The first call passes start 1 and later calls pass 0 to continue from position. The loop ends
// once position falls back to 0 after the last piece; for "a,b,c" it goes 2, 4, then 0. The size
// assertion stops a tokenizer that never wraps from looping forever.
TEST_P(NextTokenCases, WalksEveryPieceOnceInOrder) {
    const TokenCase& c = GetParam();
    std::vector<std::string> got;
    int position = 0;
    int start = 1;
    do {
        got.push_back(NextToken(c.text, c.delimiter, start, position));
        start = 0;
        ASSERT_LT(got.size(), 100u);
    } while (position > 0);
    EXPECT_EQ(got, c.tokens);
}

// Leading, trailing and doubled delimiters each yield an empty piece, and empty text yields one
// empty piece. A two-character delimiter is skipped whole, and an empty delimiter returns the text
// unsplit.
INSTANTIATE_TEST_SUITE_P(Texts, NextTokenCases,
                         ::testing::Values(TokenCase{"a,b,c", ",", {"a", "b", "c"}},
                                           TokenCase{"a,,c,", ",", {"a", "", "c", ""}},
                                           TokenCase{"", ",", {""}},
                                           TokenCase{"|one|two|", "|", {"", "one", "two", ""}},
                                           TokenCase{"`Classic`Aces`", "`", {"", "Classic", "Aces", ""}},
                                           TokenCase{"x::y", "::", {"x", "y"}},
                                           TokenCase{"no delimiter", ",", {"no delimiter"}},
                                           TokenCase{"a,b", "", {"a,b"}}));

// Position holds the 1-based start of the next piece: 2 after "a" in "a,b", and 0 after the last
// piece. With start 0 and position 0 the walk begins again at the front. A position of -2 makes
// the call return "" and stay at -2. A start past the end returns "" and resets position to 0.
TEST(NextToken, EndWrapsToTheStartAndMinusTwoIsFinished) {
    int position = 0;
    EXPECT_EQ(NextToken("a,b", ",", 1, position), "a");
    EXPECT_EQ(position, 2);
    EXPECT_EQ(NextToken("a,b", ",", 0, position), "b");
    EXPECT_EQ(position, 0);
    EXPECT_EQ(NextToken("a,b", ",", 0, position), "a");   // starts over
    EXPECT_EQ(NextToken("a,b", ",", 3, position), "b");   // an explicit start wins
    position = -2;
    EXPECT_EQ(NextToken("a,b", ",", 1, position), "");
    EXPECT_EQ(position, -2);
    position = 0;
    EXPECT_EQ(NextToken("a,b", ",", 50, position), "");   // past the end
    EXPECT_EQ(position, 0);
}

// Any casing of "true" is accepted, along with "y", "t" and "-1". "1", "yes" and text with spaces
// or extra letters are false.
TEST(StrToBool, AcceptsExactlyTheTrueWords) {
    for (const char* t : {"y", "Y", "-1", "True", "true", "T", "t", "TRUE", "tRuE"}) EXPECT_TRUE(StrToBool(t)) << t;
    for (const char* f : {"", "N", "0", "1", "yes", "Yes", "truex", " true", "F"}) EXPECT_FALSE(StrToBool(f)) << f;
}

// ---- Defaults ----

TEST_F(Options, DefaultsPrintOnlyTheRulesAndTheRobotsWhenSkippingDefaults) {
    // With defaults skipped, only the rule items, the three robot seats and the handicap are
    // printed. A robot is printed as name-number(S?M?P?A?).
    EXPECT_EQ(opts->GetOptsString("", true),
              kDefaultGame + ",N:Tad-4(S1M2P2A1),W:Orla-3(S1M1P0A2),E:Nadia-2(S1M2P1A0),Hcap:0,");
}

TEST_F(Options, EveryDefaultReadsBackAsItsDefault) {
    // m_strAllOpts holds every key at its default, so printing without skipping reproduces it plus
    // a trailing comma. Unknown keys and the marker key have no default.
    EXPECT_EQ(opts->GetOptsString("", false), opts->m_strAllOpts + ",");
    EXPECT_EQ(opts->GetDefaultValue("Scale"), "Y");
    EXPECT_EQ(opts->GetDefaultValue("*Opts"), "");
    EXPECT_EQ(opts->GetDefaultValue("Nope"), "");
    // The bound members took the defaults.
    EXPECT_EQ(Game().Scorecard->m_iDealCards, 10);
    EXPECT_EQ(Game().Hand->GetSortHandAlgo(), 5);
    EXPECT_EQ(Game().Table->m_iShowDealCards, 2);
    EXPECT_EQ(Game().Player->GetName(2), "Tad");
    EXPECT_EQ(Game().Player->GetName(1), "Orla");
    EXPECT_EQ(opts->m_strCachedPresetName, "Classic");
}

TEST_F(Options, ResetBringsBackTheDefaultsAfterChanges) {
    // The unknown key Zork is forgotten by the reset as well.
    opts->SetOptsString("EndPts:250,D:4,SortAlgo:C,Zork:1,s2:-");
    opts->ResetOptions("");
    EXPECT_EQ(opts->GetOptsString("", false), opts->m_strAllOpts + ",");
    EXPECT_EQ(opts->GetOpt("Zork"), "");
}

// While a tutorial step is set, ResetOptions ignores the list it is given, restores the default
// rules and clears the stored skin.
TEST_F(Options, TutorialAlwaysGetsTheDefaultRules) {
    opts->SetOptsString("EndPts:250,CP:N");
    SaveSetting("Skin", "Current", "Marble");
    Game().Eng->m_iTutorialStep = 1;
    opts->ResetOptions("EndPts:500");
    EXPECT_EQ(opts->GetOpt("EndPts"), "100");
    EXPECT_EQ(opts->GetOpt("CP"), "F");
    EXPECT_EQ(GetSetting("Skin", "Current"), "<none>");
}

// A menu entry is backtick separated: the label, the key, caption/value pairs with the value
// sometimes empty, and a closing number. Unknown menus and out-of-range indices give "". Index 0
// of the rules menu gives the preset line.
TEST_F(Options, MenuDefinitions) {
    EXPECT_EQ(opts->GetOptions("Player Preferences", 9), "Show Cards`VP/VC`Own`NN`Partner's`YN`All`YY`1");
    EXPECT_EQ(opts->GetOptions("Gen Opts", 10), "");
    EXPECT_EQ(opts->GetOptions("General Options", 4),
              "Sort cards by?`SortAlgo`Diamonds 1st`D`Clubs 1st`C`Hearts 1st`H`Spades 1st`S`Rank``Manual``Smart``7");
    EXPECT_EQ(opts->GetOptions("Game Rules", 7), "Gin Bonus`GinPts`None``0``10``20``25``40``3");
    EXPECT_EQ(opts->GetOptions("Game Rules", 12), "");
    EXPECT_EQ(opts->GetOptions("Game Rules", 13), "");
    EXPECT_EQ(opts->GetOptions("Game Rules", -1), "");
    EXPECT_EQ(opts->GetOptions("Game Rules", 0), "Preset:Classic - Knock at 10");
}

// ---- Round trips ----

class RoundTrip : public Options, public ::testing::WithParamInterface<std::string> {};

// Printing with the same list as template gives its keys back in the same order, each followed by
// a comma.
TEST_P(RoundTrip, ListReadsBackUnchanged) {
    const std::string list = GetParam();
    opts->SetOptsString(list);
    EXPECT_EQ(opts->GetOptsString(list, false), list + ",");
}

// The lists cover every variation, robots with and without a rank, compound keys, and keys the
// code does not know, which must survive unchanged.
INSTANTIATE_TEST_SUITE_P(
    Lists, RoundTrip,
    ::testing::Values(
        // The variations and rule combinations.
        kDefaultGame + ",Hcap:0",
        "*Opts:,Players:2,GameVar:Simp,NumPlay:2,KnockLim:Gin,NumDeal:7,DealMode:Winner,DealLast:Y,"
        "UnderPts:10,GinPts:25,SkunkDble:N,EndPts:150,BoxPts:25,AcesHigh:Y,Hcap:15",
        "*Opts:,Players:2,GameVar:Oak,NumPlay:2,KnockLim:Oklahoma,NumDeal:5,DealMode:Loser,DealLast:N,"
        "UnderPts:40,GinPts:0,SkunkDble:Y,EndPts:500,BoxPts:10,AcesHigh:B,Hcap:-20",
        "*Opts:,Players:2,GameVar:Oak,KnockLim:OklahomaGin,AcesHigh:N",
        "*Opts:,Players:4,NumPlay:4vs,3P:N,Team:Y,Cut:N",
        // Preferences, views, pictures, sounds, robots and keys this version does not know.
        "D:4,Menu:N,De:150,Hlp:6,AP:1,Dl:0,CP:T,SH:Y,SortAlgo:H,AT:75,Confirm:N,PN:Y,HL:N,PA:Y,NGS:Y,"
        "FN:Arial,FS:10,Prompt:N,Anim:N,CutDeck:N",
        "AH:N,VA:N,VS:Y,VSP:N,VC:Y,VP:Y,TTxt:Mine.txt,TH:N,VF:N,VI:Y,DSC:Y,Scale:N",
        "Music:!My`Song,s0:-,s3:Bang,s17:Zap,ASN:N",
        "Startup:Other.jpg,PF:Gold.gif,A0:L.gif,A3:R.gif,PieFly:F.gif,PieSplat:S.gif,TCF:Pad.gif,PCF:Big.gif",
        "N:Pip-6(S2M0P1A2),W:Ann-N (unranked),E:Gusto-7(S2M2P2A2)",
        "SortAlgo:Rank,CP:N,De:33",
        "SortAlgo:Manual,CP:F,De:0",
        "Zork:42,x:y:z,Shadows/Anim:NN,Dim/DimFaces:NN,VA/VF:YN,Prompt/VI:NY,VP/VC:YN,SoundAndMusic:M",
        "SoundAndMusic:N,VarName:House,NumPlay:3,3P:Y"));

class PresetRoundTrip : public Options, public ::testing::WithParamInterface<std::string> {};

TEST_P(PresetRoundTrip, PresetAppliesReadsBackAndIsRecognised) {
    const std::string name = GetParam();
    const std::string list = opts->GetPresetOpts(name);
    ASSERT_FALSE(list.empty());
    // The cached name is cleared first, so the last check proves these calls stored it again.
    opts->m_strCachedPresetName.clear();
    opts->SetGameToPreset(name);
    EXPECT_EQ(opts->GetOptsString(list, false), list + ",");
    EXPECT_EQ(opts->GetCurPresetName(), name);
    EXPECT_EQ(opts->m_strCachedPresetName, name);
}

INSTANTIATE_TEST_SUITE_P(Builtin, PresetRoundTrip,
                         ::testing::Values("Classic", "Aces", "Simple", "Oklahoma", "Boxes"));

// ---- Single keys ----

struct KeyCase {
    std::string key, value, reads;
};

class KeyCases : public Options, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCases, SetThenRead) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(opts->SetOpt(c.key, c.value), c.reads);
    EXPECT_EQ(opts->GetOpt(c.key), c.reads);
}

// Values are normalised per key. "De" is clamped to 0..100 but keeps fractions, and "EndPts"
// rounds 150.6 to 151. NumDeal overflow stops at 32767. SortAlgo letters are case sensitive, with
// "4" meaning Rank and anything unknown meaning Smart. Unknown words fall back to the defaults
// "Stand", "10" and "DTS". Key names ignore case, and "*Opts" always reads empty.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCases,
    ::testing::Values(KeyCase{"AcesHigh", "B", "B"}, KeyCase{"AcesHigh", "true", "Y"}, KeyCase{"AcesHigh", "x", "N"},
                      KeyCase{"De", "2000", "100"}, KeyCase{"De", "-50", "0"}, KeyCase{"De", "12.5", "12.5"},
                      KeyCase{"SortAlgo", "H", "H"}, KeyCase{"SortAlgo", "h", "Smart"}, KeyCase{"SortAlgo", "4", "Rank"},
                      KeyCase{"SortAlgo", "99", "Smart"}, KeyCase{"GinPts", "None", "0"},
                      KeyCase{"NumDeal", "99999999999999999999", "32767"}, KeyCase{"EndPts", "150.6", "151"},
                      KeyCase{"KnockLim", "None", "10"}, KeyCase{"GameVar", "Tonk", "Stand"},
                      KeyCase{"DealMode", "rotate", "Rotate"}, KeyCase{"CP", "maybe", "F"},
                      KeyCase{"Music", "!Music", "!Music"}, KeyCase{"*D", "3", "3"}, KeyCase{"Hcap", "x", "0"},
                      KeyCase{"Cut", "Y", "Y"}, KeyCase{"Team", "Y", "Y"}, KeyCase{"*Opts", "x", ""},
                      KeyCase{"CUT", "N", "N"}, KeyCase{"VarName", "Oklahoma", "Oklahoma"}, KeyCase{"Players", "4", "4"},
                      KeyCase{"Snd", "XYZ", "DTS"}, KeyCase{"FN", "0", "Microsoft Sans Serif"},
                      KeyCase{"Hlp", "12", "4"}));

// "B" sets both ace flags. "N" clears only the high flag, leaving aces low.
TEST_F(Options, AcesBothThenNoGivesAcesLow) {
    opts->SetOpt("AcesHigh", "B");
    EXPECT_TRUE(Game().Scorecard->m_flgAcesHigh && Game().Scorecard->m_flgAcesLow);
    opts->SetOpt("AcesHigh", "N");
    EXPECT_FALSE(Game().Scorecard->m_flgAcesHigh);
    EXPECT_TRUE(Game().Scorecard->m_flgAcesLow);
}

// Cut and Team are stored as one teams flag, so each key reads as the other's opposite.
TEST_F(Options, TeamAndCutthroatAreOneSwitchReadBothWays) {
    opts->SetOpt("Cut", "N");
    EXPECT_TRUE(Game().Scorecard->m_flgIsTeams);
    EXPECT_EQ(opts->GetOpt("Team"), "Y");
    opts->SetOpt("Team", "N");
    EXPECT_EQ(opts->GetOpt("CUT"), "Y");
}

// Each half of a compound key sets its own hand flag, and reading the key joins the two letters
// again.
TEST_F(Options, CompoundKeysSetBothHalves) {
    opts->SetOpt("VP/VC", "YN");
    EXPECT_TRUE(Game().Hand->m_flgViewPartnersCards);
    EXPECT_FALSE(Game().Hand->m_flgViewCards);
    EXPECT_EQ(opts->GetOpt("VP/VC"), "YN");
    opts->SetOpt("VP/VC", "YY");
    EXPECT_TRUE(Game().Hand->m_flgViewCards);
    // The first character goes before the slash, the last after it.
    opts->SetOpt("Prompt/VI", "NxY");
    // The middle character of "NxY" is ignored.
    EXPECT_EQ(opts->GetOpt("Prompt"), "N");
    EXPECT_EQ(opts->GetOpt("VI"), "Y");
}

// Switching a slot off twice still gives its file name a single "-" prefix, and the slot reads
// "-". Giving a name turns it back on.
TEST_F(Options, SoundSlotOffTwiceKeepsOneMark) {
    opts->SetOpt("s3", "-");
    opts->SetOpt("s3", "-");
    EXPECT_EQ(opts->GetOpt("s3"), "-");
    EXPECT_EQ(opts->m_astrSoundFiles[3], "-Goodbye");
    opts->SetOpt("s3", "Knock");
    EXPECT_EQ(opts->GetOpt("s3"), "Knock");
}

// A backtick in the value is stored as a colon, turning music on. Printing turns colons back into
// backticks, so the value carries no colon.
TEST_F(Options, MusicBackticksAreColons) {
    opts->SetOpt("Music", "C`\\Tunes\\a.mid");
    EXPECT_EQ(opts->m_strMusic, "C:\\Tunes\\a.mid");
    EXPECT_TRUE(opts->m_flgMusicOn);
    EXPECT_EQ(opts->GetOpt("Music"), "C`\\Tunes\\a.mid");
}

// Choosing sound only turns music off, which prints as "!Music". The choice is also saved under
// this player's offline name.
TEST_F(Options, SoundAndMusicIsRememberedPerPlayer) {
    opts->SetOpt("SoundAndMusic", "S");
    EXPECT_EQ(opts->GetOpt("SoundAndMusic"), "S");
    EXPECT_FALSE(opts->m_flgMusicOn);
    EXPECT_EQ(opts->GetOpt("Music"), "!Music");
    EXPECT_EQ(GetSetting("Game Options", GetMyOfflineName() + "-MusicOn"), "False");
}

// Setting a seat customises the table and stores the name and style number from the entry.
TEST_F(Options, PlayerEntriesSeatRobotsAndPeople) {
    opts->SetOpt("W", "Lumi-5(S0M1P2A1)");
    EXPECT_EQ(Game().Player->GetName(1), "Lumi");
    EXPECT_EQ(Game().Player->GetStyle(1), 5);
    EXPECT_TRUE(Game().Table->m_flgCustomized);
    EXPECT_EQ(opts->GetOpt("W"), "Lumi-5(S0M1P2A1)");
    // A name with a hyphen in it: the last hyphen splits.
    opts->SetOpt("E", "Jean-Luc-N (unranked)");
    EXPECT_EQ(opts->GetOpt("E"), "Jean-Luc-N (unranked)");
    // No hyphen but digits: the character of that number.
    opts->SetOpt("N", "6(S2M1P1A1)");
    // With no hyphen, the digits pick a character, and the seat takes that character's name; 6
    // gives Pip.
    EXPECT_EQ(opts->GetOpt("N"), "Pip-6(S2M1P1A1)");
    // A character number out of range changes nothing.
    opts->SetOpt("N", "Bad-9(S1M1P1A1)");
    EXPECT_EQ(opts->GetOpt("N"), "Pip-6(S2M1P1A1)");
}

// A picture name is kept only if the file exists in its folder under the home directory. A name
// that climbs out of that folder is refused the same way, and refusal leaves the default.
TEST_F(Options, PictureNamesMustExistInTheirFolder) {
    opts->SetOpt("Table", "Missing.jpg");
    EXPECT_EQ(opts->GetOpt("Table"), "Vegas Green.jpg");
    opts->SetOpt("Table", "..\\..\\secret.jpg");
    EXPECT_EQ(opts->GetOpt("Table"), "Vegas Green.jpg");
    // Once the file exists, the same kind of name is accepted.
    WriteFile(g.home() / "Tables" / "Felt.jpg", "picture");
    opts->SetOpt("Table", "Felt.jpg");
    EXPECT_EQ(Game().Table->m_theme.m_strPicTableFname, "Felt.jpg");
    opts->SetOpt("Skin", "Nowhere");
    EXPECT_EQ(opts->GetOpt("Skin"), "<none>");
}

// Items after "Hosting" are not applied, so AH keeps its default "N".
TEST_F(Options, HostingEndsTheList) {
    opts->SetOptsString("D:3,Hosting:1,AH:Y");
    EXPECT_EQ(opts->GetOpt("D"), "3");
    EXPECT_EQ(opts->GetOpt("AH"), "N");
}

// Printing also saves the startup picture and the sound choices to stored settings. A slot that is
// off is saved as "<off>".
TEST_F(Options, PrintingRemembersSoundAndStartupSettings) {
    opts->SetOpt("Startup", "Mine.jpg");
    opts->GetOptsString("D:0", false);
    EXPECT_EQ(GetSetting("Game Options", "Startup"), "Mine.jpg");
    EXPECT_EQ(GetSetting("Sounds", "Sound0"), "Larkspire");
    EXPECT_EQ(GetSetting("Sounds", "Snd"), "DTS");
    opts->SetOpt("s0", "-");
    opts->GetOptsString("D:0", false);
    EXPECT_EQ(GetSetting("Sounds", "Sound0"), "<off>");
}

// ---- Damaged lists ----

class DamagedLists : public Options, public ::testing::WithParamInterface<std::string> {};

// One bad item, whether empty, overflowing, binary or 100000 characters long, must not stop the
// items around it from applying.
TEST_P(DamagedLists, ValidItemsAroundTheDamageStillApply) {
    const std::string list = "EndPts:150," + GetParam() + ",GinPts:25,Zork:7";
    opts->SetOptsString(list);
    EXPECT_EQ(opts->GetOpt("EndPts"), "150");
    EXPECT_EQ(opts->GetOpt("GinPts"), "25");
    EXPECT_EQ(opts->GetOpt("Zork"), "7");
    // Printing the damaged list back never fails and keeps the good items.
    std::string printed = opts->GetOptsString(list, false);
    EXPECT_NE(printed.find("EndPts:150,"), std::string::npos);
    EXPECT_NE(printed.find("GinPts:25,Zork:7,"), std::string::npos);
    // ResetOptions applies the same damaged list and keeps the good items too.
    opts->ResetOptions(list);
    EXPECT_EQ(opts->GetOpt("GinPts"), "25");
}

// The binary case is built with an explicit length of 11, so its embedded NUL byte stays in the
// string.
INSTANTIATE_TEST_SUITE_P(
    Junk, DamagedLists,
    ::testing::Values("", ",,,", "NoColon", ":", "::", ":value", "Key:", "UnderPts:abc", "NumDeal:-99999999999999999",
                      "BoxPts:1e999", "De:nan", "De:-1e999", "AT:1e999", "SortAlgo:", "SortAlgo:-3", "s99:boom", "s:1",
                      "sx:-", "N:-", "W:-(", "E:(", "N:Tad-", "E:x-4(", "W:N", "Players:9", "3P:", "VP/VC:",
                      "Music:!", "Music:`````", "A9:x.gif", "Cards:\\..\\..", "*Opts:,*Opts:", "D:-7",
                      std::string("Bin\0ary:\x01\xff\x7f", 11), std::string(100000, 'k') + ":v",
                      "Long:" + std::string(100000, 'v'), "\r\nDealMode:Loser\r\n"));

// Unknown keys keep their text and are printed even when defaults are skipped, since they have no
// default.
TEST_F(Options, UnknownKeysArePrintedBack) {
    opts->SetOptsString("Zork:1,Future-Key:A b c,EndPts:120");
    EXPECT_EQ(opts->GetOptsString("Zork:,Future-Key:,EndPts:", false), "Zork:1,Future-Key:A b c,EndPts:120,");
    EXPECT_EQ(opts->GetOptsString("Zork:,Future-Key:", true), "Zork:1,Future-Key:A b c,");
}

// ---- List surgery ----

TEST_F(Options, ListSurgery) {
    // Replace changes only keys already in the list, so Z is not added. Remove matches by key
    // alone and drops every copy. RemoveDefault drops items equal to their defaults.
    // GetDefaultPlus fills the full rules list with the given values, drops unknown keys and
    // appends Hcap.
    EXPECT_EQ(opts->ReplaceOptsInString("A:1,B:2,C:3", "B:9,Z:0"), "A:1,B:9,C:3");
    EXPECT_EQ(opts->RemoveOptsFromString("A:1,B:2,C:3", "A,C:7"), "B:2");
    EXPECT_EQ(opts->RemoveOptsFromString("A:1,B:2,A:1", "A"), "B:2");
    EXPECT_EQ(opts->RemoveDefaultOptsFromString("D:2,D2:5,AH:Y,VA:Y,Music:Music,EndPts:100"), "D2:5,AH:Y,EndPts:100");
    EXPECT_EQ(opts->GetDefaultPlus("EndPts:250,Nope:1,GameVar:Oak"),
              "*Opts:,Players:2,GameVar:Oak,NumPlay:2,KnockLim:10,NumDeal:10,DealMode:Rotate,DealLast:N,"
              "UnderPts:20,GinPts:20,SkunkDble:Y,EndPts:250,BoxPts:0,AcesHigh:N,Hcap:0");
    EXPECT_EQ(opts->GetCustomOptsString(), "Custom Online: " + kDefaultGame + ",");
}

// ---- Presets ----

TEST_F(Options, BuiltinPresetLines) {
    // A preset line is name|description|list, ending in CRLF. Preset names are wrapped in
    // backticks. A name with no stored description gets one built from the end score, "100p " at
    // the default 100. The next name wraps from the last preset to the first, and unknown or empty
    // names also give the first.
    EXPECT_EQ(opts->m_strPresets.substr(0, opts->m_strPresets.find('\n') + 1),
              "Classic|Knock at 10|" + kDefaultGame + ",Hcap:0\r\n");
    EXPECT_EQ(opts->GetPresetNames(false), "`Classic`Aces`Simple`Oklahoma`Boxes`");
    EXPECT_EQ(opts->GetPresetDesc("Oklahoma"), "Knock at upcard");
    EXPECT_EQ(opts->GetPresetDesc("Nothing"), "100p ");
    EXPECT_EQ(opts->GetNextPresetName("Boxes"), "Classic");
    EXPECT_EQ(opts->GetNextPresetName(""), "Classic");
    EXPECT_EQ(opts->GetNextPresetName("Unknown"), "Classic");
    EXPECT_EQ(opts->GetNextPresetName("Aces"), "Simple");
}

// A preset is recognised only while every rule matches. Any rule change leaves no current preset
// name.
TEST_F(Options, ChangedRulesAreNoPresetAndGetAFreshName) {
    opts->SetGameToPreset("Simple");
    EXPECT_EQ(opts->GetCurPresetName(), "Simple");
    opts->SetOpt("Hcap", "30");   // the handicap is no part of a preset
    EXPECT_EQ(opts->GetCurPresetName(), "Simple");
    opts->SetOpt("EndPts", "150");
    EXPECT_EQ(opts->GetCurPresetName(), "");
    // The generated name begins "Simp" and gains 1, 2 and so on as each is taken.
    EXPECT_EQ(opts->GenerateDefaultPresetName(), "Simp");
    // The new preset stores the current rules filled out to the full rules list. It then matches
    // at once, and its description is built from the 150 end score.
    ASSERT_TRUE(opts->SavePreset("Simp", "", opts->GetDefaultPlus(opts->GetOptsString(opts->m_strGameOpts, false))));
    EXPECT_EQ(opts->GetCurPresetName(), "Simp");
    EXPECT_EQ(opts->GetPresetDesc("Simp"), "150p ");
    EXPECT_EQ(opts->GenerateDefaultPresetName(), "Simp1");
    ASSERT_TRUE(opts->SavePreset("Simp1", "x", opts->GetPresetOpts("Aces")));
    EXPECT_EQ(opts->GenerateDefaultPresetName(), "Simp2");
}

// Built-in and blank names are refused, and nothing is stored.
TEST_F(Options, CustomPresetsSaveReplaceRefuseAndPersist) {
    EXPECT_FALSE(opts->SavePreset("Classic", "mine", "*Opts:,EndPts:50"));
    EXPECT_FALSE(opts->SavePreset(" ", "mine", "*Opts:,EndPts:50"));
    EXPECT_EQ(opts->m_strCustomPresets, "");
    EXPECT_TRUE(opts->SavePreset("My Rules", "a|b", opts->GetDefaultPlus("EndPts:50")));
    EXPECT_TRUE(opts->SavePreset("Other", "", opts->GetDefaultPlus("EndPts:60")));
    // The line break is removed from the description. Only two custom names remain afterwards, so
    // the first and third saves end up under one name.
    EXPECT_TRUE(opts->SavePreset("MyRules", "short\r\ngame", opts->GetDefaultPlus("EndPts:70")));
    EXPECT_EQ(opts->m_strCachedPresetName, "MyRules");
    EXPECT_EQ(opts->GetPresetNames(true), "`MyRules`Other`Classic`Aces`Simple`Oklahoma`Boxes`");
    EXPECT_EQ(opts->GetPresetDesc("MyRules"), "shortgame");
    EXPECT_EQ(opts->GetNextPresetName("Other"), "Classic");
    // Persisted whole: a new options object finds them.
    clsOpts fresh;
    // A separate options object reads the stored custom presets. Applying one through it changes
    // the shared scorecard.
    EXPECT_EQ(fresh.GetPresetOpts("MyRules"), opts->GetDefaultPlus("EndPts:70"));
    fresh.SetGameToPreset("MyRules");
    EXPECT_EQ(Game().Scorecard->m_iGameEndScore, 70);
    EXPECT_EQ(fresh.GetCurPresetName(), "MyRules");
}

TEST_F(Options, GameVarButtonCyclesThroughPresets) {
    // Passing true moves to the next preset and applies its rules; Classic becomes Aces, which
    // sets AcesHigh to B.
    opts->UpdateGameVarButton(true);
    EXPECT_EQ(opts->m_strCachedPresetName, "Aces");
    EXPECT_EQ(opts->GetOptions("Game Rules", 0), "Preset:Aces - High or Low");
    EXPECT_EQ(opts->GetOpt("AcesHigh"), "B");
    ASSERT_TRUE(opts->SavePreset("AVeryLongNameForAPresetThatGoesOnAndOn", "and a long description", opts->GetPresetOpts("Boxes")));
    opts->SetGameToPreset("Classic");
    // Passing false only refreshes the preset line for the current rules.
    opts->UpdateGameVarButton(false);
    EXPECT_EQ(opts->GetOptions("Game Rules", 0), "Preset:Classic - Knock at 10");
    opts->SetGameToPreset("AVeryLongNameForAPresetThatGoesOnAndOn");
    opts->UpdateGameVarButton(false);
    // A long preset name and description are cut, so the line is 45 characters.
    EXPECT_EQ(opts->GetOptions("Game Rules", 0).size(), 45u);
}

TEST_F(Options, ResetStoredSettingsForgetsSkinAndCustomPresets) {
    ASSERT_TRUE(opts->SavePreset("Mine", "", opts->GetDefaultPlus("EndPts:50")));
    SaveSetting("Skin", "Current", "Marble");
    SaveSetting("Paths", "*.WAV;*.OGG", "/home/x");
    // Removes the skin and the custom presets, empties stored paths, and writes defaults such as
    // the lobby height, the per-player game type and the network time limit.
    opts->ResetStoredSettings();
    EXPECT_EQ(GetSetting("Skin", "Current", "gone"), "gone");
    EXPECT_EQ(GetSetting("Game Options", "Custom Presets", "gone"), "gone");
    EXPECT_EQ(GetSetting("Paths", "*.WAV;*.OGG", "x"), "");
    EXPECT_EQ(GetSetting("Lobby", "Height"), "504");
    EXPECT_EQ(GetSetting("Network", "3" + GetMyOfflineName() + "-GameType"), "Y");
    EXPECT_EQ(opts->GetPresetNames(true), "`Classic`Aces`Simple`Oklahoma`Boxes`");
    EXPECT_EQ(Game().Network->GetTimeLimit(), 15);
}

}  // namespace

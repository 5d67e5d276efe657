// The characters' personalities, their saving and the hint coach's wording.
#include "ai/clsAIRummy.h"
#include "ai/clsAIShared.h"
#include "ai/character_text.h"
#include "ai/clsBot.h"
#include "core/cards.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "stats/profile.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Creates every game component in a headless game and keeps the bot and shared AI objects. The
// offline name Guest becomes the prefix of the saved custom-player keys.
struct Characters : ::testing::Test {
    HeadlessGame g;
    clsBot* bot;
    clsAIShared* shared;
    Characters() {
        Game().CreateAll();
        bot = Game().Bot.get();
        shared = Game().AIShared.get();
        SetMyOfflineName("Guest");
    }
    // Reads a saved value from the headless host's settings by section and key.
    std::string Setting(const char* section, const std::string& key) { return g.host->Settings().Get(section, key); }
};

}  // namespace

// The eight default characters in slot order. DumpStats writes the slot and its four levels, and
// adds the name in front only when its flag is false.
TEST_F(Characters, DefaultTable) {
    EXPECT_EQ(bot->GetCurrentBotNames(), "Pella,Rook,Nadia,Orla,Tad,Lumi,Pip,Gusto,");
    const char* expected[] = {"0(S0,M0,P0,A2)", "1(S0,M2,P2,A1)", "2(S1,M2,P1,A0)", "3(S1,M1,P0,A2)",
                              "4(S1,M2,P2,A1)", "5(S2,M2,P1,A0)", "6(S2,M1,P1,A1)", "7(S2,M2,P2,A2)"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(shared->DumpStats(i, true), expected[i]);
    EXPECT_EQ(shared->DumpStats(4, false), "Tad 4(S1,M2,P2,A1)");
    // Slots out of range: -1 is named "Unknown" and 8 "Custom", the skill of slot 9 reads 0, and
    // the bot name at -3 is empty.
    EXPECT_EQ(shared->GetName(-1), "Unknown");
    EXPECT_EQ(shared->GetName(8), "Custom");
    EXPECT_EQ(shared->GetSkill(9), 0);
    EXPECT_EQ(bot->GetName(-3), "");
    EXPECT_FALSE(bot->AreBotsCustomized());
    EXPECT_EQ(clsAIShared::SkillName(2), "Expert");
    EXPECT_EQ(clsAIShared::MemoryName(5), "Card counter");
    EXPECT_EQ(clsAIShared::PredictName(0), "Near-random");
    EXPECT_EQ(clsAIShared::AggressName(1), "Average");
}

// A seat is matched to a character by name in any case ("lumi" gives slot 5). A seat whose name
// matches no character gets the coach, m_iHelpStyle, which reads 4 here until it is set to 7.
TEST_F(Characters, SeatsFindTheirPersonalityOrTheCoach) {
    Game().Player->SetPosition(NORTH, "lumi");
    Game().Player->SetPosition(WEST, "Somebody");
    EXPECT_EQ(bot->FindPerson("Lumi"), 5);
    EXPECT_EQ(bot->FindPerson("Somebody"), -2);
    EXPECT_EQ(shared->GetPers(NORTH), 5);
    EXPECT_EQ(shared->GetPers(WEST), 4);
    shared->m_iHelpStyle = 7;
    EXPECT_EQ(shared->GetPers(WEST), 7);
}

// A seat's character is remembered by name between decisions: renaming a
// character, or a new player in the seat, must be seen at the next decision.
TEST_F(Characters, SeatsFollowRenamedCharactersAndNewPlayers) {
    Game().Player->SetPosition(NORTH, "Lumi");
    Game().Player->SetPosition(WEST, "Skipper");
    EXPECT_EQ(shared->GetPers(NORTH), 5);
    EXPECT_EQ(shared->GetPers(WEST), 4);
    // Renaming slot 2 to the seat's player name makes that seat play as slot 2 at once.
    bot->SetName(2, "Skipper");
    EXPECT_EQ(shared->GetPers(WEST), 2);
    // North's name "Lumi" no longer matches any character, so North falls back to the coach, 4.
    bot->SetName(5, "Lumina");
    EXPECT_EQ(shared->GetPers(NORTH), 4);
    // A new player in the seat is looked up afresh.
    Game().Player->SetPosition(NORTH, "Rook");
    EXPECT_EQ(shared->GetPers(NORTH), 1);
    // More names than remembered at once: each still answered right.
    const char* names[] = {"Pella", "Rook", "Skipper", "Orla", "Tad", "Lumina", "Pip", "Gusto", "Nobody"};
    // Two passes over nine names, so answers that come from remembered lookups must agree with the
    // first pass; "Nobody" gives -2.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 9; ++i) EXPECT_EQ(bot->FindPerson(names[i]), i < 8 ? i : -2) << names[i];
}

TEST_F(Characters, PluginCharactersPlayAsTheSlotTheyLineUpWith) {
    // Quotes around a value are dropped, and the key NAME1 is read like Name1.
    WriteFile(g.dir.path() / "Common Files" / "Plugins" / "Pirates" / "Pers.txt",
              "; our crew\r\nName0 = \"Barnacle Bo\"\r\nNAME1=Salty\r\nName3 = Marla\r\n");
    // Called after writing the file, so the next name list includes it.
    bot->MarkNamesStale();
    // A name is cleaned as one typed in the character editor would be: ten characters, blanks written "_".
    EXPECT_EQ(bot->GetAvailableBotNames(), "Pella,Rook,Nadia,Orla,Tad,Lumi,Pip,Gusto,Barnacle_B,Salty,Marla,");
    EXPECT_EQ(bot->FindPerson("Barnacle_B"), 0);
    // Plug-in names come after the eight defaults, and FindPerson gives their place in the list
    // counted in eights: Barnacle_B, ninth, gives 0, and Marla, eleventh, gives 2.
    EXPECT_EQ(bot->FindPerson("marla"), 2);   // the 11th name
    EXPECT_TRUE(bot->IsDefaultBot("Tad", false));
    EXPECT_FALSE(bot->IsDefaultBot("Salty", false));
    // "Default Characters" comes first, then each plug-in folder's name, each followed by a comma.
    EXPECT_EQ(bot->GetBotCategories(), "Default Characters,Pirates,");
}

TEST_F(Characters, AnAddOnsNamesThatCouldNameAnotherFolderAreLeftOut) {
    // The names find faces and taunt files: none may lead out of their folders.
    WriteFile(g.dir.path() / "Common Files" / "Plugins" / "Rogues" / "Pers.txt",
              "Name0=../../Faces/Pip\r\nName1=a/b\r\nName2=C:\\evil\r\nName3=..\r\nName4=Wren\r\n"
              "Name5=Long John Silver\r\n");
    const auto names = clsBot::ReadPersNames("..\\Common Files\\Plugins\\Rogues\\Pers.txt");
    // Name0 to Name3 are refused and left empty. Wren stays at slot 4, the long name stays in
    // cleaned form at slot 5, and slots 6 and 7 had no line.
    const std::array<std::string, clsBot::NUM_SLOTS> want{"", "", "", "", "Wren", CleanCharacterName("Long John Silver"), "", ""};
    EXPECT_EQ(names, want);
    bot->MarkNamesStale();
    const std::string all = bot->GetAvailableBotNames();
    EXPECT_EQ(all.find('/'), std::string::npos) << all;
    EXPECT_EQ(all.find(".."), std::string::npos) << all;
    EXPECT_EQ(all.find('\\'), std::string::npos) << all;
    // A refused name cannot be found, and gives -2 like any unknown name.
    EXPECT_EQ(bot->FindPerson("../../Faces/Pip"), -2);
    EXPECT_GE(bot->FindPerson("Wren"), 0);
}

// Saving writes "Customized" as -1 under "Player options", and keys of the form "<offline
// name>-<field><slot>" under "Custom players". Memory 7 is saved as 2, the highest level.
TEST_F(Characters, SaveLoadAndReset) {
    bot->SetSkill(3, 2);
    bot->SetName(6, "Pipkin");
    bot->SetMemory(6, 7);   // out of range: kept within the levels
    bot->SavePersonalities();
    EXPECT_EQ(Setting("Player options", "Customized"), "-1");
    EXPECT_EQ(Setting("Custom players", "Guest-Skill3"), "2");
    EXPECT_EQ(Setting("Custom players", "Guest-Name6"), "Pipkin");
    EXPECT_EQ(Setting("Custom players", "Guest-Memory6"), "2");

    // Slot 3 goes back to skill 1, the default table's value, without saving, so the load below
    // brings the saved 2 back.
    bot->ResetPersonalities(true, 3);   // one slot, levels only
    EXPECT_EQ(bot->GetSkill(3), 1);
    EXPECT_EQ(bot->GetName(6), "Pipkin");

    bot->LoadPersonalities();   // the saved values come back
    EXPECT_EQ(bot->GetSkill(3), 2);
    EXPECT_EQ(bot->GetName(6), "Pipkin");
    EXPECT_TRUE(bot->AreBotsCustomized());

    // false with -2 resets every slot's names and levels and saves, so "Customized" is written as
    // 0.
    bot->ResetPersonalities(false, -2);   // everything, and saved
    EXPECT_EQ(bot->GetName(6), "Pip");
    EXPECT_EQ(bot->GetSkill(3), 1);
    EXPECT_EQ(Setting("Player options", "Customized"), "0");
    bot->SetSkill(0, 2);
    // With "Customized" at 0, loading brings back the default table, which undoes the unsaved
    // SetSkill, so slot 0 returns to skill 0.
    bot->LoadPersonalities();   // not customised: the default table at every start
    EXPECT_EQ(bot->GetSkill(0), 0);
}

namespace {

// Deals ten cards with a knock limit of 10, marks the other seats as not playing, puts the turn
// indicator on South and empties the discard pile, so every hint is given for South.
struct Coach : Characters {
    clsAIRummy* ai;
    clsHand* hand;
    clsStock* stock;
    Coach() {
        ai = Game().AIRummy.get();
        hand = Game().Hand.get();
        stock = Game().Stock.get();
        Game().Scorecard->SetPlayerConfigOption(0);
        Game().Scorecard->SetDealCardsOption(10);
        Game().Scorecard->m_iKnockLimit = 10;
        Game().Player->SetNotPlayingFlags();
        Game().Indicator->SetPosition(SOUTH);
        stock->ClearDiscards(true);
    }
    // Cards are given as space-separated text such as "7C"; melds are worked out again afterwards
    // so that hints see them.
    void Give(const std::string& cards) {
        std::istringstream in(cards);
        for (std::string t; in >> t;) hand->AddCard(SOUTH, TextToCard(t));
        hand->CalcMelds(SOUTH, false);
    }
    // Sets the engine's game state and the coach slot, asks PlayHint, and returns the hint text;
    // with play set to true the move is made as well.
    std::string Hint(const char* state, int coach, bool play = false) {
        Game().Eng->m_strGameState = state;
        shared->m_iHelpStyle = coach;
        ai->PlayHint(play);
        return shared->m_strHintText;
    }
};

}  // namespace

// The coach's character name opens the hint, and m_iHintedPickup records the pickup advised: 1
// with one card on the pile, PICK_STOCK for the stock.
TEST_F(Coach, PickupHintsInTheCoachsWords) {
    Give("7C 7D 2H 4S 9S JD KD QC 5H 3C");
    stock->PutDiscard(TextToCard("7S"));
    EXPECT_EQ(Hint("Pickup", 4), "Tad would pickup the 7S from the discard pile, since you can meld the 7D,7C,7S.");
    EXPECT_EQ(stock->m_iHintedPickup, 1);
    EXPECT_EQ(Hint("PickupOrPass", 7), "Gusto would pickup the 7S from the discard pile, since you can meld the 7D,7C,7S.");
    stock->ClearDiscards(true);
    stock->PutDiscard(TextToCard("8H"));
    // In the PickupOrPass state a useless upcard is advice to pass; in the Pickup state the same
    // reason is advice to take from the stock.
    EXPECT_EQ(Hint("PickupOrPass", 5), "Lumi would pass, since the 8H will not help you make a meld.");
    EXPECT_EQ(Hint("Pickup", 5), "Lumi would pickup from the stock, since the 8H will not help you make a meld.");
    EXPECT_EQ(stock->m_iHintedPickup, PICK_STOCK);
}

TEST_F(Coach, DiscardAndKnockHints) {
    // Eleven cards, so a discard is due; the hint also leaves JC as the pass selection.
    Give("2H 3H 4H 9S 9D 9C 3D KS JC 7S 5C");
    EXPECT_EQ(Hint("DiscardOrMeld", 4),
              "Tad would discard the JC, since it is the highest value card that is least likely to create a meld.");
    EXPECT_EQ(hand->GetPassSelections(0), TextToCard("JC"));
    hand->ClearCards();
    hand->ResetPassCards();
    // Three melds with deadwood 4D and KD: dropping KD leaves 4, within the limit of 10, so the
    // advice is to knock and the knocker is enabled.
    Give("2H 3H 4H 5C 6C 7C 9S 9D 9C 4D KD");
    EXPECT_EQ(Hint("DiscardOrMeld", 2), "Nadia would knock and discard the KD.");
    EXPECT_TRUE(Game().Scorecard->IsKnockerEnabled());
}

TEST_F(Coach, PlayingTheHintMakesTheMove) {
    Give("7C 7D 2H 4S 9S JD KD QC 5H 3C");
    stock->PutDiscard(TextToCard("8H"));
    // With a useless upcard the move is a click on the stock, and hinting is over afterwards.
    Hint("Pickup", 4, true);
    EXPECT_TRUE(stock->GetStockClicked());
    EXPECT_FALSE(shared->m_flgHinting);
    stock->SetStockClicked(false);
    // 7S goes on top of the 8H, so the pile holds two, and the move clicks the discard pile, which
    // reads 2.
    stock->PutDiscard(TextToCard("7S"));
    Hint("Pickup", 4, true);
    EXPECT_EQ(stock->GetDiscardClicked(), 2);
    EXPECT_FALSE(stock->GetStockClicked());
}

// No hint while practice is not allowed, or while the indicator points at a seat other than South.
TEST_F(Coach, NoHintOutOfTurnOrWithoutPractice) {
    Give("7C 7D 2H");
    stock->PutDiscard(TextToCard("7S"));
    Game().Eng->flgAllowPractice = false;
    EXPECT_EQ(Hint("Pickup", 4), "");
    Game().Eng->flgAllowPractice = true;
    Game().Indicator->SetPosition(NORTH);
    EXPECT_EQ(Hint("Pickup", 4), "");
}

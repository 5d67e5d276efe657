/*
 * Exercises the board on a headless game: how meld strings are classified and sorted, which table
 * melds a card can be laid off onto, how defenders lay off after a knock, and how the play history
 * is written, read, cut and undone. Each test builds a fresh fixture whose constructor creates the
 * game, caches the board pointer and sets aces low only. Melds and hands are given as card text,
 * such as "5H,6H,7H" with ';' between melds. The History fixture also steps the engine's turn
 * counter forward, because history lines are stamped with the current turn.
 */
#include "ai/clsAIRummy.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

struct Board : ::testing::Test {
    HeadlessGame g;
    clsBoard* board;
    Board() {
        Game().CreateAll();
        board = Game().Board.get();
        // Every test starts with aces low only; tests that need another rule call Aces again.
        Aces('N');
        Game().Scorecard->SetPlayerConfigOption(0);
        Game().Player->SetNotPlayingFlags();
    }
    // 'N' means aces low only, 'Y' means aces high only, and any other letter, such as 'B', turns
    // both flags on.
    void Aces(char a) {
        Game().Scorecard->m_flgAcesHigh = a != 'N';
        Game().Scorecard->m_flgAcesLow = a != 'Y';
    }
    // Cards are space-separated text, for example "9H 8H 2C", and each is added to the seat's hand
    // in the order given.
    void Give(int seat, const std::string& cards) {
        std::istringstream in(cards);
        for (std::string t; in >> t;) Game().Hand->AddCard(seat, TextToCard(t));
    }
    // Lays one card off and returns the table melds afterwards, or "invalid".
    std::string LayOff(const std::string& melds, const std::string& card) {
        // The table is cleared first so each case starts empty. Every ';'-separated meld is added
        // as North's.
        board->ClearMelds();
        std::istringstream in(melds);
        for (std::string m; std::getline(in, m, ';');) board->AddMeld(m, NORTH);
        std::string onto;
        if (!board->IsValidLayoff(TextToCard(card), onto)) return "invalid";
        // IsValidLayoff may name several melds joined by ';', so only the first is passed on: "8H"
        // against "5H,6H,7H;8S,8C,8D" goes onto the run.
        board->AddLayoff(TextToCard(card), onto.substr(0, onto.find(';')), SOUTH);
        return board->GetAllMelds();
    }
};

}  // namespace

TEST_F(Board, MeldTypes) {
    struct Case { char aces; const char* meld; int type; };
    // From these cases, a valid run reads 10, a set reads 1 and anything else reads -2. An ace
    // counts low only when the aces rule allows it, QH,KH,AH never forms a run, out-of-order
    // 5H,7H,6H still does, and a set followed by a run reads 1.
    const Case cases[] = {
        {'N', "AH,2H,3H", 10}, {'B', "AH,2H,3H", 10}, {'Y', "AH,2H,3H", -2},
        {'N', "2H,3H,4H,5H", 10}, {'N', "QH,KH,AH", -2}, {'Y', "QH,KH,AH", -2}, {'B', "KH,AH,2H", -2},
        {'N', "7C,7D,7S", 1}, {'N', "7C,7D", -2}, {'N', "5H,7H,6H", 10}, {'N', "5H,6D,7H", -2},
        {'N', "7C,7D,7S;2H,3H,4H", 1}, {'B', "2H,3H,4H,AH", 10},
    };
    for (const Case& c : cases) {
        // Each case sets its own aces rule because one fixture serves the whole loop.
        Aces(c.aces);
        EXPECT_EQ(board->GetMeldType(c.meld), c.type) << c.aces << " " << c.meld;
    }
}

TEST_F(Board, LayoffsAtBothEndsAndOntoSets) {
    struct Case { char aces; const char* melds; const char* card; const char* after; };
    const Case cases[] = {
        {'N', "5H,6H,7H", "8H", "5H,6H,7H,8H"},
        {'N', "5H,6H,7H", "4H", "4H,5H,6H,7H"},
        {'N', "5H,6H,7H", "9H", "invalid"},
        {'N', "5H,6H,7H", "8C", "invalid"},
        {'N', "7C,7D,7S", "7H", "7H,7C,7D,7S"},
        {'N', "7C,7D,7S", "8S", "invalid"},
        {'N', "7C,7D,7S", "6C", "invalid"},
        {'B', "2H,3H,4H", "AH", "AH,2H,3H,4H"},
        {'N', "2H,3H,4H", "AH", "AH,2H,3H,4H"},
        {'N', "JH,QH,KH", "AH", "invalid"},
        {'Y', "JH,QH,KH", "AH", "invalid"},   // the run test never climbs into an ace
        {'N', "2C,3C,4C;9S,9D,9H", "9C", "2C,3C,4C;9C,9S,9D,9H"},
    };
    for (const Case& c : cases) {
        Aces(c.aces);
        EXPECT_EQ(LayOff(c.melds, c.card), c.after) << c.aces << " " << c.melds << " + " << c.card;
    }
}

TEST_F(Board, ValidLayoffNamesEveryMeldItFits) {
    board->AddMeld("5H,6H,7H", NORTH);
    board->AddMeld("8S,8C,8D", NORTH);
    std::string onto;
    EXPECT_TRUE(board->IsValidLayoff(TextToCard("8H"), onto));
    // Every fitting meld is listed, in the order the melds were added.
    EXPECT_EQ(onto, "5H,6H,7H;8S,8C,8D");
    // A value that is not a card (-2) is refused and leaves onto empty. An empty table refuses any
    // card.
    EXPECT_FALSE(board->IsValidLayoff(-2, onto));
    EXPECT_EQ(onto, "");
    board->ClearMelds();
    EXPECT_FALSE(board->IsValidLayoff(TextToCard("8H"), onto));
}

// The table is read apart once for many questions; each question must see the
// table as it is now, after a layoff or new melds.
TEST_F(Board, LayoffCheckSeesTheTableAfterEachChange) {
    board->AddMeld("5H,6H,7H", NORTH);
    std::string onto;
    EXPECT_FALSE(board->IsValidLayoff(TextToCard("9H"), onto));
    ASSERT_TRUE(board->IsValidLayoff(TextToCard("8H"), onto));
    // 9H was refused above; after 8H extends the run, the same question must succeed against the
    // longer meld.
    board->AddLayoff(TextToCard("8H"), onto, SOUTH);
    EXPECT_TRUE(board->IsValidLayoff(TextToCard("9H"), onto));
    EXPECT_EQ(onto, "5H,6H,7H,8H");
    board->ClearMelds();
    board->AddMeld("AS,2S,3S", NORTH);
    // Switching the aces rule alone changes the answer, so it must be read at question time rather
    // than when the table is first read.
    Aces('Y');
    EXPECT_FALSE(board->IsValidLayoff(TextToCard("4S"), onto));   // no run with aces high only
    Aces('N');
    EXPECT_TRUE(board->IsValidLayoff(TextToCard("4S"), onto));
    EXPECT_EQ(onto, "AS,2S,3S");
}

TEST_F(Board, DefendersLayOffUntilNothingFits) {
    // North keeps KD as deadwood so the hand is a knock, not gin; with no deadwood the board
    // allows no layoffs (see NobodyLaysOffAgainstGin).
    Give(NORTH, "KD");
    Game().Hand->CalcMelds(NORTH, false);
    Game().Hand->SetMeldString("5H,6H,7H;QC,QD,QS", NORTH);
    Give(SOUTH, "9H 8H 2C QH 4H");
    board->GinDoLayoffs(NORTH, ComputerLayoff);
    // One card a round, the highest points first; 9H fits only once 8H has gone.
    EXPECT_EQ(board->GetLayoffs(SOUTH), "QH,8H,9H,4H");
    // 2C fits neither meld, so it is the only card South keeps.
    EXPECT_EQ(Game().Hand->GetCardsString(SOUTH), "2C,");
    EXPECT_EQ(board->GetLayoffs(NORTH), "");
    EXPECT_EQ(board->GetAllMelds(), "");   // cleared for the scoring to come
    // South's own meld string also records the layoffs in the order they were made.
    EXPECT_NE(Game().Hand->GetMeldString(SOUTH).find("QH,8H,9H,4H"), std::string::npos);
}

// The board asks each defender, never the knocker, and lays off only a card the
// seat holds, whoever makes the choice.
TEST_F(Board, EachDefenderLaysOffWhatItsChoiceNames) {
    struct Case {
        const char* named;     // the choice's answer for South, once
        const char* layoffs;   // South's layoffs afterwards
        const char* left;      // South's cards afterwards
    };
    // The answer is a card and then a meld, separated by ';'. An answer missing either part, or
    // naming a card South does not hold, changes nothing.
    const Case cases[] = {
        {"8H;5H,6H,7H", "8H", "2C,"},
        {"9S;5H,6H,7H", "", "2C,8H,"},   // not South's card: nothing happens
        {"8H", "", "2C,8H,"},            // no meld named
        {"", "", "2C,8H,"},
    };
    for (const Case& c : cases) {
        // Hands are reset for each case because one fixture serves the whole loop.
        Game().Hand->ClearCards();
        Give(NORTH, "KD");
        Game().Hand->CalcMelds(NORTH, false);
        Game().Hand->SetMeldString("5H,6H,7H", NORTH);
        Give(SOUTH, "8H 2C");
        std::vector<int> asked;
        // Only South's first question gets the case's answer; later questions get an empty string,
        // so the answer cannot be applied twice.
        board->GinDoLayoffs(NORTH, [&](int seat) {
            asked.push_back(seat);
            return seat == SOUTH && asked.size() == 1 ? std::string(c.named) : std::string();
        });
        EXPECT_EQ(board->GetLayoffs(SOUTH), c.layoffs) << c.named;
        EXPECT_EQ(Game().Hand->GetCardsString(SOUTH), c.left) << c.named;
        EXPECT_EQ(std::count(asked.begin(), asked.end(), NORTH), 0) << c.named;
        EXPECT_GE(std::count(asked.begin(), asked.end(), SOUTH), 1) << c.named;
    }
}

TEST_F(Board, NobodyLaysOffAgainstGin) {
    Give(SOUTH, "8H");
    Game().Hand->CalcMelds(NORTH, false);   // North holds nothing: no deadwood
    Game().Hand->SetMeldString("5H,6H,7H", NORTH);
    board->GinDoLayoffs(NORTH, ComputerLayoff);
    // Against gin every seat's layoffs read "0" rather than empty, and South keeps 8H even though
    // it would fit the run.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(board->GetLayoffs(s), "0");
    EXPECT_EQ(Game().Hand->CountCards(SOUTH), 1);
}

TEST_F(Board, SortMeldCardsPutsALowAceFirst) {
    Aces('B');
    // With aces both ways an ace sorts below 2 after a 2 and above K after a K. Sets come out in
    // the order D, C, S shown here.
    EXPECT_EQ(board->SortMeldCards("2H,3H,AH"), "AH,2H,3H");
    EXPECT_EQ(board->SortMeldCards("AH,KH,QH"), "QH,KH,AH");
    Aces('N');
    EXPECT_EQ(board->SortMeldCards("3H,AH,2H"), "AH,2H,3H");
    EXPECT_EQ(board->SortMeldCards("7S,7C,7D"), "7D,7C,7S");
}

struct History : Board {
    // Plays turn t: the seat draws (or takes) a card and discards.
    void Turn(int t, int seat, const char* how, const char* drawn, const char* thrown) {
        // SetTurn only moves forward, so within a test turns must be played in increasing order;
        // asking for an earlier turn leaves the counter where it is.
        SetTurn(t);
        board->AddPlayToHistory(seat, drawn, how);
        board->AddPlayToHistory(seat, thrown, "Discard");
    }
    void SetTurn(int t) {
        while (Game().Eng->GetRummyTurn() < t) Game().Eng->AdvanceTurn();
    }
};

TEST_F(History, LinesAndLookups) {
    board->ClearPlayHistory(0);
    board->AddPlayToHistory(NORTH, "", "Pass");
    board->AddPlayToHistory(SOUTH, "", "Pass");
    Turn(1, NORTH, "Draw", "5H", "9C");
    Turn(2, SOUTH, "Pkup", "9C", "KD");
    SetTurn(3);
    board->AddPlayToHistory(NORTH, "KD", "Pkup");
    board->AddPlayToHistory(NORTH, "2S", "Knock");
    board->AddPlayToHistory(NORTH, "2S", "Bogus");   // not an entry
    // Each turn is one line: a two-digit turn number, the seat, then each action with its card,
    // ending in "(DW: 0)". Lines are separated by "\r\n" with none after the last, hence the one
    // added below. Pass lines have a single space before the "(DW" part, play lines two, and the
    // unknown action "Bogus" adds nothing.
    const std::string expected =
        "00 North Pass (DW: 0)\r\n00 South Pass (DW: 0)\r\n01 North Draw 5H Discard 9C  (DW: 0)\r\n"
        "02 South Pkup 9C Discard KD  (DW: 0)\r\n03 North Pkup KD Knock 2S  (DW: 0)\r\n";
    EXPECT_EQ(board->GetPlayHistory() + "\r\n", expected);
    EXPECT_EQ(board->GetPlayFromHistory(1, NORTH, "Draw"), "5H");
    EXPECT_EQ(board->GetPlayFromHistory(1, NORTH, "Discard"), "9C");
    // A pass returns the word "Pass". Asking for an action the seat did not take that turn, or for
    // a seat that did not play, returns an empty string.
    EXPECT_EQ(board->GetPlayFromHistory(0, SOUTH, "Pass"), "Pass");
    EXPECT_EQ(board->GetPlayFromHistory(2, SOUTH, "Draw"), "");
    EXPECT_EQ(board->GetPlayFromHistory(2, NORTH, "Pkup"), "");
    EXPECT_EQ(board->GetPlayFromHistory(3, NORTH, "Knock"), "2S");
    EXPECT_EQ(board->GetPlayerForTurn(2), SOUTH);
    // A turn with no history line gives -2.
    EXPECT_EQ(board->GetPlayerForTurn(9), -2);
}

TEST_F(History, TurnsFromTenAreWrittenPlainly) {
    board->ClearPlayHistory(0);
    // Odd turns go to North and even turns to South; turns below 10 are zero-padded, so turn 9 is
    // written "09".
    for (int t = 8; t <= 13; ++t) Turn(t, t % 2 ? NORTH : SOUTH, "Draw", "5H", "6H");
    EXPECT_NE(board->GetPlayHistory().find("09 North Draw"), std::string::npos);
    EXPECT_NE(board->GetPlayHistory().find("\r\n12 South Draw"), std::string::npos);
    board->ClearPlayHistory(12);   // cut at the first line of turn 13
    std::string h = board->GetPlayHistory();
    EXPECT_NE(h.find("12 South"), std::string::npos);
    EXPECT_EQ(h.find("13 North"), std::string::npos);
    board->ClearPlayHistory(40);   // no such turn: nothing happens
    EXPECT_EQ(board->GetPlayHistory(), h);
}

TEST_F(History, TakeBackEndsBeforeTheLocalPlayersLastTurn) {
    board->ClearPlayHistory(0);
    Turn(1, NORTH, "Draw", "5H", "9C");
    Turn(2, SOUTH, "Draw", "2C", "3C");
    Turn(3, NORTH, "Draw", "4C", "5C");
    board->UndoPlayFromHistory();
    // Undo removes North's turn 3 and South's turn 2, leaving only turn 1.
    EXPECT_EQ(board->GetPlayHistory(), "01 North Draw 5H Discard 9C  (DW: 0)");
    EXPECT_EQ(g.host->statusTexts.back(), "Undoing last play...");
}

TEST_F(History, FirstDiscardOfAHandDealtToThePlayer) {
    board->ClearPlayHistory(0);
    Game().Scorecard->m_flgDealLastToPlayer = true;
    board->AddPlayToHistory(SOUTH, "QS", "Discard");
    // With this flag set, a discard made without any draw is written as a turn-00 line that holds
    // only the discard.
    EXPECT_EQ(board->GetPlayHistory(), "00 South Discard QS (DW: 0)");
}

TEST_F(History, LoadedHistoryUsesTheShortPickupWord) {
    board->NewHistory("05 West Pickup 7H Discard 2C  (DW: 9)\r\n");
    // A loaded history spells the action "Pickup", yet it is found under the short key "Pkup".
    EXPECT_EQ(board->GetPlayFromHistory(5, WEST, "Pkup"), "7H");
}

TEST_F(History, LastPlayWindowContent) {
    board->ClearPlayHistory(0);
    Turn(1, NORTH, "Pkup", "9C", "KD");
    SetTurn(2);
    Game().Indicator->SetPosition(SOUTH);
    // With the turn at 2 and the indicator on South, the window describes North's turn 1; the
    // picked-up 9C is labelled as coming from the discard pile.
    LastPlayInfo info = board->DrawLastPlay();
    EXPECT_EQ(info.heading, "Last Play (1)");
    EXPECT_EQ(info.playedBy, "Played by North");
    EXPECT_TRUE(info.hasPlay);
    EXPECT_EQ(info.drawnCard, TextToCard("9C"));
    EXPECT_EQ(info.drawnLabel, "Discard pile");
    EXPECT_EQ(info.discardCard, TextToCard("KD"));
}

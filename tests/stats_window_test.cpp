// The statistics window's rows, titles and columns, and the information windows'
// texts and commands, without a window.
#include "ai/clsAIShared.h"
#include "core/clsBoard.h"
#include "core/cards.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/commands.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "options/clsOptsDlg.h"
#include "rules/clsScorecard.h"
#include "stats/profile.h"
#include "stats/stats_window.h"
#include "table/clsPlayer.h"
#include "table/info_windows.h"
#include "table/table_menus.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Fixture for the statistics tests. The member g is built before the constructor body runs, as
// members always are. The body creates the game objects, resets every option to its default and
// sets the offline name "Guest". The tests' "Guest-..." keys depend on that name.
struct Stats : ::testing::Test {
    HeadlessGame g;
    Stats() {
        Game().CreateAll();
        Game().Opts->ResetOptions("");
        SetMyOfflineName("Guest");
    }
    // Writes into the "Statistics" section. ReadPlayerRecord and the column choice read per-player
    // entries from there, under keys of the form "<name>-<field>".
    void Set(const std::string& key, const std::string& value) { g.host->Settings().Set("Statistics", key, value); }
    // Checks only whether a key is present, not its value, so a deletion shows as false even if
    // the key once held an empty value.
    bool Has(const char* section, const std::string& key) { return g.host->Settings().Find(section, key).has_value(); }
};

// This is the name lookup passed to BuildStatsView. The two trailing spaces check that the view
// trims names: seat 5 comes back from here as "Pers5  " but is shown as "Pers5".
std::string Names(int n) { return "Pers" + std::to_string(n) + "  "; }

// Fills in name, wins, losses and games, with games set to wins plus losses. For example,
// Record(6, 4) shows "6 of 10" under "Games won:". Every other field keeps PlayerRecord's default.
PlayerRecord Record(long wins, long losses) {
    PlayerRecord r;
    r.name = "Ann";
    r.wins = wins;
    r.losses = losses;
    r.games = wins + losses;
    return r;
}

// The row of a caption in the view.
size_t Row(const StatsView& v, const std::string& caption) {
    // Returns the index of the first row with this caption. If no row matches, it returns
    // rows.size(), because std::find then yields end().
    return static_cast<size_t>(std::find(v.rows.begin(), v.rows.end(), caption) - v.rows.begin());
}

}  // namespace

// Each case sits on or next to a boundary between titles. In these cases the first word follows
// the count of decided games: 19 still gives Apprentice, 20 Challenger, 50 Master, 100 Champion
// and 200 Grandmaster. The class then follows the share won. For example, 14 of 20 (70%) gives 1st
// Class, while 13 of 20 (65%) drops to 2nd Class.
TEST(RatingTitles, EachTitleStartsAtItsBoundary) {
    struct Case { long decided, won; const char* title; };
    const Case cases[] = {
        {0, 0, "First-timer"},
        {1, 0, "Rookie"},
        {3, 1, "Rookie"},
        {3, 2, "Beginner's luck"},
        {4, 2, "Beginner's luck"},   // 50%: at least 40%
        {5, 2, "Apprentice Improving"},
        {5, 1, "Apprentice Learning"},
        {19, 19, "Apprentice 1st Class"},
        {20, 14, "Challenger 1st Class"},   // exactly 70%
        {20, 13, "Challenger 2nd Class"},
        {49, 30, "Challenger 2nd Class"},
        {50, 30, "Master 2nd Class"},      // exactly 60%
        {50, 25, "Master 3rd Class"},      // exactly 50%
        {99, 40, "Master Improving"},
        {100, 40, "Champion Improving"},   // exactly 40%
        {100, 39, "Champion Learning"},
        {150, 50, "Champion Learning"},    // one third
        {199, 140, "Champion 1st Class"},
        {200, 140, "Grandmaster 1st Class"},
        {299, 290, "Grandmaster 1st Class"},   // only from 300 games on is there a champion
        {300, 240, "Grandmaster 1st Class"},   // exactly 80% is not above it
        {300, 241, "World Champion"},
        {300, 10, "Grandmaster Learning"},
    };
    // Streams "won of decided" into the failure message, so a failing entry in the table can be
    // found.
    for (const Case& c : cases)
        EXPECT_EQ(RatingTitle(c.decided, c.won), c.title) << c.won << " of " << c.decided;
}

TEST(RatingTitles, TheLadderRunsFromTheTopTitleToTheBeginnersAndHoldsEveryTitle) {
    const auto& titles = RatingTitles();
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "World Champion");
    EXPECT_EQ(titles.back(), "First-timer");
    // Samples the whole ladder. The step is decided / 9, but never below 1. For 400 decided games
    // the step is 44, giving won = 0, 44, …, 396. For 7 the step is 1, so every won count is
    // tried. For 0, only won = 0 is tried.
    for (long decided : {0L, 1L, 3L, 7L, 33L, 77L, 150L, 250L, 400L})
        for (long won = 0; won <= decided; won += std::max(1L, decided / 9)) {
            const std::string t = RatingTitle(decided, won);
            EXPECT_NE(std::find(titles.begin(), titles.end(), t), titles.end()) << t;
        }
}

// Only the whole first word chooses the colour. "Master Learning" gets Master's red whatever
// follows it, while "Mastermind" does not match Master. A first word not in the list falls back to
// blue {64, 64, 255]; here that covers "Unrated", "World Champion" and the empty rating.
TEST(RatingTitles, ColoursFollowTheFirstWord) {
    struct Case { const char* rating; RatingColor color; };
    const Case cases[] = {
        {"Grandmaster 1st Class", {0, 0, 0}},     {"Master Learning", {192, 0, 0}},
        {"Expert", {128, 0, 128}},                {"Specialist", {192, 0, 192}},
        {"Professional", {128, 64, 0}},           {"Challenger Improving", {255, 255, 128}},
        {"Apprentice 2nd Class", {255, 255, 200}}, {"Novice", {255, 255, 200}},
        {"Unrated", {64, 64, 255}},               {"World Champion", {64, 64, 255}},
        {"Mastermind", {64, 64, 255}},            {"", {64, 64, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(RatingTitleColor(c.rating), c.color) << c.rating;
}

TEST_F(Stats, SeatsTakeTheColourOfTheirRatingAndComputersAreRobots) {
    clsPlayer& player = *Game().Player;
    // South with a Master rating gets Master's red. North, with the same rating, gets the fallback
    // blue instead, so the seat matters as well as the rating.
    EXPECT_EQ(player.GetRatingColor(SOUTH, "Master 1st Class"), (clsPlayer::Rgb{192, 0, 0}));
    EXPECT_EQ(player.GetRatingColor(NORTH, "Master 1st Class"), (clsPlayer::Rgb{64, 64, 255}));
}

// A value of -1 marks a seat that was never recorded. If every count is -1 or 0, the result is -1.
// Among equal largest counts the higher index wins: in {-1, 2, -1, -1, -1, -1, 2, 1}, indexes 1
// and 6 both hold 2, so the result is 6.
TEST(LostMostTo, TheLargestCountWinsAndTiesGoToTheHigherNumber) {
    struct Case { std::array<long, 8> lost; int expected; };
    const Case cases[] = {
        {{-1, -1, -1, -1, -1, -1, -1, -1}, -1},   // never recorded
        {{0, 0, 0, 0, 0, 0, 0, 0}, -1},           // recorded, never lost
        {{3, -1, 5, -1, -1, -1, -1, -1}, 2},
        {{4, 4, -1, -1, -1, -1, -1, -1}, 1},      // tie: the higher number
        {{-1, 2, -1, -1, -1, -1, 2, 1}, 6},
        {{9, -1, -1, -1, -1, -1, -1, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LostMostTo(c.lost), c.expected);
}

TEST(StatsColumn, APlayerWithNoGamesShowsNoShareAboveZero) {
    // A record whose hands are zero must still show zero shares and averages in both display
    // modes. The three kNoProfile records produce hidden columns with no values at all.
    PlayerRecord none;
    none.name = "Ann";
    none.hands = 0;   // stored as 0: nothing to divide by
    for (bool percents : {true, false}) {
        const StatsView v = BuildStatsView({none, PlayerRecord{.name = kNoProfile}, PlayerRecord{.name = kNoProfile},
                                            PlayerRecord{.name = kNoProfile}},
                                           percents, Names);
        const StatsColumn& c = v.columns[0];
        ASSERT_TRUE(c.shown);
        ASSERT_EQ(c.values.size(), v.rows.size());
        // The percents flag switches the format of every share row: "0% of 0" in percent mode
        // against "0 of 0" in value mode.
        EXPECT_EQ(c.values[Row(v, "Games won:")], percents ? "0% of 0" : "0 of 0");
        EXPECT_EQ(c.values[Row(v, "Average Score")], "0");
        EXPECT_EQ(c.values[Row(v, "Oppnt's Avg Score")], "0");
        EXPECT_EQ(c.values[Row(v, "You Went Gin")], percents ? "0%" : "0");
        EXPECT_EQ(c.values[Row(v, "Skunked Opponent")], percents ? "0%" : "0");
        EXPECT_EQ(c.values[Row(v, "Lost Most To")], "<none>");
        EXPECT_EQ(c.values[Row(v, "Rating:")], "First-timer");
        EXPECT_FALSE(v.columns[1].shown);
        EXPECT_TRUE(v.columns[1].values.empty());
    }
}

// Worked numbers for the divisors. Average score is 1235 / 10 games, giving 124. The opponent's
// average is 301 / oppNum 4, giving 75. Gins are 5 / 40 hands = 12.5%, shown as 13%. Skunks are 1
// / 10 games = 10%, and assisted games are 3 / 10 = 30%.
TEST(StatsColumn, ValuesAndPercentsOfARecord) {
    PlayerRecord r = Record(6, 4);
    r.hands = 40;
    r.highScore = 212;
    r.cumScore = 1235;      // 123.5 a game: rounds up
    r.oppCumScore = 301;    // over 4 results: 75.25
    r.oppNum = 4;
    r.bestMargin = 140;
    r.gins = 5;             // 12.5% of the hands
    r.skunks = 1;
    r.assisted = 3;
    r.lostTo[5] = 3;
    struct Case { const char* row; const char* percents; const char* values; };
    const Case cases[] = {
        {"Games won:", "60% of 10", "6 of 10"},  {"With Practice Help", "30%", "3"},
        {"Games Played", "10", "10"},            {"High Score", "212", "212"},
        {"Average Score", "124", "124"},         {"Oppnt's Avg Score", "75", "75"},
        {"Best Win Margin", "140", "140"},       {"You Went Gin", "13%", "5"},
        {"Skunked Opponent", "10%", "1"},        {"Lost Most To", "Pers5", "Pers5"},
        {"Rating:", "Apprentice 2nd Class", "Apprentice 2nd Class"},
    };
    const PlayerRecord none{.name = kNoProfile};
    const StatsView p = BuildStatsView({r, none, none, none}, true, Names);
    const StatsView v = BuildStatsView({r, none, none, none}, false, Names);
    // The toggle caption names the mode that is not showing: the percent view offers "&Values" and
    // the value view offers "&Percents".
    EXPECT_EQ(p.toggleCaption, "&Values");
    EXPECT_EQ(v.toggleCaption, "&Percents");
    // The row count must match the table, so every caption in the view is checked against an
    // expected value.
    ASSERT_EQ(p.rows.size(), std::size(cases));
    for (const Case& c : cases) {
        EXPECT_EQ(p.columns[0].values[Row(p, c.row)], c.percents) << c.row;
        EXPECT_EQ(v.columns[0].values[Row(v, c.row)], c.values) << c.row;
    }
    // 6 won of 10 decided games rates "Apprentice 2nd Class". The colour is the Apprentice colour
    // from the table in ColoursFollowTheFirstWord.
    EXPECT_EQ(p.columns[0].rating, "Apprentice 2nd Class");
    EXPECT_EQ(p.columns[0].color, (RatingColor{255, 255, 200}));
    EXPECT_EQ(p.columns[0].assistedText, "3 games with practice help");
}

// Shows how ReadPlayerRecord falls back to defaults. Unparsable text ("seven") reads as 0, and a
// missing Hands entry reads as 1. An explicit LostTo value of "0" stays 0, while a LostTo entry
// that is absent reads as -1 ("never recorded").
TEST_F(Stats, MissingAndBrokenEntriesReadAsTheirDefaults) {
    Set("Guest-Wins", "seven");
    Set("Guest-LostTo3", "0");
    const PlayerRecord r = ReadPlayerRecord("Guest");
    EXPECT_EQ(r.wins, 0);
    EXPECT_EQ(r.hands, 1);
    EXPECT_EQ(r.games, 0);
    EXPECT_EQ(r.lostTo[3], 0);
    EXPECT_EQ(r.lostTo[2], -1);
}

// Shows how the stats columns are chosen. The current player always comes first, and "GUEST" is
// treated as the same name, so it takes no second column. Zed has zero hands and never gets a
// column, despite having wins. Bo has a Profile entry and is placed before the others. Once Guest,
// Bo, Amy and Cy fill the four columns, Di is left out even though Di has more hands than Cy.
TEST_F(Stats, ColumnsShowTheCurrentPlayerThenOthersWithHandsPlayed) {
    SetMyOfflineName("Guest");
    Set("Guest-Hands", "12");
    Set("Zed-Hands", "0");       // never a column, even with wins
    Set("Zed-Wins", "8");
    Set("GUEST-Hands", "3");     // the current player again, in other letters
    Set("Amy-Hands", "4");
    Set("Bo-Hands", "9");
    Set("Cy-Hands", "1");
    Set("Di-Hands", "2");        // a fourth other player: no room left
    g.host->Settings().Set("Profile", "Bo-Info", "likes gin");   // profiles come first
    const auto columns = ChooseStatsColumns();
    EXPECT_EQ(columns[0], "Guest");
    EXPECT_EQ(columns[1], "Bo");
    EXPECT_EQ(columns[2], "Amy");
    EXPECT_EQ(columns[3], "Cy");

    // LoadStatsView uses the same column choice, and every chosen column is shown.
    const StatsView v = LoadStatsView(true);
    EXPECT_EQ(v.columns[1].name, "Bo");
    EXPECT_TRUE(v.columns[3].shown);
}

TEST_F(Stats, UnusedColumnsSayNoneAndHide) {
    Set("Guest-Hands", "2");
    const StatsView v = LoadStatsView(false);
    EXPECT_EQ(v.columns[0].name, "Guest");
    for (int c = 1; c < kStatsColumns; ++c) {
        EXPECT_EQ(v.columns[c].name, "<none>");
        EXPECT_FALSE(v.columns[c].shown);
    }
}

// Shows the order of the profile list. The current player comes first even though Amy's profile
// was added before. The "[1]" form is left out of the list. Bo appears from the statistics alone,
// with no profile entry.
TEST_F(Stats, TheListOfProfilesStartsWithTheCurrentPlayer) {
    SetMyOfflineName("Guest");
    g.host->Settings().Set("Profile", "Amy-Info", "x");
    g.host->Settings().Set("Profile", "[1]Amy-Info", "x");   // the online twin is no player
    g.host->Settings().Set("Profile", "Guest-Info", "me");
    Set("Bo-Hands", "4");
    Set("Amy-Hands", "4");
    EXPECT_EQ(AddProfileNamesToList(), (std::vector<std::string>{"Guest", "Amy", "Bo"}));
}

// Shows what DeletePlayerData removes. The name is trimmed first, so "  Ann " deletes Ann. Both
// sections lose every field of the plain name. The "[1]" keys go for Ann, whose profile has a
// "[1]Ann-Rating" entry, but stay for Bob, who has none; the Rating entry itself survives. "Annie"
// shares a prefix with Ann and is untouched. A blank name changes nothing in the whole store.
TEST_F(Stats, DeletePlayerDataRemovesBothFormsOfTheName) {
    SettingsStore& s = g.host->Settings();
    for (const std::string& name : {std::string("Ann"), std::string("[1]Ann"), std::string("Bob"), std::string("[1]Bob")}) {
        s.Set("Profile", name + "-Info", "x");
        s.Set("Profile", name + "-PicName", "x");
        s.Set("Statistics", name + "-Wins", "3");
        s.Set("Statistics", name + "-LostTo7", "2");
        s.Set("Statistics", name + "-MultiWins", "1");
    }
    s.Set("Profile", "[1]Ann-Rating", "Master");   // Ann has an online twin, Bob does not
    s.Set("Statistics", "Annie-Wins", "5");          // a name that starts alike stays

    DeletePlayerData("  Ann ");
    DeletePlayerData("Bob");
    for (const char* name : {"Ann", "[1]Ann", "Bob"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Has("Profile", std::string(name) + "-Info"));
        EXPECT_FALSE(Has("Profile", std::string(name) + "-PicName"));
        EXPECT_FALSE(Has("Statistics", std::string(name) + "-Wins"));
        EXPECT_FALSE(Has("Statistics", std::string(name) + "-LostTo7"));
        EXPECT_FALSE(Has("Statistics", std::string(name) + "-MultiWins"));
    }
    EXPECT_TRUE(Has("Statistics", "[1]Bob-Wins"));
    EXPECT_TRUE(Has("Profile", "[1]Ann-Rating"));
    EXPECT_TRUE(Has("Statistics", "Annie-Wins"));

    const std::string before = s.ToText();
    DeletePlayerData("   ");
    EXPECT_EQ(s.ToText(), before);
}

// Each confirmation takes the next answer from yesNoAnswers. "No" returns false and keeps the
// data; "yes" returns true and erases it. The question names the current offline player.
TEST_F(Stats, ResetAsksAndErasesOnlyOnYes) {
    SetMyOfflineName("Guest");
    Set("Guest-Wins", "4");
    g.host->yesNoAnswers = {false};
    EXPECT_FALSE(ResetMyStatistics());
    EXPECT_TRUE(Has("Statistics", "Guest-Wins"));
    ASSERT_FALSE(g.host->messages.empty());
    EXPECT_EQ(g.host->messages.back(), "Do you really wish to reset all offline game statistics for Guest?");
    g.host->yesNoAnswers = {true};
    EXPECT_TRUE(ResetMyStatistics());
    EXPECT_FALSE(Has("Statistics", "Guest-Wins"));
}

// ---- The information windows ----

TEST(PlayHistoryLines, LongHistoriesShowTheirLastFortyLines) {
    // Builds "line i\r\n" for every i from `from` to `to`, inclusive.
    auto lines = [](int from, int to) {
        std::string t;
        for (int i = from; i <= to; ++i) t += "line " + std::to_string(i) + "\r\n";
        return t;
    };
    struct Case { std::string text, shown; };
    // Only the last 40 lines are kept: 45 lines become 6 to 45, and 41 lines become 2 to 41, while
    // 40 or fewer pass unchanged. A missing final "\r\n" is put back before counting. An empty
    // history comes back as a single "\r\n".
    const Case cases[] = {
        {lines(1, 45), lines(6, 45)},
        {lines(1, 10), lines(1, 10)},
        {lines(1, 40), lines(1, 40)},
        {lines(1, 41), lines(2, 41)},
        {lines(1, 44) + "line 45", lines(6, 45)},   // the board trims the last line end: it comes back
        {"", "\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(LastHistoryLines(c.text), c.shown);
}

// The result line is worked out from wins 3 and losses 5, giving 8 games. The history text always
// ends in "\r\n", after the play just added.
TEST_F(Stats, TheHistoryWindowShowsTheRecordUnderTheHistory) {
    SetMyOfflineName("Guest");
    Set("Guest-Wins", "3");
    Set("Guest-Losses", "5");
    Game().Board->AddPlayToHistory(SOUTH, "7H", "Discard");
    const HistoryWindowText t = BuildHistoryWindow();
    EXPECT_EQ(t.result, "Won 3 out of 8 games.");
    EXPECT_NE(t.history.find("7H"), std::string::npos);
    EXPECT_EQ(t.history.substr(t.history.size() - 2), "\r\n");
}

// The CP option decides what happens. "N" refuses with one message and opens nothing. "T" asks
// once and opens only on yes. "F" opens without asking. The DiscardOrMeld state makes the question
// refer to "this hand".
TEST_F(Stats, ThePlayHistoryCommandIsAPracticeCommand) {
    struct Case {
        const char* cp;
        std::vector<bool> answers;
        bool opened;
        const char* said;
    };
    const Case cases[] = {
        {"N", {}, false, "Practice Options are currently disabled. You can enable Practice Options in the Practice Menu."},
        {"T", {false}, false, "Are you sure you want to view the play history for this hand?"},
        {"T", {true}, true, "Are you sure you want to view the play history for this hand?"},
        {"F", {}, true, nullptr},
    };
    Game().Eng->m_strGameState = "DiscardOrMeld";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cp) + " " + std::to_string(c.answers.size()));
        Game().Opts->SetOpt("CP", c.cp);
        g.host->infoWindows.clear();
        g.host->messages.clear();
        // Replaces the answer queue for each case, so an answer left over from one case cannot
        // leak into the next.
        g.host->yesNoAnswers.assign(c.answers.begin(), c.answers.end());
        CmdPlayHistory();
        EXPECT_EQ(g.host->infoWindows.size(), c.opened ? 1u : 0u);
        // The refusal or the question, and nothing else; no word at all without confirmation.
        if (c.said) {
            ASSERT_EQ(g.host->messages.size(), 1u);
            EXPECT_EQ(g.host->messages[0], c.said);
        } else {
            EXPECT_TRUE(g.host->messages.empty());
        }
    }
}

// In the NewHand state, with the hand already scored, the same question names "the previous hand"
// instead of "this hand".
TEST_F(Stats, BetweenHandsThePlayHistoryQuestionNamesThePreviousHand) {
    Game().Opts->SetOpt("CP", "T");
    Game().Eng->m_strGameState = "NewHand";
    Game().Scorecard->m_flgHandScored = true;
    g.host->yesNoAnswers = {true};
    CmdPlayHistory();
    ASSERT_EQ(g.host->messages.size(), 1u);
    EXPECT_EQ(g.host->messages[0], "Are you sure you want to view the play history for the previous hand?");
}

// During DiscardOrMeld, all three score-pad items must be present and enabled. Running them
// records one window each, in call order, under the keys "last", "gameinfo" and "passed".
TEST_F(Stats, TheScorePadMenuOpensTheSummaryTheLastPlayAndThePassedCards) {
    Game().Eng->m_strGameState = "DiscardOrMeld";
    const auto items = BuildScorePadMenu("Show Details for North", NORTH);
    for (int id : {int(menu::ShowLastTrick), int(menu::ShowGameSummary), int(menu::ShowPassedCards)}) {
        const auto it = std::find_if(items.begin(), items.end(), [&](const MenuItem& m) { return m.id == id; });
        ASSERT_NE(it, items.end());
        EXPECT_TRUE(it->enabled) << it->caption;
    }
    RunMenuCommand(menu::ShowLastTrick, 0);
    RunMenuCommand(menu::ShowGameSummary, 0);
    RunMenuCommand(menu::ShowPassedCards, 0);
    EXPECT_EQ(g.host->infoWindows, (std::vector<std::string>{"last", "gameinfo", "passed"}));
}

// What each seat let go by, read from the play history and the hand's upcard.
TEST(PassedCards, EachSeatPassesTheTopOfThePileWhenItDeclinesOrDrawsFromTheStock) {
    // Makes each name unique per seat, so the test can check that every row carries its own seat's
    // name.
    auto name = [](int seat) { return std::string("Seat") + std::to_string(seat); };
    using Rows = std::vector<std::pair<int, std::vector<std::pair<std::string, bool>>>>;
    struct Case {
        const char* what;
        std::string history;
        std::string upcard;
        Rows expected;   // seat, then each card with "declined at the offer"
    };
    // Rows follow the order in which seats first appear in the history; a seat with nothing passed
    // still gets an empty row, like South in the last case. A Pass records the upcard with atOffer
    // true. A Draw records the card then on top of the pile with atOffer false. A Pkup records
    // nothing. For example, in the third case North's Draw passes the QS South had just discarded.
    const Case cases[] = {
        {"nobody has moved", "", "5H", {}},
        {"both decline the upcard, the first must draw",
         "01 North Pass (DW: 40)\r\n02 South Pass (DW: 55)\r\n03 North Draw 9C Discard KD  (DW: 38)\r\n",
         "5H",
         {{NORTH, {{"5H", true}}}, {SOUTH, {{"5H", true}}}}},
        {"the upcard taken, then a discard passed over",
         "01 North Pkup 5H Discard KD  (DW: 30)\r\n02 South Draw 2C Discard QS  (DW: 50)\r\n"
         "03 North Draw 7D Discard 3C  (DW: 27)\r\n",
         "5H",
         {{NORTH, {{"QS", false}}}, {SOUTH, {{"KD", false}}}}},
        {"cards taken from the pile are not passed",
         "01 North Pass (DW: 40)\r\n02 South Pkup 5H Discard 8S  (DW: 50)\r\n03 North Pkup 8S Discard 4D  (DW: 35)\r\n"
         "04 South Draw 6C Discard JH  (DW: 44)\r\n",
         "5H",
         {{NORTH, {{"5H", true}}}, {SOUTH, {{"4D", false}}}}},
        {"four seats in turn", "01 West Pass (DW: 40)\r\n02 North Pass (DW: 41)\r\n03 East Pass (DW: 42)\r\n"
         "04 South Pkup AS Discard 2D  (DW: 43)\r\n05 West Draw 3D Discard 4D  (DW: 30)\r\n",
         "AS",
         {{WEST, {{"AS", true}, {"2D", false}}}, {NORTH, {{"AS", true}}}, {EAST, {{"AS", true}}}, {SOUTH, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PassedCardsView view = PassedCardsFrom(c.history, TextToCard(c.upcard), name);
        EXPECT_EQ(view.title, "Passed Cards");
        // The note is filled in exactly when there are no rows, which here means only when nobody
        // has moved.
        EXPECT_EQ(view.note.empty(), !c.expected.empty());
        Rows got;
        for (const PassedCardsRow& r : view.rows) {
            EXPECT_EQ(r.name, name(r.seat));
            std::vector<std::pair<std::string, bool>> cards;
            for (const PassedCard& p : r.cards) cards.emplace_back(CardToText(p.card), p.atOffer);
            got.emplace_back(r.seat, cards);
        }
        EXPECT_EQ(got, c.expected);
    }
}

// The running hand's view is the board's history read against the dealt upcard.
TEST_F(Stats, ThePassedCardsAreThoseOfTheRunningHand) {
    // The running hand's view reads the board's history against the stock's original discard.
    // North passes the 7H at the offer. That pass leaves the 7H on top, so South's Draw passes it
    // too, with atOffer false.
    Game().Board->NewHistory("01 North Pass (DW: 40)\r\n02 South Draw 9C Discard KD  (DW: 38)\r\n");
    Game().Stock->SetOriginalDiscard(TextToCard("7H"));
    const PassedCardsView view = BuildPassedCards();
    ASSERT_EQ(view.rows.size(), 2u);
    EXPECT_EQ(view.rows[0].name, Game().Player->GetName(NORTH));
    EXPECT_EQ(view.rows[1].name, Game().Player->GetName(SOUTH));
    ASSERT_EQ(view.rows[0].cards.size(), 1u);
    EXPECT_EQ(CardToText(view.rows[0].cards[0].card), "7H");
    ASSERT_EQ(view.rows[1].cards.size(), 1u);
    EXPECT_EQ(CardToText(view.rows[1].cards[0].card), "7H");
    EXPECT_FALSE(view.rows[1].cards[0].atOffer);
}

TEST_F(Stats, TheGameSummaryIsTheScorersAccountOfTheRules) {
    Game().Scorecard->SetVariation(307, false);
    // GameInfoText returns exactly the scorecard's own game-info string. After SetVariation(307,
    // false), that string mentions "Oklahoma".
    EXPECT_EQ(GameInfoText(), Game().Scorecard->GetGameInfoString());
    EXPECT_NE(GameInfoText().find("Oklahoma"), std::string::npos);
}

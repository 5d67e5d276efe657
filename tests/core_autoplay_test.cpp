#include "core/autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {
int RunAndCapture(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::ostringstream o, e;
    int rc = RunAutoplay(args, o, e);
    out = o.str();
    err = e.str();
    return rc;
}
}  // namespace

TEST(Autoplay, BadArgumentsAreRefused) {
    std::string out, err;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--autoplay"}, {"--autoplay", "x"}, {"--autoplay", "0"}, {"--autoplay", "3", "--players", "3"},
          {"--autoplay", "3", "--seed"}, {"--autoplay", "3", "--bogus"}, {"--autoplay", "3", "--deal", "6"},
          {"--autoplay", "3", "--players", "4", "--deal"}}) {
        EXPECT_EQ(RunAndCapture(args, out, err), 2) << args.back();
        EXPECT_FALSE(err.empty());
    }
}

TEST(Autoplay, SummaryAndRepeatability) {
    std::string out1, out2, err;
    ASSERT_EQ(RunAndCapture({"--autoplay", "5", "--seed", "42"}, out1, err), 0) << err;
    ASSERT_EQ(RunAndCapture({"--autoplay", "5", "--seed", "42"}, out2, err), 0) << err;
    // Same seed, same games (the timing in the summary aside).
    EXPECT_EQ(out1.substr(0, out1.find("{\"games\"")), out2.substr(0, out2.find("{\"games\"")));
    std::string last = out1.substr(out1.find("{\"games\""));
    for (const char* key : {"\"games\": 5", "\"hands\": ", "\"seconds\": ", "\"wins\": ", "\"gins\": ", "\"undercuts\": ",
                            "\"draws\": ", "\"ok\": true"})
        EXPECT_NE(last.find(key), std::string::npos) << key;
    EXPECT_EQ(std::count(out1.begin(), out1.end(), '\n'), 6);   // five games and the summary
}

// ---- Four players ----

// Four each for himself scores penalty points; over 100 a seat is out. South going out ends
// the game with the fewest points of the others winning, else South wins as the only one
// left. Every line must name the winner that way and say which of the two it was, and the
// wins in the summary are the winners the lines name.
TEST(Autoplay, FourPlayerLinesNameTheWinnerAndWhy) {
    std::string out, err;
    ASSERT_EQ(RunAndCapture({"--autoplay", "30", "--seed", "7", "--players", "4"}, out, err), 0) << err;
    const std::regex lineForm(
        R"(Game (\d+): (South|West|North|East) won (with the fewest points when South went over 100|as the only one not over 100): )"
        R"(South (-?\d+)( \(out\))?, West (-?\d+)( \(out\))?, North (-?\d+)( \(out\))?, East (-?\d+)( \(out\))? in (\d+) hands)");
    const std::array<std::string, 4> seats{"South", "West", "North", "East"};
    std::array<int, 4> wins{};
    std::istringstream lines(out);
    std::string line;
    int games = 0, southOut = 0, southAlone = 0;
    while (std::getline(lines, line) && line.rfind("Game ", 0) == 0) {
        SCOPED_TRACE(line);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, lineForm));
        EXPECT_EQ(std::stoi(m[1]), ++games);
        std::array<int, 4> score{};
        for (int s = 0; s < 4; ++s) {
            score[s] = std::stoi(m[4 + 2 * s]);
            EXPECT_EQ(m[5 + 2 * s].matched, score[s] > 100) << seats[s];
        }
        int winner = static_cast<int>(std::find(seats.begin(), seats.end(), m[2].str()) - seats.begin());
        ++wins[winner];
        if (score[0] > 100) {
            ++southOut;
            EXPECT_EQ(m[3].str(), "with the fewest points when South went over 100");
            int fewest = 1;
            for (int s : {2, 3})
                if (score[s] < score[fewest]) fewest = s;
            EXPECT_EQ(winner, fewest);
        } else {
            ++southAlone;
            EXPECT_EQ(m[3].str(), "as the only one not over 100");
            EXPECT_EQ(winner, 0);
            for (int s : {1, 2, 3}) EXPECT_GT(score[s], 100) << seats[s];
        }
    }
    EXPECT_EQ(games, 30);
    EXPECT_GT(southOut, 0);
    EXPECT_GT(southAlone, 0);
    std::string summary = out.substr(out.find("{\"games\""));
    std::ostringstream expected;
    expected << "\"wins\": {\"South\": " << wins[0] << ", \"West\": " << wins[1] << ", \"North\": " << wins[2]
             << ", \"East\": " << wins[3] << "}";
    EXPECT_NE(summary.find(expected.str()), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"deal\": 7"), std::string::npos) << summary;
}

// Ten cards each leave four players 11 in the stock, and a hand is drawn once fewer than 3
// remain: most hands end that way. Seven each, the four-player default here, leave 23.
TEST(Autoplay, FourPlayersDrawFarFewerHandsWithSevenCards) {
    auto draws = [](const std::string& deal, int& hands) {
        std::string out, err;
        EXPECT_EQ(RunAndCapture({"--autoplay", "20", "--seed", "11", "--players", "4", "--deal", deal}, out, err), 0) << err;
        std::smatch m;
        std::regex_search(out, m, std::regex(R"("hands": (\d+).*"draws": (\d+))"));
        hands = m.empty() ? 0 : std::stoi(m[1]);
        return m.empty() ? -1 : std::stoi(m[2]);
    };
    int hands10 = 0, hands7 = 0;
    int draws10 = draws("10", hands10), draws7 = draws("7", hands7);
    ASSERT_GT(hands10, 0);
    ASSERT_GT(hands7, 0);
    EXPECT_GT(draws10 * 5, hands10 * 2);   // over two hands in five drawn
    EXPECT_LT(draws7 * 5, hands7);         // under one in five
}

// ---- Chosen characters in the seats ----


TEST(AutoplaySeats, UnknownOrMissingNamesAreRefused) {
    std::string out, err;
    EXPECT_EQ(RunAndCapture({"--autoplay", "2", "--north", "Nobody"}, out, err), 2);
    EXPECT_NE(err.find("Nobody"), std::string::npos);
    EXPECT_NE(err.find("Lumi"), std::string::npos);   // the names there are
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(RunAndCapture({"--autoplay", "2", "--south"}, out, err), 2);
}

TEST(AutoplaySeats, SeatedCharactersChangeThePlay) {
    std::string beginners, experts, err;
    ASSERT_EQ(RunAndCapture({"--autoplay", "20", "--seed", "7", "--south", "Pella", "--north", "rook"}, beginners, err), 0) << err;
    ASSERT_EQ(RunAndCapture({"--autoplay", "20", "--seed", "7", "--south", "Lumi", "--north", "Gusto"}, experts, err), 0) << err;
    for (const char* key : {"\"games\": 20", "\"hands\"", "\"wins\"", "\"gins\"", "\"undercuts\"", "\"draws\"", "\"ok\": true"})
        EXPECT_NE(experts.find(key), std::string::npos) << key;
    // Same deals, different players: the games do not go the same way.
    EXPECT_NE(beginners.substr(0, beginners.find("{")), experts.substr(0, experts.find("{")));
}

// ---- Behaviour pinned ----

// Seeded runs of a few hundred games, two and four players, must play exactly the
// games they played when this file was written: a change to the engine, the rules
// or the computer's play that is meant to keep behaviour shows here at once. Each
// run is pinned by a hash of its game lines and its summary without the timing.
// Run with UPDATE_GOLDEN=1 after a change meant to alter the play.
TEST(Autoplay, SeededRunsPlayThePinnedGames) {
    struct Run {
        const char* seed;
        const char* players;
        const char* games;
    };
    const Run runs[] = {{"1", "2", "500"}, {"7", "2", "500"}, {"42", "4", "200"}, {"99", "4", "200"}};
    std::string pinned;
    for (const Run& r : runs) {
        std::string out, err;
        ASSERT_EQ(RunAndCapture({"--autoplay", r.games, "--seed", r.seed, "--players", r.players}, out, err), 0) << err;
        const size_t summaryAt = out.find("{\"games\"");
        ASSERT_NE(summaryAt, std::string::npos);
        uint64_t hash = 1469598103934665603ull;   // FNV-1a over the game lines
        for (size_t i = 0; i < summaryAt; ++i) hash = (hash ^ static_cast<unsigned char>(out[i])) * 1099511628211ull;
        // The summary without "seconds" and "hands_per_second".
        std::string summary = std::regex_replace(out.substr(summaryAt), std::regex("\"(seconds|hands_per_second)\": [0-9.e+-]+, "), "");
        std::ostringstream line;
        line << "seed " << r.seed << " players " << r.players << " games " << r.games << " lines " << std::hex << hash << " "
             << summary;
        pinned += line.str();
        if (pinned.back() != '\n') pinned += '\n';
    }
    const char* dataDir = std::getenv("CRESTGIN_TEST_DATA");
    const std::filesystem::path file =
        (dataDir ? std::filesystem::path(dataDir) : std::filesystem::path(__FILE__).parent_path() / "data") / "autoplay_pinned.txt";
    if (std::getenv("UPDATE_GOLDEN")) {
        std::ofstream(file, std::ios::binary) << pinned;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(pinned, expected.str());
}

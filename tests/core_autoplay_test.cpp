#include "core/autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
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
          {"--autoplay", "3", "--seed"}, {"--autoplay", "3", "--bogus"}}) {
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

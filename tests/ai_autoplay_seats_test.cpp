// Autoplay with chosen characters in the seats.
#include "core/autoplay.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
// Runs RunAutoplay with both streams captured, so a test can check the report and the error text
// alongside the exit code.
int RunSeats(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::ostringstream o, e;
    int rc = RunAutoplay(args, o, e);
    out = o.str();
    err = e.str();
    return rc;
}
}  // namespace

TEST(AutoplaySeats, UnknownOrMissingNamesAreRefused) {
    std::string out, err;
    // An unknown name gives exit code 2, with an error that names the bad name and a known
    // character, and nothing written on standard output.
    EXPECT_EQ(RunSeats({"--autoplay", "2", "--north", "Nobody"}, out, err), 2);
    EXPECT_NE(err.find("Nobody"), std::string::npos);
    EXPECT_NE(err.find("Lumi"), std::string::npos);   // the names there are
    EXPECT_TRUE(out.empty());
    // A seat flag with no name after it is refused in the same way.
    EXPECT_EQ(RunSeats({"--autoplay", "2", "--south"}, out, err), 2);
}

TEST(AutoplaySeats, SeatedCharactersChangeThePlay) {
    std::string beginners, experts, err;
    // The same seed gives the same deals; "rook" in lower case is accepted, since the run returns
    // 0.
    ASSERT_EQ(RunSeats({"--autoplay", "20", "--seed", "7", "--south", "Pella", "--north", "rook"}, beginners, err), 0) << err;
    ASSERT_EQ(RunSeats({"--autoplay", "20", "--seed", "7", "--south", "Lumi", "--north", "Gusto"}, experts, err), 0) << err;
    for (const char* key : {"\"games\": 20", "\"hands\"", "\"wins\"", "\"gins\"", "\"undercuts\"", "\"draws\"", "\"ok\": true"})
        EXPECT_NE(experts.find(key), std::string::npos) << key;
    // Same deals, different players: the games do not go the same way.
    EXPECT_NE(beginners.substr(0, beginners.find("{")), experts.substr(0, experts.find("{")));
}

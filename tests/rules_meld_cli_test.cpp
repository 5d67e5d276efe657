// `--melds` from the command line: what it prints and the exit codes.
#include "rules/meld_cli.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Exit code and everything the command wrote to each stream.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Collects both streams so a test can check that nothing stray was written to either.
Outcome Melds(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunMeldsCommand(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(MeldsCommand, PrintsMeldsDeadwoodAndPoints) {
    struct Case { std::vector<std::string> args; const char* out; };
    const Case cases[] = {
        {{"--melds", "7C 7S 6H 7H 8H"}, "Melds: 6H,7H,8H\nDeadwood: 7C,7S\nPoints: 14\n"},
        {{"--melds", "2H 3H 4H 5H 6H 7H 8H"}, "Melds: 2H,3H,4H;5H,6H,7H,8H\nDeadwood:\nPoints: 0\n"},
        {{"--melds", "2C 5D 9H KS"}, "Melds:\nDeadwood: 2C,5D,9H,KS\nPoints: 26\n"},
        // Commas, lower case and separate words are read the same way.
        {{"--melds", "qs,ks,as"}, "Melds:\nDeadwood: QS,KS,AS\nPoints: 21\n"},
        {{"--melds", "QS", "KS", "AS", "--aces", "Y"}, "Melds: QS,KS,AS\nDeadwood:\nPoints: 0\n"},
        {{"--aces", "b", "--melds", "KS AS 2S 3S"}, "Melds: AS,2S,3S\nDeadwood: KS\nPoints: 10\n"},
        {{"--melds", "KS AS 2S 3S", "--aces", "N"}, "Melds: AS,2S,3S\nDeadwood: KS\nPoints: 10\n"},
        {{"--melds", ""}, "Melds:\nDeadwood:\nPoints: 0\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = Melds(c.args);
        EXPECT_EQ(r.code, 0) << c.args[1];
        EXPECT_EQ(r.out, c.out) << c.args[1];
        EXPECT_EQ(r.err, "") << c.args[1];
    }
}

TEST(MeldsCommand, BadArgumentsExitWithTwoAndNameTheProblem) {
    struct Case { std::vector<std::string> args; const char* named; };
    // A bad token is named in quotes on stderr with exit code 2 and nothing on stdout. A repeated
    // card is refused, an option never counts as the hand, a missing --aces value names the flag,
    // and 18 cards exceed the 17-card limit.
    const Case cases[] = {
        {{"--melds", "7C 1H 8H"}, "\"1H\""},
        {{"--melds", "XS"}, "\"XS\""},
        {{"--melds", "10H 9H"}, "\"10H\""},
        {{"--melds", "LJ 2C"}, "\"LJ\""},
        {{"--melds", "7C 8C 7C"}, "\"7C\""},
        {{"--melds", "7C", "--aces", "X"}, "\"X\""},
        {{"--melds", "7C", "--aces"}, "--aces"},
        {{"--melds", "7C", "--bogus"}, "\"--bogus\""},
        {{"--melds"}, "--melds needs"},
        {{"--melds", "--aces", "B"}, "--melds needs"},
        {{"--melds", "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD AD 2C 3C 4C 5C 6C"}, "at most 17"},
    };
    for (const Case& c : cases) {
        const Outcome r = Melds(c.args);
        EXPECT_EQ(r.code, 2) << c.named;
        EXPECT_EQ(r.out, "") << c.named;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
}

}  // namespace

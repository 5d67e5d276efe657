// The fast meld search, with texts and as card codes, against the literal
// reference search on many generated hands. The number of hands of each kind per aces option comes from
// MELD_COMPARE_HANDS (20000 when unset), the seed from MELD_COMPARE_SEED; every
// mismatch prints the seed and the hand.
#include "core/cards.h"
#include "rules/meld_search.h"
#include "support/meld_hands.h"
#include "support/meld_oracle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n > 0 ? n : fallback;
}

// The card-code answer written out as the text answer's melds and deadwood.
MeldSearchResult AsTexts(const MeldSearchLean& lean) {
    MeldSearchResult r;
    for (int i = 0; i < lean.meldCount; ++i) {
        std::string meld;
        for (int k = 0; k < lean.melds[static_cast<size_t>(i)].length; ++k)
            meld += (k ? "," : "") + CardToText(lean.melds[static_cast<size_t>(i)].card[static_cast<size_t>(k)]);
        r.optMelds.push_back(meld);
    }
    for (int i = 0; i < lean.deadwoodCount; ++i) r.deadwood.push_back(CardToText(lean.deadwood[static_cast<size_t>(i)]));
    r.deadwoodPoints = lean.deadwoodPoints;
    return r;
}

// Every card of the chosen melds, from their texts.
uint64_t MeldedCards(const std::vector<std::string>& melds) {
    uint64_t cards = 0;
    for (const std::string& m : melds)
        for (int c : CardsInText(m)) cards |= uint64_t{1} << c;
    return cards;
}

long HandCount() { return EnvNumber("MELD_COMPARE_HANDS", 20000); }
uint64_t BaseSeed() { return static_cast<uint64_t>(EnvNumber("MELD_COMPARE_SEED", 20240611)); }

class MeldSearchVsOracle : public ::testing::TestWithParam<AcesMode> {
protected:
    using Search = std::function<MeldSearchResult(const MeldSearchInput&)>;

    // Runs `count` hands from `make` through both searches; reports the first few
    // differences with everything needed to replay them.
    void Compare(const char* kind, uint64_t seed, long count, const std::function<MeldSearchInput(HandGenerator&, long)>& make,
                 const Search& fast = CalcMeldsFor, bool compareLean = true) {
        HandGenerator gen(seed);
        int failures = 0;
        for (long i = 0; i < count && failures < 5; ++i) {
            const MeldSearchInput in = make(gen, i);
            const MeldSearchResult got = fast(in);
            const MeldSearchResult want = meld_oracle::CalcMelds(in);
            if (got.allMelds != want.allMelds || got.optMelds != want.optMelds || got.deadwood != want.deadwood ||
                got.deadwoodPoints != want.deadwoodPoints) {
                ++failures;
                ADD_FAILURE() << kind << " hand #" << i << " (generator seed " << seed << ", MELD_COMPARE_SEED "
                              << BaseSeed() << "): " << HandText(in)
                              << "\n  fast:      " << ResultText(got) << "\n  reference: " << ResultText(want);
            }
            if (!compareLean) continue;
            // The card-code form the engine calls must choose the same melds.
            const MeldSearchLean lean = CalcMeldsLean(in);
            const MeldSearchResult leanTexts = AsTexts(lean);
            if (leanTexts.optMelds != want.optMelds || leanTexts.deadwood != want.deadwood ||
                lean.deadwoodPoints != want.deadwoodPoints || lean.meldedCards != MeldedCards(want.optMelds)) {
                ++failures;
                ADD_FAILURE() << kind << " hand #" << i << " (generator seed " << seed << ", MELD_COMPARE_SEED "
                              << BaseSeed() << "): " << HandText(in) << "\n  card codes: " << ResultText(leanTexts)
                              << "\n  reference:  " << ResultText(want);
            }
        }
    }

    uint64_t Seed(uint64_t kind) const { return BaseSeed() * 16 + kind * 4 + static_cast<uint64_t>(GetParam()); }
};

TEST_P(MeldSearchVsOracle, RandomTenAndElevenCardHands) {
    const AcesMode aces = GetParam();
    // Cycles through 10 and 11 cards, each with and without a set-aside card's hole.
    Compare("random", Seed(1), HandCount(), [aces](HandGenerator& g, long i) {
        return g.Random(10 + static_cast<int>(i % 2), (i / 2) % 2 == 1, aces);
    });
}

TEST_P(MeldSearchVsOracle, HandsRichInSetsAndRuns) {
    const AcesMode aces = GetParam();
    Compare("rich", Seed(2), HandCount(), [aces](HandGenerator& g, long i) {
        return g.Rich(10 + static_cast<int>(i % 2), (i / 2) % 2 == 1, aces);
    });
}

TEST_P(MeldSearchVsOracle, OddSlotContents) {
    const AcesMode aces = GetParam();
    Compare("odd", Seed(3), HandCount() / 10, [aces](HandGenerator& g, long) { return g.Odd(aces); });
}

// Past 64 candidates the search works on two-word sets; hands that big are rare,
// so the same form is checked on ordinary rich hands.
TEST_P(MeldSearchVsOracle, TwoWordSetsOnRichHands) {
    const AcesMode aces = GetParam();
    Compare(
        "rich (two-word sets)", Seed(2), HandCount() / 20,
        [aces](HandGenerator& g, long i) { return g.Rich(10 + static_cast<int>(i % 2), (i / 2) % 2 == 1, aces); },
        meld_detail::CalcMeldsWide, false);
}

INSTANTIATE_TEST_SUITE_P(Aces, MeldSearchVsOracle, ::testing::Values(AcesMode::Low, AcesMode::High, AcesMode::Both),
                         [](const ::testing::TestParamInfo<AcesMode>& info) { return std::string(AcesName(info.param)); });

}  // namespace

// Time per meld search (CalcMeldsFor) on random 10- and 11-card hands, on hands
// rich in sets and runs and on the hardest hands we know, for each aces option,
// next to the literal reference search; and the slowest single hand out of many.
//
//   build/bench/meld_bench                                  everything
//   build/bench/meld_bench --benchmark_filter='CalcMelds/'  the fast search with texts
//   build/bench/meld_bench --benchmark_filter='Lean/'       card codes only, as the game calls it
#include "rules/meld_search.h"
#include "support/meld_hands.h"
#include "support/meld_oracle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

enum class Kind { Random10, Random11, Rich11, Hardest11 };

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Random10: return "random10";
        case Kind::Random11: return "random11";
        case Kind::Rich11: return "rich11";
        case Kind::Hardest11: return "hardest11";
    }
    return "?";
}

// Eleven cards with many overlapping candidates and many ways to split them:
// neighbouring ranks in three or four suits, long single-suit sequences, aces
// at both ends of runs. The last ones came out of a search for slow hands.
const char* const kHardestHands[] = {
    "3D 4D 5D 3C 4C 5C 3H 4H 5H 3S 4S",
    "3S 4H 5C 3D 4S 5H 3C 4D 5S 3H 4C",
    "QD KD AD QC KC AC QH KH AH 2D 3D",
    "AD 2D 3D AC 2C 3C AH 2H 3H KD QD",
    "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD",
    "6D 5D JD TD QD KD 8D 9D AD 4D 7D",
    "7D 3D AC 6H 6D 5D 6C 6S 2D 8D 4D",
    "3D 4C 6C 2C 3C 3S 7C 3H 5C 8C 4D",
    "6S 6C 4D 3S 6D 4H 6H 5S 5D 4S 4C",
    "JH TH QC JS 9H TS AH KH QD QS QH",
    "4D 3H 5D AC 4H 2C 3D 4C 4S 3C 3S",
};

std::vector<MeldSearchInput> Hands(Kind kind, AcesMode aces, int count) {
    HandGenerator gen(1000 + static_cast<uint64_t>(kind) * 10 + static_cast<uint64_t>(aces));
    std::vector<MeldSearchInput> hands;
    hands.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        switch (kind) {
            case Kind::Random10: hands.push_back(gen.Random(10, false, aces)); break;
            case Kind::Random11: hands.push_back(gen.Random(11, false, aces)); break;
            case Kind::Rich11: hands.push_back(gen.Rich(11, false, aces)); break;
            case Kind::Hardest11:
                hands.push_back(HandFromText(kHardestHands[static_cast<size_t>(i) % std::size(kHardestHands)], aces));
                break;
        }
    }
    return hands;
}

template <class Search>
void Cycle(benchmark::State& state, const std::vector<MeldSearchInput>& hands, Search search) {
    size_t i = 0;
    for (auto _ : state) {
        auto r = search(hands[i]);
        benchmark::DoNotOptimize(r);
        if (++i == hands.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// Each hand timed on its own, three times, keeping the quickest of the three so a
// pause of the whole machine does not count as the search's; the slowest hand
// then is the figure that matters on the interface thread.
void Slowest(benchmark::State& state, Kind kind, AcesMode aces, int count) {
    const std::vector<MeldSearchInput> hands = Hands(kind, aces, count);
    double slowest = 0, total = 0;
    size_t slowestAt = 0;
    for (auto _ : state) {
        slowest = total = 0;
        for (size_t i = 0; i < hands.size(); ++i) {
            double quickest = 1e30;
            for (int repeat = 0; repeat < 3; ++repeat) {
                const auto t0 = std::chrono::steady_clock::now();
                MeldSearchResult r = CalcMeldsFor(hands[i]);
                benchmark::DoNotOptimize(r);
                const auto t1 = std::chrono::steady_clock::now();
                quickest = std::min(quickest, std::chrono::duration<double, std::nano>(t1 - t0).count());
            }
            total += quickest;
            if (quickest > slowest) {
                slowest = quickest;
                slowestAt = i;
            }
        }
    }
    state.counters["hands"] = static_cast<double>(hands.size());
    state.counters["mean_ns"] = total / static_cast<double>(hands.size());
    state.counters["max_ns"] = slowest;
    state.SetLabel(HandText(hands[slowestAt]));
}

}  // namespace

int main(int argc, char** argv) {
    const AcesMode modes[] = {AcesMode::Low, AcesMode::High, AcesMode::Both};
    const Kind kinds[] = {Kind::Random10, Kind::Random11, Kind::Rich11, Kind::Hardest11};
    // CalcMeldsLean is the form the engine and the computer players call; CalcMelds
    // builds the texts as well.
    for (const std::string which : {"CalcMeldsLean", "CalcMelds", "Reference"}) {
        for (Kind kind : kinds)
            for (AcesMode aces : modes) {
                const std::string name = which + "/" + KindName(kind) + "/" + AcesName(aces);
                benchmark::RegisterBenchmark(name.c_str(), [kind, aces, which](benchmark::State& state) {
                    const std::vector<MeldSearchInput> hands = Hands(kind, aces, 4096);
                    if (which == "CalcMeldsLean") Cycle(state, hands, CalcMeldsLean);
                    else if (which == "CalcMelds") Cycle(state, hands, CalcMeldsFor);
                    else Cycle(state, hands, meld_oracle::CalcMelds);
                })->Unit(benchmark::kNanosecond);
            }
    }
    for (Kind kind : {Kind::Random11, Kind::Rich11})
        for (AcesMode aces : modes) {
            const std::string name = std::string("SlowestOf/") + KindName(kind) + "/" + AcesName(aces);
            benchmark::RegisterBenchmark(name.c_str(), [kind, aces](benchmark::State& state) {
                Slowest(state, kind, aces, 200000);
            })->Iterations(1)->Unit(benchmark::kMillisecond);
        }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

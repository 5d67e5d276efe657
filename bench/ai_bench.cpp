// Decisions of the computer player per second on random mid-hand positions, and
// the share of that time the meld search takes.
//
//   build/bench/ai_bench
//
// Each position: North holds ten cards and looks at an upcard (pickup), or
// holds eleven (discard, and the knock decision that runs the discard choice
// again). "meld_share" is the time of the meld searches such a turn makes,
// run on their own over the same positions, divided by the time of the turn:
// a discard turn searches once, then (when its deadwood is near the knock
// limit) once for every card it could throw and twice more; the knock decision
// adds one search and a whole discard choice.
#include "ai/clsAIRummy.h"
#include "core/cards.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/headless_host.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsPlayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

namespace {

struct Position {
    std::array<int, 11> cards;
    std::vector<int> pile;
};

std::vector<Position> MakePositions(int n) {
    std::mt19937 rng(12345);
    std::vector<Position> out;
    for (int i = 0; i < n; ++i) {
        std::array<int, 52> deck;
        for (int c = 0; c < 52; ++c) deck[c] = c;
        std::shuffle(deck.begin(), deck.end(), rng);
        Position p;
        std::copy_n(deck.begin(), 11, p.cards.begin());
        p.pile.assign(deck.begin() + 11, deck.begin() + 11 + 1 + static_cast<int>(rng() % 15));
        out.push_back(p);
    }
    return out;
}

struct Table {
    HeadlessHost host{std::filesystem::temp_directory_path() / "crestgin-ai-bench", {}, {}};
    GameScope scope{host};
    Table(const char* character) {
        Game().CreateAll();
        Game().Scorecard->SetPlayerConfigOption(0);
        Game().Scorecard->SetDealCardsOption(10);
        Game().Scorecard->m_iKnockLimit = 10;
        Game().Player->SetNotPlayingFlags();
        Game().Player->SetPosition(NORTH, character);
    }
    void Set(const Position& p, int cards) {
        clsHand& hand = *Game().Hand;
        hand.ClearCards();
        for (int i = 0; i < cards; ++i) hand.AddCard(NORTH, p.cards[i]);
        clsStock& stock = *Game().Stock;
        stock.ClearDiscards(true);
        for (int c : p.pile) stock.PutDiscard(c);
        stock.m_iLastPickup = p.cards[cards - 1];
        stock.m_iLastPickupFromDiscards = NO_CARD;
        hand.CalcMelds(NORTH, false);
    }
};

const std::vector<Position>& Positions() {
    static const std::vector<Position> positions = MakePositions(512);
    return positions;
}

// The meld searches one discard turn (discard choice plus knock decision) makes.
int SearchesOfADiscardTurn(int cards, int deadwood, int limit) {
    int discard = 1 + (deadwood <= limit + 10 ? cards + 2 : 0);
    return discard + 1 + discard + 1;
}

void BM_PickupDecision(benchmark::State& state) {
    Table t("Lumi");
    size_t i = 0;
    for (auto _ : state) {
        t.Set(Positions()[i++ % Positions().size()], 10);
        benchmark::DoNotOptimize(Game().AIRummy->ChoosePickup(NORTH));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_PickupDecision);

void BM_DiscardTurn(benchmark::State& state) {
    Table t("Lumi");
    size_t i = 0;
    double turnSeconds = 0, meldSeconds = 0;
    for (auto _ : state) {
        const Position& p = Positions()[i++ % Positions().size()];
        t.Set(p, 11);
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Game().AIRummy->ChooseDiscard(NORTH));
        benchmark::DoNotOptimize(Game().AIRummy->ChooseMood(NORTH));
        auto mid = std::chrono::steady_clock::now();
        t.Set(p, 11);
        auto meldStart = std::chrono::steady_clock::now();
        int n = SearchesOfADiscardTurn(11, Game().Hand->GetDeadwoodPoints(NORTH), 10);
        for (int k = 0; k < n; ++k) Game().Hand->CalcMelds(NORTH, false);
        auto end = std::chrono::steady_clock::now();
        turnSeconds += std::chrono::duration<double>(mid - start).count();
        meldSeconds += std::chrono::duration<double>(end - meldStart).count();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["meld_share"] = turnSeconds > 0 ? meldSeconds / turnSeconds : 0;
    state.counters["turns_per_s"] = turnSeconds > 0 ? state.iterations() / turnSeconds : 0;
}
BENCHMARK(BM_DiscardTurn);

}  // namespace

BENCHMARK_MAIN();

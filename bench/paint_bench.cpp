// Loading the table's pictures, and the time of one full repaint of the table in the middle of a four-seat hand, at two
// window sizes, with and without shadows (and with large card indices), under the offscreen platform; and the share of a repaint spent gathering
// what the table shows; and one frame of a card in flight at 1920 x 1080.
//
//   QT_QPA_PLATFORM=offscreen build/bench/paint_bench
//
// The paint composes the back-buffer from the cached background (pictures are
// loaded and scaled once, outside the timing) and copies it to the window.
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "platform/qt_host.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/anim_clock.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/frmView.h"
#include "rules/score_pad.h"
#include "table/table_contents.h"

#include "support/four_seat_deal.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A table of its own in temporary folders, four seats dealt.
struct DealtTable {
    QTemporaryDir dir;
    std::filesystem::path root = dir.path().toStdString();
    QtHost host{root / "Gin", CRESTGIN_DATA, root / "cfg"};
    GameScope scope{host};
    DealtTable() {
        scope.objects().CreateAll();
        DealFourSeats({"QD", "KD", "2H", "3H", "2S", "3C"});
    }
};

void Paint(benchmark::State& state) {
    DealtTable table;
    Game().Opts->m_flgDrawShadows = (state.range(2) & 1) != 0;
    Game().Opts->m_flgLargeIndices = (state.range(2) & 2) != 0;
    frmView& view = table.host.View();
    view.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    view.show();
    view.grab();   // loads and scales the pictures, builds the background
    for (auto _ : state) benchmark::DoNotOptimize(view.grab());
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)) + ((state.range(2) & 1) ? " shadows" : " flat") +
                   ((state.range(2) & 2) ? " large indices" : ""));
}

// Gathering the table's and the score pad's contents, as every full repaint does first.
void Gather(benchmark::State& state) {
    DealtTable table;
    frmView& view = table.host.View();
    view.resize(1024, 768);
    view.show();
    view.grab();   // lays the table out
    TableViewFacts facts;
    facts.measures.tagBox = [](const std::string& tag) { return std::pair<int, int>(8 * static_cast<int>(tag.size()) + 8, 16); };
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetTableContents(facts));
        benchmark::DoNotOptimize(GetScorePadContents());
    }
}

// One frame of a card flying across the table: the card's last place restored from
// the table's picture, the card drawn at its new place with its shadow, and that
// area repainted in the window.
void CardFlightFrame(benchmark::State& state) {
    DealtTable table;
    Game().Opts->m_flgDrawShadows = true;
    frmView& view = table.host.View();
    view.resize(1920, 1080);
    view.show();
    view.grab();
    view.BeginAnimating();
    const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
    anim::AnimRecord card = anim::NewRecord("Card@0>Play", anim::kCard, 3 * cw, 200, 900, 1600, 300, cw, ch, cw, ch);
    card.iCardNum = 12;
    card.flgShadowed = true;
    int step = 0;
    anim::Rect last = card.current;
    for (auto _ : state) {
        // 60 frames from one side to the other, over and over.
        const double f = (step++ % 60) / 59.0;
        const int x = 200 + static_cast<int>(1400 * f), y = 900 - static_cast<int>(600 * f);
        const anim::Rect now{x, y, x + cw, y + ch};
        const anim::Rect dirty = anim::Widened(anim::Union(last, now), anim::kDirtyMargin);
        view.DrawAnimationFrame(card, dirty, now, true);
        view.repaint(QRect(dirty.left, dirty.top, dirty.Width(), dirty.Height()));
        last = now;
    }
    view.EndAnimating();
}

// Loading every table picture from disk and scaling it, as at start-up.
void LoadPictures(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    QtHost host(root / "Gin", CRESTGIN_DATA, root / "cfg");
    GameScope scope(host);
    scope.objects().CreateAll();
    frmView& view = host.View();
    view.resize(1024, 768);
    for (auto _ : state) benchmark::DoNotOptimize(view.LoadPictures());
}

BENCHMARK(CardFlightFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(Gather)->Unit(benchmark::kMicrosecond);
BENCHMARK(Paint)->Args({1024, 768, 1})->Args({1024, 768, 0})->Args({1920, 1080, 1})->Args({1920, 1080, 0})->Args({1920, 1080, 3})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

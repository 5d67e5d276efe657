#include "table/meld_layout.h"

#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsDeck.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// One row's groups: [first, last).
struct Row {
    size_t first = 0, last = 0;
};

struct Spacing {
    int step = 0;   // between cards of a group
    int next = 0;   // from a group's last card to the next group's first
};

int Cards(const std::vector<MeldGroup>& g, const Row& r) {
    int n = 0;
    for (size_t i = r.first; i < r.last; ++i) n += static_cast<int>(g[i].cards.size());
    return n;
}

int RowWidth(const std::vector<MeldGroup>& g, const Row& r, const Spacing& s, int cardW) {
    const int groups = static_cast<int>(r.last - r.first);
    if (groups == 0) return 0;
    return (Cards(g, r) - groups) * s.step + (groups - 1) * s.next + cardW;
}

// The roomiest spacing at which every row fits the width, or a zero step when
// none does. A meld reads best with its cards well apart, so the step goes first;
// the gap between groups shrinks before it, but never below a clear parting.
Spacing Fit(const std::vector<MeldGroup>& g, const std::vector<Row>& rows, int width, const MeldCardSize& c) {
    const int stepMax = c.w * 42 / 100, stepMin = c.indexW + 2;
    const int parting = std::max(c.indexW, c.w / 5), nextMax = c.w + c.w / 8;
    for (int step = stepMax; step >= stepMin; --step) {
        Spacing s{step, nextMax};
        bool fits = true;
        for (const Row& r : rows) {
            const int groups = static_cast<int>(r.last - r.first);
            const int fixed = (Cards(g, r) - groups) * step + c.w;
            if (groups > 1) s.next = std::min(s.next, (width - fixed) / (groups - 1));
            fits = fits && fixed <= width;
        }
        if (fits && s.next >= step + parting) return s;
    }
    return {};
}

// The groups split into `count` rows in their order, the widest row as narrow as it
// can be (a hand has only a handful of groups: every split is tried).
std::vector<Row> Split(const std::vector<MeldGroup>& g, size_t count, const MeldCardSize& c) {
    const size_t n = g.size();
    std::vector<Row> best;
    int bestWidth = 0;
    std::vector<size_t> cuts(count - 1);
    std::iota(cuts.begin(), cuts.end(), size_t{1});
    const Spacing probe{c.indexW + 2, c.indexW + 2 + std::max(c.indexW, c.w / 5)};
    for (;;) {
        std::vector<Row> rows;
        size_t start = 0;
        for (size_t cut : cuts) rows.push_back({start, cut}), start = cut;
        rows.push_back({start, n});
        int widest = 0;
        for (const Row& r : rows) widest = std::max(widest, RowWidth(g, r, probe, c.w));
        if (best.empty() || widest < bestWidth) best = rows, bestWidth = widest;
        // The next set of cut points, in order.
        int i = static_cast<int>(cuts.size()) - 1;
        while (i >= 0 && cuts[static_cast<size_t>(i)] == n - (cuts.size() - static_cast<size_t>(i))) --i;
        if (i < 0) break;
        ++cuts[static_cast<size_t>(i)];
        for (size_t j = static_cast<size_t>(i) + 1; j < cuts.size(); ++j) cuts[j] = cuts[j - 1] + 1;
    }
    return best;
}

}  // namespace

std::vector<MeldGroup> MeldGroupsOf(const std::string& melds, const std::string& deadwood, const std::string& layoffs) {
    std::vector<MeldGroup> groups;
    const std::vector<int> laid = CardsInText(layoffs);
    size_t start = 0;
    while (start <= melds.size()) {
        size_t end = melds.find(';', start);
        if (end == std::string::npos) end = melds.size();
        MeldGroup g{MeldKind::Meld, CardsInText(melds.substr(start, end - start)), {}};
        if (!g.cards.empty()) {
            const bool allLaidOff =
                std::all_of(g.cards.begin(), g.cards.end(), [&](int c) { return std::find(laid.begin(), laid.end(), c) != laid.end(); });
            if (allLaidOff) g.kind = MeldKind::Layoff;
            groups.push_back(std::move(g));
        }
        start = end + 1;
    }
    if (MeldGroup d{MeldKind::Deadwood, CardsInText(deadwood), {}}; !d.cards.empty()) groups.push_back(std::move(d));
    return groups;
}

std::vector<int> LayOffOntoMelds(std::vector<MeldGroup>& groups, std::vector<int> laidOff, const std::function<int(int)>& runRank) {
    auto extends = [&](const MeldGroup& g, int card) -> int {   // where the card goes in the meld, or -1
        if (g.kind != MeldKind::Meld || g.cards.empty()) return -1;
        const bool set = std::all_of(g.cards.begin(), g.cards.end(), [&](int c) { return CardRank(c) == CardRank(g.cards[0]); }) &&
                         g.cards.size() > 1;
        if (set) return CardRank(card) == CardRank(g.cards[0]) ? static_cast<int>(g.cards.size()) : -1;
        if (!std::all_of(g.cards.begin(), g.cards.end(), [&](int c) { return CardSuit(c) == CardSuit(card); })) return -1;
        int low = runRank(g.cards[0]), high = low;
        for (int c : g.cards) low = std::min(low, runRank(c)), high = std::max(high, runRank(c));
        if (runRank(card) == low - 1) return runRank(g.cards.front()) == low ? 0 : static_cast<int>(g.cards.size());
        if (runRank(card) == high + 1) return runRank(g.cards.back()) == high ? static_cast<int>(g.cards.size()) : 0;
        return -1;
    };
    for (bool placed = true; placed && !laidOff.empty();) {
        placed = false;
        for (auto it = laidOff.begin(); it != laidOff.end();) {
            bool done = false;
            for (MeldGroup& g : groups) {
                const int at = extends(g, *it);
                if (at < 0) continue;
                g.cards.insert(g.cards.begin() + at, *it);
                g.laidOn.push_back(*it);
                done = true;
                break;
            }
            if (done) {
                it = laidOff.erase(it);
                placed = true;
            } else {
                ++it;
            }
        }
    }
    return laidOff;
}

std::vector<PlacedCard> LayOutMelds(const std::vector<MeldGroup>& all, const MeldArea& area, const MeldCardSize& c) {
    std::vector<MeldGroup> groups;
    std::vector<int> index;   // each kept group's place among all
    for (size_t i = 0; i < all.size(); ++i)
        if (!all[i].cards.empty()) groups.push_back(all[i]), index.push_back(static_cast<int>(i));
    std::vector<PlacedCard> out;
    if (groups.empty() || c.w <= 0 || c.h <= 0) return out;

    // As few rows as leave every index in sight; as a last resort one group a row
    // at the tightest spacing, even if that runs past the area.
    std::vector<Row> rows;
    Spacing spacing;
    for (size_t count = 1; count <= groups.size() && spacing.step == 0; ++count) {
        rows = Split(groups, count, c);
        spacing = Fit(groups, rows, area.width, c);
    }
    if (spacing.step == 0) spacing = {c.indexW + 2, c.indexW + 2 + std::max(c.indexW, c.w / 5)};

    // Rows a full card apart when there is room, else overlapping no further than
    // the index of the row behind.
    const int count = static_cast<int>(rows.size());
    const int fullPitch = c.h + std::max(2, c.h / 16), leastPitch = c.indexH + std::max(2, c.h / 24);
    int pitch = fullPitch;
    if (count > 1) pitch = std::clamp((area.height - c.h) / (count - 1), leastPitch, fullPitch);
    const int total = (count - 1) * pitch + c.h;
    const int top = area.fromBottom ? area.top + area.height - total : area.top;

    for (int r = 0; r < count; ++r) {
        const Row& row = rows[static_cast<size_t>(r)];
        const int width = RowWidth(groups, row, spacing, c.w);
        int x = area.left;
        if (area.align == MeldArea::Align::Centre) x += (area.width - width) / 2;
        if (area.align == MeldArea::Align::Right) x += area.width - width;
        for (size_t g = row.first; g < row.last; ++g) {
            if (g > row.first) x += spacing.next - spacing.step;
            for (int card : groups[g].cards) {
                const std::vector<int>& laidOn = groups[g].laidOn;
                const MeldKind kind = std::find(laidOn.begin(), laidOn.end(), card) != laidOn.end() ? MeldKind::Layoff : groups[g].kind;
                out.push_back({card, x, top + r * pitch, kind, index[g], r});
                x += spacing.step;
            }
        }
    }
    return out;
}

namespace {
bool LaidOut() { return HasGame() && Game().Table && Game().Player && Game().Deck && Game().Stock && Game().Hand; }
int Scaled(double pixels) { return static_cast<int>(std::lround(pixels * g_sngGfxScale)); }
}  // namespace

MeldCardSize EndOfHandCardSize() {
    MeldCardSize c;
    if (!LaidOut()) return c;
    c.w = Game().Deck->ScaledCardX();
    c.h = Game().Deck->ScaledCardY();
    // Our faces carry the rank and suit within 16 x 31 of 71 x 96.
    c.indexW = (c.w * 16 + 70) / 71;
    c.indexH = (c.h * 31 + 95) / 96;
    return c;
}

MeldArea EndOfHandArea(int seat) {
    MeldArea a;
    if (!LaidOut() || seat < 0 || seat > 3) return a;
    const clsPlayer& p = *Game().Player;
    const clsStock& stock = *Game().Stock;
    const int W = Game().Table->m_iTableWidth;
    const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
    const int fw = p.GetFrameWidth(), fh = p.GetFrameHeight();
    const bool sides = !p.IsNotPlaying(WEST) || !p.IsNotPlaying(EAST);
    const int southTop = p.GetCardsTop(SOUTH);
    switch (seat) {
        case SOUTH: {
            a.left = p.GetCardsLeft(SOUTH);
            a.width = W - Scaled(12) - a.left;
            // Room for a second row above the first, unless a side hand lies there.
            a.top = southTop - (sides ? 0 : ch / 2);
            a.height = southTop + ch - a.top;
            a.fromBottom = true;
            return a;
        }
        case NORTH: {
            const int beside = p.GetFaceX(NORTH) + fw + Scaled(12);
            if (W - Scaled(12) - beside >= 4 * cw) {
                a = {beside, p.GetFaceY(NORTH), W - Scaled(12) - beside, fh, MeldArea::Align::Left, false};
            } else {
                a = {Scaled(24), p.GetFaceY(NORTH) + fh + Scaled(6), W - Scaled(48), ch, MeldArea::Align::Centre, false};
            }
            return a;
        }
        default: {
            // Beside the frame, between it and the piles' column, which stays clear so
            // the hands either side read apart; down to South's row, and on West's
            // side no further than the score pad.
            const int columnLeft = stock.m_iStockPileLeft - Scaled(12), columnRight = stock.m_iDiscardPileLeft + cw + Scaled(12);
            a.top = p.GetFaceY(seat) + Scaled(26);   // below the tag
            int bottom = southTop - Scaled(6);
            if (seat == WEST) {
                a.left = p.GetFaceX(WEST) + fw + Scaled(12);
                a.width = columnLeft - a.left;
                const clsScorecard* pad = Game().Scorecard.get();
                if (pad && pad->IsVisible() && pad->m_iLeft + pad->m_iWidth > a.left) bottom = std::min(bottom, pad->m_iTop - Scaled(6));
            } else {
                a.left = columnRight;
                a.width = p.GetFaceX(EAST) - Scaled(12) - a.left;
                a.align = MeldArea::Align::Right;
            }
            a.height = std::max(bottom - a.top, ch);
            if (a.width < cw + cw / 2) {
                // No room beside the frame: below it, as wide as the seat's half of the table.
                a.top = p.GetFaceY(seat) + fh + Scaled(6);
                a.height = std::max(southTop - Scaled(6) - a.top, ch);
                a.left = seat == WEST ? p.GetFaceX(WEST) : W / 2 + Scaled(8);
                a.width = seat == WEST ? W / 2 - Scaled(8) - a.left : p.GetFaceX(EAST) + fw - a.left;
            }
            return a;
        }
    }
}

std::vector<PlacedCard> EndOfHandCards(int seat) {
    if (!LaidOut() || seat < 0 || seat > 3) return {};
    const clsHand& hand = *Game().Hand;
    const std::string layoffs = Game().Board ? Game().Board->GetLayoffs(seat) : std::string();
    std::vector<MeldGroup> groups = MeldGroupsOf(hand.GetMeldString(seat), hand.GetDeadwoodString(seat), layoffs);
    // The laid-off cards have left the hand; every other card must be accounted for.
    size_t held = 0;
    for (const MeldGroup& g : groups)
        if (g.kind != MeldKind::Layoff) held += g.cards.size();
    if (held != static_cast<size_t>(hand.CountCards(seat))) {
        MeldGroup plain;
        for (int slot = 0; slot < clsHand::MAX_CARDS; ++slot)
            if (int card = hand.GetCard(seat, slot); card != NO_CARD) plain.cards.push_back(card);
        groups = {plain};
    }
    // A laid-off card lies on the knocker's meld it extends, not in the row of the
    // seat that laid it off (there only when it fits no meld, as a last resort).
    const int knocker = Game().Indicator ? Game().Indicator->GetPosition() : -1;
    if (Game().Board && Game().Scorecard && Game().Scorecard->m_flgPlayerHasGoneOut && knocker >= 0 && knocker <= 3) {
        auto runRank = [](int card) { return Game().Board->MeldCardRank(card); };
        if (seat == knocker) {
            std::vector<int> laid;
            for (int other = 0; other < 4; ++other)
                if (other != knocker)
                    for (int card : CardsInText(Game().Board->GetLayoffs(other))) laid.push_back(card);
            LayOffOntoMelds(groups, laid, runRank);
        } else {
            std::vector<MeldGroup> knockers = MeldGroupsOf(hand.GetMeldString(knocker), hand.GetDeadwoodString(knocker), "");
            const std::vector<int> stray = LayOffOntoMelds(knockers, CardsInText(layoffs), runRank);
            for (MeldGroup& g : groups) {
                if (g.kind != MeldKind::Layoff) continue;
                g.cards.erase(std::remove_if(g.cards.begin(), g.cards.end(),
                                             [&](int c) { return std::find(stray.begin(), stray.end(), c) == stray.end(); }),
                              g.cards.end());
            }
        }
    }
    return LayOutMelds(groups, EndOfHandArea(seat), EndOfHandCardSize());
}

Band EndOfHandResultBand() {
    Band b;
    if (!LaidOut()) return b;
    const clsPlayer& p = *Game().Player;
    const int ch = Game().Deck->ScaledCardY();
    b.top = p.GetFaceY(NORTH) + p.GetFrameHeight();
    for (const PlacedCard& c : EndOfHandCards(NORTH)) b.top = std::max(b.top, c.y + ch);
    b.top += Scaled(8);
    b.bottom = Game().Table->m_iTableHeight;
    for (const PlacedCard& c : EndOfHandCards(SOUTH)) b.bottom = std::min(b.bottom, c.y);
    b.bottom -= Scaled(8);
    return b;
}

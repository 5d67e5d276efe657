#include "rules/turn_rules.h"

#include <cstddef>

namespace turnrules {

int NextSeat(const std::array<bool, 4>& playing, int seat) {
    for (int step = 1; step <= 4; ++step) {
        // Seats wrap whatever they start from, as the table's own seat order does.
        const int s = ((seat + step) % 4 + 4) % 4;
        if (playing[static_cast<std::size_t>(s)]) return s;
    }
    return kNobody;
}

int FirstSeatOfHand(const UpcardOfferInput& in) {
    return in.tutorialHand ? 0 : NextSeat(in.playing, in.dealer);
}

UpcardOffer PlanUpcardOffer(const UpcardOfferInput& in) {
    UpcardOffer plan;
    int offers = 2;
    if (in.everyOneForHimself) {
        // Seats still in the game are counted, while the offer itself passes over the
        // seats not dealt in: a seat out of the game sits out, so the two agree.
        offers = 0;
        for (bool out : in.outOfGame) offers += out ? 0 : 1;
    }
    int seat = FirstSeatOfHand(in);
    for (int i = 0; i < offers; ++i) {
        plan.seats.push_back(seat);
        seat = NextSeat(in.playing, seat);
    }
    plan.forcedDrawSeat = NextSeat(in.playing, in.dealer);
    return plan;
}

PilesOpen PilesThatMayBeTaken(DrawKind kind, int discardCount) {
    switch (kind) {
        case DrawKind::UpcardOffer: return {true, true};   // the upcard itself is the pile
        case DrawKind::ForcedStockDraw: return {true, false};
        case DrawKind::Ordinary: break;
    }
    return {true, discardCount > 0};
}

DiscardVerdict JudgeDiscard(const DiscardFacts& f) {
    if (f.selectedCount == 1 && f.card != kNoCard && f.card == f.justTakenFromPile && !f.tutorialHand)
        return DiscardVerdict::JustTakenFromPile;
    if (f.selectedCount != 1) return DiscardVerdict::NotOneCard;
    if (f.card == kNoCard || !f.held) return DiscardVerdict::NotHeld;
    return DiscardVerdict::Allowed;
}

int KnockLimitFor(int knockLimitOption, int firstUpcardRank) {
    const int u = firstUpcardRank;
    auto oklahoma = [u](int aceValue) {
        if (u == 12) return aceValue;
        if (u < 0) return 0;   // no upcard known yet
        return u + 2 > 10 ? 10 : u + 2;
    };
    switch (knockLimitOption) {
        case 1: return 0;
        case 2: return oklahoma(0);
        case 3: return oklahoma(1);
        case 4: return 999;
        default: return 10;
    }
}

GoingOut MayGoOut(int deadwood, int knockLimit) {
    if (deadwood > knockLimit) return GoingOut::NotYet;
    return deadwood <= 0 ? GoingOut::Gin : GoingOut::Knock;
}

bool StockHasRunOut(int stockCount) { return stockCount < 3; }

}  // namespace turnrules

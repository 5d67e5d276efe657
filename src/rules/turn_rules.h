#pragma once
// What a seat may do on its turn: who is offered the upcard and in which order,
// which pile a draw may come from, which card may be thrown, whether a seat may
// knock or must go gin, and when the stock has run out. The engine gathers the
// facts, asks here and applies the answer; prompts, sounds and the tutorial's own
// demands stay with the engine. Standard library only.
//
// Seats are 0 South, 1 West, 2 North, 3 East; -2 is "nobody" and "no card".

#include <array>
#include <vector>

namespace turnrules {

inline constexpr int kNobody = -2;
inline constexpr int kNoCard = -2;

// The seat after `seat` clockwise that plays the hand; kNobody when none does.
int NextSeat(const std::array<bool, 4>& playing, int seat);

// ---- The upcard offer. ----
struct UpcardOfferInput {
    int dealer = kNobody;
    std::array<bool, 4> playing{};      // seats dealt into this hand
    std::array<bool, 4> outOfGame{};    // seats knocked out of an every-one-for-himself game
    bool everyOneForHimself = false;    // "NumPlay" "4vs": every seat still in the game is offered the upcard
    bool tutorialHand = false;          // the tutorial's hand: South is always offered first
};

struct UpcardOffer {
    // The seats offered the upcard, in order. The first of them also opens a hand
    // dealt without an upcard offer. Two offers, or with every one for himself as
    // many as seats are still in the game, each going to the next seat that plays.
    std::vector<int> seats;
    // When every offer was passed, this seat must draw from the stock: the seat
    // after the dealer, whoever was offered first.
    int forcedDrawSeat = kNobody;
};

// The seat that opens the hand (the first offered the upcard).
int FirstSeatOfHand(const UpcardOfferInput& in);
UpcardOffer PlanUpcardOffer(const UpcardOfferInput& in);

// ---- The draw. ----
enum class DrawKind {
    UpcardOffer,      // taking the upcard, or passing it (a click on the stock passes)
    ForcedStockDraw,  // everybody passed: the stock only
    Ordinary,         // an ordinary turn's draw
};

struct PilesOpen {
    bool stock = false;         // a click on the stock counts (as a draw, or as a pass while offered)
    bool discardPile = false;   // the top of the discard pile may be taken
};

// An ordinary draw from an empty discard pile goes to the stock whatever was chosen;
// while the upcard is offered it is on the pile, whatever the count says.
PilesOpen PilesThatMayBeTaken(DrawKind kind, int discardCount);

// ---- The discard. ----
struct DiscardFacts {
    int selectedCount = 0;          // cards raised in the hand
    int card = kNoCard;             // the card raised (when exactly one is)
    bool held = false;              // the seat holds `card`
    int justTakenFromPile = kNoCard;  // the card this turn took from the discard pile, kNoCard after a stock draw
    bool tutorialHand = false;      // the tutorial names the card itself and lets the rule rest
};

enum class DiscardVerdict {
    Allowed,
    JustTakenFromPile,   // the card just drawn from the discard pile may not be thrown back
    NotOneCard,          // nothing, or more than one card, is raised
    NotHeld,             // no card of the seat's hand
};

// Judged in the order above the list: the card just taken is refused before the
// count of raised cards is looked at.
DiscardVerdict JudgeDiscard(const DiscardFacts& f);

// ---- Going out. ----
// "KnockLim": 0 "10", 1 "Gin" (Knock at 0), 2 "OklahomaGin", 3 "Oklahoma", 4 "None".
// Oklahoma takes the first upcard's rank (0 two ... 12 ace): its pips up to 10,
// pictures 10; an ace 1 under "Oklahoma" and 0 (gin only) under "OklahomaGin";
// 0 while no upcard is known. "None" is 999; any other option 10.
int KnockLimitFor(int knockLimitOption, int firstUpcardRank);

enum class GoingOut {
    NotYet,  // deadwood above the knock limit
    Knock,   // deadwood 1 up to the limit
    Gin,     // no deadwood (with a limit of 0 the only way out)
};

// The knocker on the score pad is live only while exactly one card is raised to
// throw and this answers other than NotYet.
GoingOut MayGoOut(int deadwood, int knockLimit);

// ---- The stock. ----
// Fewer than three cards left in the stock: the hand cannot go on and is a draw
// unless somebody has gone out.
bool StockHasRunOut(int stockCount);

}  // namespace turnrules

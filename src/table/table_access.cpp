/*
 * Builds the screen reader's list of items from a TableContents snapshot together with the live
 * game objects. Positions come from the snapshot's drawn cards, frames and pad. Counts, names,
 * scores, the dealer and the turn come from the stock, player, hand, scorecard and indicator
 * objects. GetTableAccessItems calls the four Add helpers in reading order and then appends the
 * prompt and the status line. Each helper only pushes onto the shared vector, and each relies on
 * the objects that GetTableAccessItems checked before calling it.
 */
#include "table/table_access.h"

#include "core/cards.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "rules/score_pad.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"

#include <algorithm>

namespace {

constexpr const char* kRankNames[] = {"Two", "Three", "Four", "Five", "Six", "Seven", "Eight",
                                      "Nine", "Ten", "Jack", "Queen", "King", "Ace"};
constexpr const char* kSuitNames[] = {"Diamonds", "Clubs", "Hearts", "Spades"};
constexpr const char* kSeatNames[] = {"South", "West", "North", "East"};

// Gives "1 card", "0 cards" or "7 cards": only exactly one takes the singular.
std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// This is a linear search by seat number, because contents lists the seats in its own order. It
// returns null when the seat is absent; the list is empty before play begins.
const SeatContents* SeatOf(const TableContents& contents, int seat) {
    for (const SeatContents& s : contents.seats)
        if (s.seat == seat) return &s;
    return nullptr;
}

void AddSouthsCards(const TableContents& contents, std::vector<AccessItem>& items) {
    const SeatContents* south = SeatOf(contents, SOUTH);
    if (!south) return;
    std::vector<TableCard> cards;
    // Entries with a negative card number are left out of what is read.
    for (const TableCard& c : south->hand.cards)
        if (c.card >= 0) cards.push_back(c);
    // Drawn with the raised cards last; read left to right as the hand is held. At
    // the hand's end the melds lie in rows: read row by row.
    std::stable_sort(cards.begin(), cards.end(), [&](const TableCard& a, const TableCard& b) {
        if (south->hand.look == HandLook::Melds && a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    for (const TableCard& c : cards) {
        AccessItem item;
        item.kind = AccessKind::Card;
        item.name = CardName(c.card);
        if (c.deadwood) item.description = "deadwood";
        else if (c.wash == CardWash::Layoff) item.description = "laid off";
        item.selected = c.raised;
        item.focused = c.keyboardEdge;
        // Only fanned cards can be pressed; the laid-out melds at the hand's end cannot.
        item.pressable = south->hand.look == HandLook::Fan;
        item.x = c.x, item.y = c.y, item.w = contents.cardW, item.h = contents.cardH;
        items.push_back(std::move(item));
    }
}

void AddPiles(const TableContents& contents, std::vector<AccessItem>& items) {
    if (!contents.piles.shown) return;
    const clsStock& stock = *Game().Stock;
    AccessItem pile;
    pile.kind = AccessKind::Stock;
    pile.name = "Stock: " + Plural(stock.GetStockCount(), "card", "cards");
    // The place comes from the last drawn back, which is the top one. With no back drawn, the
    // stock keeps an empty rectangle.
    if (!contents.piles.stock.empty()) {
        const TableCard& top = contents.piles.stock.back();
        pile.x = top.x, pile.y = top.y, pile.w = contents.cardW, pile.h = contents.cardH;
    }
    items.push_back(pile);
    AccessItem discard;
    discard.kind = AccessKind::Discard;
    const int count = stock.GetDiscardCount();
    // GetDiscard(count) is read as the top card, the same index the piles are drawn with.
    discard.name = count > 0 ? "Discard pile: " + CardName(stock.GetDiscard(count)) : std::string("Discard pile: empty");
    if (!contents.piles.discard.empty()) {
        const TableCard& top = contents.piles.discard.back();
        discard.x = top.x, discard.y = top.y, discard.w = contents.cardW, discard.h = contents.cardH;
    }
    items.push_back(discard);
}

void AddSeats(const TableContents& contents, std::vector<AccessItem>& items) {
    const clsPlayer& player = *Game().Player;
    const clsHand& hand = *Game().Hand;
    const clsScorecard* pad = Game().Scorecard.get();
    const int turn = Game().Indicator ? Game().Indicator->GetPosition() : NOBODY;
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        const SeatContents* s = SeatOf(contents, seat);
        if (!s || !s->playing) continue;
        AccessItem item;
        item.kind = AccessKind::Seat;
        // The name reads like "West, <name>, 10 cards, score 45, dealer, to play", and each tail
        // is added only when it applies.
        item.name = std::string(kSeatNames[seat]) + ", " + player.GetName(seat) + ", " + Plural(hand.CountCards(seat), "card", "cards");
        if (pad) item.name += ", score " + std::to_string(pad->GetScore(seat));
        if (seat == player.GetDealer()) item.name += ", dealer";
        // During a playout, no seat is announced as the one to play.
        if (seat == turn && !contents.playout) item.name += ", to play";
        if (s->frame.shown) item.x = s->frame.x, item.y = s->frame.y, item.w = s->frame.w, item.h = s->frame.h;
        items.push_back(std::move(item));
    }
}

void AddKnocker(const AccessFacts& facts, std::vector<AccessItem>& items) {
    const clsScorecard* pad = Game().Scorecard.get();
    if (!pad) return;
    AccessItem item;
    item.kind = AccessKind::Knocker;
    if (pad->m_flgPlayerHasGoneOut) {
        // The seat the turn stopped at went out; its hand is laid out while the others lay off.
        const int knocker = Game().Indicator ? Game().Indicator->GetPosition() : NOBODY;
        // When no seat is under the indicator, nothing is announced.
        if (knocker < SOUTH || knocker > EAST) return;
        // Zero deadwood is read as Gin; any deadwood at all is read as a knock.
        const bool gin = Game().Hand->GetDeadwoodPoints(knocker) == 0;
        item.name = Game().Player->GetName(knocker) + (gin ? " went Gin" : " knocked");
        if (facts.handScoreShown) item.description = "the others lay off";
    } else if (IsKnockerLit(CurrentKnockerFacts())) {
        item.name = "Knock";
        item.description = "press K to knock with the raised card";
        item.pressable = true;
    } else {
        return;
    }
    const ScorePadContents padContents = GetScorePadContents();
    // The rectangle is placed over the pad's knocker only while the pad is visible; otherwise it
    // stays empty.
    if (padContents.visible)
        item.x = padContents.knockerLeft, item.y = padContents.knockerTop, item.w = padContents.knockerWidth, item.h = padContents.knockerHeight;
    items.push_back(std::move(item));
}

}  // namespace

std::string CardName(int card) {
    // Jokers are named before the range check. Any other number outside 0..51 gives an empty name.
    if (card == LOW_JOKER || card == HIGH_JOKER) return "Joker";
    if (card < 0 || card > 51) return {};
    return std::string(kRankNames[CardRank(card)]) + " of " + kSuitNames[CardSuit(card)];
}

std::vector<AccessItem> GetTableAccessItems(const TableContents& contents, const AccessFacts& facts) {
    std::vector<AccessItem> items;
    // Game items need a running game past start-up and the stock, player and hand objects that the
    // helpers dereference. Without them, only the prompt and the status line are listed.
    if (contents.game && contents.play && HasGame() && Game().Stock && Game().Player && Game().Hand) {
        AddSouthsCards(contents, items);
        AddPiles(contents, items);
        AddSeats(contents, items);
        AddKnocker(facts, items);
    }
    AccessItem prompt;
    prompt.kind = AccessKind::Prompt;
    prompt.name = facts.prompt;
    prompt.description = "Prompt";
    items.push_back(std::move(prompt));
    AccessItem status;
    status.kind = AccessKind::Status;
    status.name = facts.status;
    status.description = "Status";
    items.push_back(std::move(status));
    return items;
}

// Returns the index of the first item of that kind, or -1.
int IndexOfAccessItem(const std::vector<AccessItem>& items, AccessKind kind) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == kind) return static_cast<int>(i);
    return -1;
}

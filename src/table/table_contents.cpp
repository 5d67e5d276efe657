/*
 * Reads the live game objects and turns them into plain TableContents values: card positions and
 * washes, frames and tags, the piles, the deal and the cut, the turn arrow and the hint balloon.
 * Painting and the accessibility list both work from this one snapshot. GetTableContents is the
 * entry point: it fills in the card size, the flags and the prompt's room, then, once start-up is
 * over, asks GetSeatContents for each seat and GetPileContents for the piles. GetSeatContents
 * combines GetHandContents with FrameOf. Each public getter first checks HasTableObjects and
 * returns a default, empty value when any object is missing. PlaceHintBalloon is separate: it
 * takes a HintBalloon and a text-measuring callback and places the balloon's box and tail.
 */
#include "table/table_contents.h"

#include "addons/search_path.h"
#include "ai/clsAIShared.h"
#include "ai/clsBot.h"
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/game_state.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/meld_layout.h"
#include "table/table_scale.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>

namespace {

// lround rounds halves away from zero, so 35.5 gives 36.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// Every object the table is drawn from; without one of them only the felt shows.
bool HasTableObjects() {
    if (!HasGame()) return false;
    const GameObjects& g = Game();
    return g.Table && g.Player && g.Hand && g.Deck && g.Eng && g.Stock;
}

// Shadows need the Win32 object; with no options object, they count as on.
bool ShadowsOn() { return Game().Win32 && (!Game().Opts || Game().Opts->m_flgDrawShadows); }
bool Playout() { return Game().Eng->m_flgPlayout || Game().Eng->m_flgPlayoutGame; }

// Returns NOBODY when there is no indicator, so no seat matches the turn.
int Turn() { return Game().Indicator ? Game().Indicator->GetPosition() : NOBODY; }

// The slots of a hand in the order South's cards are laid out (highest on the left when asked).
std::vector<int> SlotOrder() {
    // With MAX_CARDS slots, high-left order walks them from MAX_CARDS - 1 down to 0; otherwise
    // from 0 upward.
    const bool highLeft = Game().Scorecard && Game().Scorecard->IsSortHigh();
    std::vector<int> order;
    for (int i = 0; i < clsHand::MAX_CARDS; ++i) order.push_back(highLeft ? clsHand::MAX_CARDS - 1 - i : i);
    return order;
}

bool ShowsCardsOf(int seat) {
    const clsHand& hand = *Game().Hand;
    // North's cards also show on their own when only the partner's cards are open.
    return hand.m_flgViewCards || (seat == NORTH && hand.m_flgViewPartnersCards);
}

std::vector<TableCard> SouthFan() {
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    const clsDeck& deck = *Game().Deck;
    const int cw = deck.ScaledCardX();
    // This is the raise of a selected card: 16 pixels at scale 1, and 24 at scale 1.5.
    const int lift = Round(16 * deck.m_sngScaleFactor);
    // Each raised card of the selection is matched once.
    std::vector<int> selected = CardsInText(hand.GetPassSelectionString());
    // Pass selections add only the cards that are not already in the list taken from the text.
    for (int i = 0; i < hand.GetPassSelectCount(); ++i)
        if (int c = hand.GetPassSelections(i); c != NO_CARD && std::find(selected.begin(), selected.end(), c) == selected.end()) selected.push_back(c);
    const clsAIShared* coach = Game().AIShared.get();
    const std::vector<int> hinted = coach && coach->m_flgHinting ? CardsInText(coach->m_strHintText) : std::vector<int>{};
    const bool southsTurn = Turn() == SOUTH;
    const int lastPickup = Game().Stock->m_iLastPickup;
    const bool manualSort = hand.GetSortHandAlgo() == 6;
    const int dragging = Game().Table->m_iDraggingCard;
    // A raised card stands out of the fan, so it lies on top of its neighbours.
    std::vector<TableCard> lying, raised;
    int k = 0;
    for (int slot : SlotOrder()) {
        const int card = hand.GetCard(SOUTH, slot);
        if (card == NO_CARD) {
            // A card flying out keeps its place in the fan, empty.
            if (hand.GetHiddenCard(SOUTH, slot) != NO_CARD) ++k;
            continue;
        }
        // k counts placed cards plus hidden ones, so gaps stay in the fan. For example, left 100,
        // card width 71, overlap 0.25 and k 2 give 100 + round(35.5) = 136.
        const int x = player.GetCardsLeft(SOUTH) + Round(k * cw * static_cast<double>(deck.m_sngCardXPercent));
        ++k;
        int raise = 0;
        if (auto it = std::find(selected.begin(), selected.end(), card); it != selected.end()) {
            raise = lift;
            // A matched entry is erased, so each entry raises only one card.
            selected.erase(it);
        } else if (slot == hand.m_iHighLight) {
            // The keyboard's slot peeks up a quarter of the lift: 4 pixels at scale 1.
            raise = lift / 4;
        }
        CardWash wash = CardWash::None;
        // Later tests win: a dragged wash overrides a picked-up one, which overrides a hint.
        if (std::find(hinted.begin(), hinted.end(), card) != hinted.end()) wash = CardWash::Hint;
        if (card == lastPickup && southsTurn) wash = CardWash::PickedUp;
        if (manualSort && dragging != NO_CARD && card == dragging) wash = CardWash::Dragged;
        // Only a full lift counts as raised. The keyboard's quarter raise does not count, and with
        // a lift of 0 no card is raised.
        TableCard placed{card, x, player.GetCardsTop(SOUTH) - raise, true, wash, slot == hand.m_iHighLight, false, raise == lift && lift > 0};
        (raise == lift && lift > 0 ? raised : lying).push_back(placed);
    }
    // Raised cards follow the lying ones, so they are drawn over their neighbours.
    lying.insert(lying.end(), raised.begin(), raised.end());
    return lying;
}

// North and West lay rows of four; East one row per suit, ending at the right margin.
std::vector<TableCard> OpenRows(int seat) {
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    const clsDeck& deck = *Game().Deck;
    const int cw = deck.ScaledCardX(), ch = deck.ScaledCardY();
    const int W = Game().Table->m_iTableWidth;
    // The overlap of open cards sits halfway between 0.25 and the fan's overlap: 0.25 stays 0.25,
    // and 0.5 gives 0.375.
    const double r = (deck.m_sngCardXPercent - 0.25) / 2 + 0.25;
    const double yStep = ch * static_cast<double>(deck.m_sngCardYPercent);
    const int textH = player.m_iTextHeight;
    const int top = player.GetCardsTop(seat);
    std::vector<TableCard> cards;
    int d = 0, row = 0, suitCount = 0, previousSuit = -1;
    bool first = true;
    for (int slot : SlotOrder()) {
        const int card = hand.GetCard(seat, slot);
        if (card == NO_CARD) continue;
        // A row starts at the first card, after four cards for North and West, or once East's
        // countdown drops below zero.
        if (first || d == 4 || d < 0) {
            // Rows are counted from 1, so the first row already lies one row step down.
            ++row;
            if (seat == EAST) {
                if (CardSuit(card) != previousSuit) suitCount = 0;
                int ofSuit = 0;
                for (int i = 0; i < clsHand::MAX_CARDS; ++i)
                    if (int c = hand.GetCard(seat, i); c != NO_CARD && CardSuit(c) == CardSuit(card)) ++ofSuit;
                // East counts down from the number of cards of this suit still to place, capped at
                // 7. Three hearts get d 2, 1 and 0, so the last one ends at the right margin, and
                // d -1 then opens a new row. Nine of one suit fill a row of eight, then one more
                // row of one.
                d = std::min(ofSuit - 1 - suitCount, 7);
            } else {
                d = 0;
            }
        }
        first = false;
        int x = 0, y = 0;
        if (seat == NORTH) {
            x = player.GetFaceX(NORTH) + Round(d * cw * r);
            y = top + textH + Round(row * yStep);
        } else if (seat == WEST) {
            x = player.GetCardsLeft(WEST) + Round(d * cw * r);
            y = top - ch / 2 + Round(row * yStep);
        } else {
            // East's x counts back from 12 pixels short of the table's right edge, less one card
            // width.
            x = W - 12 - cw - Round(d * cw * r);
            y = top - ch / 2 + Round(row * yStep);
        }
        cards.push_back({card, x, y});
        previousSuit = CardSuit(card);
        if (seat == EAST) {
            --d;
            ++suitCount;
        } else {
            ++d;
        }
    }
    return cards;
}

// The plate's reference is the y of the first open row as OpenRows places it. East's plate is
// anchored by its right edge at the cards' right margin.
NamePlate PlateOf(int seat) {
    const clsPlayer& player = *Game().Player;
    const clsDeck& deck = *Game().Deck;
    const int ch = deck.ScaledCardY();
    const int rowStep = Round(ch * static_cast<double>(deck.m_sngCardYPercent));
    NamePlate plate;
    plate.shown = true;
    plate.name = player.GetName(seat);
    if (seat == WEST) {
        plate.x = player.GetCardsLeft(WEST) + 1;
        plate.reference = player.GetCardsTop(WEST) - ch / 2 + rowStep;
    } else if (seat == NORTH) {
        plate.x = player.GetFaceX(NORTH) + 1;
        plate.reference = player.GetCardsTop(NORTH) + player.m_iTextHeight + rowStep;
    } else {
        plate.x = Game().Table->m_iTableWidth - 12;
        plate.fromRight = true;
        plate.reference = player.GetCardsTop(EAST) - ch / 2 + rowStep;
    }
    return plate;
}

bool IsMissingCustomFace(const std::string& name) {
    clsBot* bot = Game().Bot.get();
    // Only characters of changed personalities can have lost their pictures with a skin.
    if (!bot || !bot->AreBotsCustomized() || bot->IsDefaultBot(name, true) || bot->FindPerson(name) < 0) return false;
    return FindGameFile("Faces\\" + name + ".gif").empty();
}

FaceFrame FrameOf(int seat, const TableViewFacts& facts) {
    const TableMeasures& measures = facts.measures;
    clsPlayer& player = *Game().Player;
    FaceFrame f;
    // Absent seats, and seats whose faces are turned off (South by its own avatar option), get a
    // frame that is not shown.
    if (player.IsNotPlaying(seat)) return f;
    if (seat == SOUTH ? !player.m_flgViewAvatar : !player.m_flgViewFaces) return f;
    f.shown = true;
    f.x = player.GetFaceX(seat);
    f.y = player.GetFaceY(seat);
    f.w = player.GetFrameWidth();
    f.h = player.GetFrameHeight();
    f.name = player.GetName(seat);
    f.face = player.GetFaceName(seat);
    f.missingFace = facts.lookForMissingFaces && seat != SOUTH && IsMissingCustomFace(f.name);
    // A seat that enjoys the last result smiles until the next reaction is weighed.
    f.happy = player.IsHappy(seat);
    // Every face but the one whose turn it is is dimmed.
    f.dimmed = Game().Opts && Game().Opts->m_flgDimFaces && Game().Win32 && !Playout() && seat != Turn();
    const clsPlayer::Rgb rgb = player.GetRatingColor(seat, "");
    f.nameR = rgb.r, f.nameG = rgb.g, f.nameB = rgb.b;
    f.taunting = player.m_iPosTaunting == seat;
    // The tag: "D" for the dealer while the hand starts, else the cards held.
    const std::string& state = Game().Eng->m_strGameState;
    // "D" shows only during a new hand or an upcard offer. While the deck shuffles, the dealer
    // reads "Dealing"; otherwise each seat shows its card count.
    const bool dealer = seat == player.GetDealer() && (state == gamestate::kNewHand || gamestate::IsUpcardOffer(state));
    f.tag = Game().Deck->m_flgShuffling && seat == player.GetDealer() ? "Dealing" : dealer ? "D" : std::to_string(Game().Hand->CountCards(seat));
    f.dealerPicture = dealer;
    // Without a measuring callback, the tag's size stays 0 by 0 when it is placed.
    if (measures.tagBox) std::tie(f.tagW, f.tagH) = measures.tagBox(f.tag);
    const clsPlayer::TagPlace place = player.GetTagPlace(seat, f.tagW, f.tagH, measures.dealerW, measures.dealerH, measures.gap);
    f.tagX = place.tagX, f.tagY = place.tagY, f.pictureX = place.pictureX, f.pictureY = place.pictureY;
    return f;
}

}  // namespace

HandContents GetHandContents(int seat, bool handScoreShown) {
    HandContents h;
    if (!HasTableObjects() || seat < SOUTH || seat > EAST) return h;
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    // An open hand carries its name on a plate in place of its frame, even while a
    // replay runs and no card is laid.
    if (!player.IsNotPlaying(seat) && seat != SOUTH && !handScoreShown && ShowsCardsOf(seat)) h.plate = PlateOf(seat);
    // A replay to a round shows no cards, but a plate set above stays.
    if (Game().Eng->m_flgReplayToRound) return h;
    // South's cards show while they are passed, and at the hand's end in any case.
    const bool southAnyway = seat == SOUTH && (handScoreShown || Game().Eng->m_strGameState == gamestate::kNewPass);
    // Absent seats show nothing, except South while passing or at the hand's end.
    if (player.IsNotPlaying(seat) && !southAnyway) return h;
    if (handScoreShown) {
        h.look = HandLook::Melds;
        // At the hand's end, every seat shows its melds as laid out, with laid-off cards washed
        // and deadwood marked.
        for (const PlacedCard& c : EndOfHandCards(seat))
            h.cards.push_back({c.card, c.x, c.y, true, c.kind == MeldKind::Layoff ? CardWash::Layoff : CardWash::None, false,
                               c.kind == MeldKind::Deadwood});
        return h;
    }
    if (seat == SOUTH) {
        h.look = HandLook::Fan;
        h.cards = SouthFan();
        return h;
    }
    if (ShowsCardsOf(seat)) {
        h.look = HandLook::Rows;
        h.cards = OpenRows(seat);
        return h;
    }
    // Face down: two backs stand for the hand; the count is on the seat's tag.
    h.look = HandLook::Backs;
    const int n = hand.CountCards(seat);
    // Face-down hands show at most two backs, a quarter card apart: with a card width of 72, the
    // second back lies 18 pixels to the right.
    const int x = player.GetCardsLeft(seat), y = player.GetCardsTop(seat), quarter = Game().Deck->ScaledCardX() / 4;
    if (seat == NORTH) {
        // North's stack is drawn from the right, so its left back lies on top.
        if (n >= 2) h.cards.push_back({kCardBack, x + quarter, y});
        if (n >= 1) h.cards.push_back({kCardBack, x, y});
    } else {
        if (n >= 1) h.cards.push_back({kCardBack, x, y});
        if (n >= 2) h.cards.push_back({kCardBack, x + quarter, y});
    }
    return h;
}

SeatContents GetSeatContents(int seat, const TableViewFacts& facts) {
    SeatContents s;
    s.seat = seat;
    if (!HasTableObjects() || seat < SOUTH || seat > EAST) return s;
    s.playing = !Game().Player->IsNotPlaying(seat);
    // At the hand's end, the frame lies under the hand.
    s.frameUnderHand = facts.handScoreShown;
    s.hand = GetHandContents(seat, facts.handScoreShown);
    s.frame = FrameOf(seat, facts);
    return s;
}

PileContents GetPileContents(const std::string& status) {
    PileContents piles;
    if (!HasTableObjects()) return piles;
    // Nothing of the piles shows while the deck is cut or a replay runs.
    if (Game().Deck->m_flgCuttingDeck || Game().Eng->m_flgReplayToRound) return piles;
    piles.shown = true;
    const clsStock& stock = *Game().Stock;
    const bool shadows = ShadowsOn();
    const int top = stock.GetTop(), left = stock.m_iStockPileLeft;
    const int count = stock.GetStockCount();
    const int backs = StockBacksShown(count);
    // The stock shows its thickness: a back more for every ten cards, 2 pixels apart.
    for (int i = 0; i < backs; ++i) piles.stock.push_back({kCardBack, left + 2 * i, top});
    // This is the top back's x offset: 3 backs give 4 pixels.
    const int offset = backs > 0 ? 2 * (backs - 1) : 0;
    CardWash mark = CardWash::None;
    // A chosen stock overrides a hint. With shadows it is drawn as a washed back on top of the
    // stack; without them, as a ring.
    if (stock.m_iHintedPickup == PICK_STOCK) mark = CardWash::Hint;
    if (Game().Eng->m_Input.m_iSelected == PICK_STOCK) mark = CardWash::Chosen;
    if (backs > 0 && mark != CardWash::None) {
        if (shadows) piles.stock.push_back({kCardBack, left + offset, top, true, mark});
        else piles.stockRing = {true, left + offset, top, mark};
    }
    // The stock's label shows only during tutorial steps 5 through 8.
    const int step = Game().Eng->m_iTutorialStep;
    if (step >= 5 && step <= 8) {
        // Named on its free side: right of it the discard pile would hide the word.
        piles.stockLabel = true;
        piles.labelX = left;
        piles.labelY = top;
    }
    const int discards = stock.GetDiscardCount();
    const int pile = stock.m_iDiscardPileLeft;
    // Up to two cards show under the top one, 4 and 2 pixels to its left; GetDiscard(discards) is
    // the top card.
    if (discards > 2) piles.discard.push_back({stock.GetDiscard(discards - 2), pile - 4, top});
    if (discards > 1) piles.discard.push_back({stock.GetDiscard(discards - 1), pile - 2, top});
    if (discards > 0) {
        const std::string& state = Game().Eng->m_strGameState;
        CardWash wash = CardWash::None;
        // A hint on the top card's index marks it. A selection made while drawing overrides that
        // with the chosen wash.
        if (stock.m_iHintedPickup == discards) wash = CardWash::Hint;
        if (Game().Eng->m_Input.m_iSelected >= 0 && gamestate::IsDrawing(state)) wash = CardWash::Chosen;
        piles.discard.push_back({stock.GetDiscard(discards), pile, top, true, wash});
        // The status line asks for the pickup or a discard: the pile is where to click.
        std::string lower = status;
        // The match ignores case, and both words must appear in the status line.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find("pickup") != std::string::npos && lower.find("discard") != std::string::npos) {
            if (shadows) piles.discard.push_back({stock.GetDiscard(discards), pile, top, true, CardWash::Chosen});
            else piles.discardRing = {true, pile, top, CardWash::Chosen};
        }
    } else if (count > 0) {
        // An empty discard pile shows an outline in its place while the stock still has cards;
        // with neither, nothing shows.
        piles.discard.push_back({kCardOutline, pile, top, false, CardWash::Empty});
    }
    return piles;
}

TableContents GetTableContents(const TableViewFacts& facts) {
    TableContents t;
    if (!HasTableObjects()) return t;
    t.game = true;
    const GameObjects& g = Game();
    const clsPlayer& player = *g.Player;
    const clsDeck& deck = *g.Deck;
    t.cardW = deck.ScaledCardX();
    t.cardH = deck.ScaledCardY();
    t.shadows = ShadowsOn();
    t.largeIndices = g.Opts && g.Opts->m_flgLargeIndices;
    t.playout = Playout();
    t.blending = g.Win32 != nullptr;
    t.tableWidth = g.Table->m_iTableWidth;
    const std::string& state = g.Eng->m_strGameState;
    // The felt shows once the start-up state is left; the cards need start-up to be entirely over.
    t.background = state != gamestate::kStartup;
    t.play = !gamestate::IsStartingUp(state);

    // The prompt's room is filled even before play begins, so the prompt can be placed during
    // start-up.
    PromptRoom& room = t.room;
    room.viewPrompt = g.Table->m_flgViewPrompt;
    room.known = true;
    room.westPlays = !player.IsNotPlaying(WEST);
    room.eastPlays = !player.IsNotPlaying(EAST);
    room.westFrameRight = player.GetFaceX(WEST) + player.GetFrameWidth();
    room.eastFrameLeft = player.GetFaceX(EAST);
    room.northFrameBottom = player.GetFaceY(NORTH) + player.GetFrameHeight();
    room.pilesTop = g.Stock->GetTop();
    room.pilesBottom = g.Stock->GetTop() + t.cardH;
    // This is the midpoint between the stock's left edge and the discard pile's right edge.
    room.pilesCentre = (g.Stock->m_iStockPileLeft + g.Stock->m_iDiscardPileLeft + t.cardW) / 2;
    // This is the top of a raised South card, using the same scaled 16-pixel lift as SouthFan.
    room.raisedCardTop = player.GetCardsTop(SOUTH) - Round(16 * deck.m_sngScaleFactor);

    if (g.Table->m_flgCarrying) t.carriedCard = g.Hand->GetCard(SOUTH, g.Table->m_iPressedSlot);
    if (const clsChat* chat = GameChat(); chat && chat->m_flgIsVisible) t.chat = chat->GetView();
    // During start-up, only the measures, the room, the carried card and the chat are filled in.
    if (!t.play) return t;

    // Seats are listed East, North, West, South; the accessibility list looks them up by number.
    for (int seat : {EAST, NORTH, WEST, SOUTH}) t.seats.push_back(GetSeatContents(seat, facts));
    t.piles = GetPileContents(facts.status);
    // The deal: the cards dealt so far land face down at their seats.
    for (const clsDeck::FlyingCard& c : deck.m_dealCards)
        if (c.seat >= 0 && c.seat <= 3) t.dealt.push_back({kCardBack, player.GetCardsLeft(c.seat) + c.offset, player.GetCardsTop(c.seat)});
    if (deck.m_flgCuttingDeck) {
        // The deck spread in an arc, one more back at every step of the spread.
        for (int i = 0; i < deck.m_iCutCardsShown && i < deck.m_iLastDeckIndex; ++i) {
            TableCard c{kCardBack, 0, 0, i == 0};
            deck.GetCutCardPosition(i, c.x, c.y);
            t.cut.push_back(c);
        }
    }
    // The arrow shows only while the indicator is visible and over a seat that is playing.
    if (const clsIndicator* ind = g.Indicator.get(); ind && ind->m_flgView && !player.IsNotPlaying(ind->GetPosition())) {
        const int seat = ind->GetPosition();
        t.arrow = {true, seat, player.GetFaceX(seat), player.GetFaceY(seat), player.GetFrameWidth(), player.GetFrameHeight()};
    }
    t.hint = GetHintBalloon();
    return t;
}

std::string HintBalloonText(const std::string& hint, const std::string& coachName) {
    // An empty hint, or one that starts with a comma, gets no balloon.
    if (hint.empty() || hint.front() == ',') return {};
    std::string text = hint;
    bool quoted = false;
    if (!coachName.empty()) {
        const std::string suggests = coachName + " suggests";
        if (size_t at = text.find(suggests); at != std::string::npos) {
            text.replace(at, suggests.size(), "\"I suggest");
            quoted = true;
        } else if (size_t at2 = text.find(coachName); at2 != std::string::npos && at2 <= 4) {
            // Only the coach speaking of itself; its name later in a reason stays.
            text.replace(at2, coachName.size(), "\"I");
            quoted = true;
        }
    }
    // A closing quote is added only when an opening one went in.
    if (quoted) text += '"';
    return text;
}

HintBalloon GetHintBalloon() {
    HintBalloon b;
    if (!HasTableObjects() || !Game().AIShared) return b;
    const GameObjects& g = Game();
    const clsAIShared& coach = *g.AIShared;
    // No balloon shows while hinting is off, during a playout, or while the deck is cut.
    if (!coach.m_flgHinting || Playout() || g.Deck->m_flgCuttingDeck) return b;
    b.text = HintBalloonText(coach.m_strHintText, coach.GetName(coach.m_iHelpStyle));
    if (b.text.empty()) return b;
    const clsPlayer& player = *g.Player;
    const clsDeck& deck = *g.Deck;
    const clsStock& stock = *g.Stock;
    const int cw = deck.ScaledCardX(), ch = deck.ScaledCardY();
    b.tableWidth = g.Table->m_iTableWidth;
    b.fanLeft = player.GetCardsLeft(SOUTH);
    b.fanTop = player.GetCardsTop(SOUTH);
    // The balloon sits above the fan's raise plus 4 more scaled pixels.
    b.lift = Round(16 * deck.m_sngScaleFactor) + Gfx(4);
    // The balloon may reach the right edge of East's frame. Without East's frame, it may reach 12
    // pixels short of the table's edge; a missing West frame likewise counts as the 12-pixel
    // margin.
    b.spanRight = player.IsNotPlaying(EAST) || !player.m_flgViewFaces ? b.tableWidth - 12
                                                                       : player.GetFaceX(EAST) + player.GetFrameWidth();
    b.westFrameRight = player.IsNotPlaying(WEST) || !player.m_flgViewFaces ? 12 : player.GetFaceX(WEST) + player.GetFrameWidth();
    b.eastFrameLeft = player.IsNotPlaying(EAST) || !player.m_flgViewFaces ? b.tableWidth - 12 : player.GetFaceX(EAST);
    // A pickup hint names a pile; a discard hint the card of South's it raised.
    if (stock.m_iHintedPickup == PICK_STOCK) {
        b.target = HintTarget::Stock;
        // The stock's target widens by its drawn thickness: 25 cards give min(2, 3) * 2 = 4
        // pixels.
        const int offset = std::min(stock.GetStockCount() / 10, 3) * 2;
        b.targetX = stock.m_iStockPileLeft;
        b.targetY = stock.GetTop();
        b.targetW = cw + offset;
        b.targetH = ch;
    } else if (stock.m_iHintedPickup != NO_CARD) {
        b.target = HintTarget::Discard;
        b.targetX = stock.m_iDiscardPileLeft;
        b.targetY = stock.GetTop();
        b.targetW = cw;
        b.targetH = ch;
    } else {
        // The first card the hint names that South holds is the one to throw.
        const std::vector<TableCard> fan = SouthFan();
        for (int named : CardsInText(coach.m_strHintText)) {
            auto it = std::find_if(fan.begin(), fan.end(), [named](const TableCard& c) { return c.card == named; });
            if (it == fan.end()) continue;
            b.target = HintTarget::Card;
            b.card = it->card;
            b.targetX = it->x;
            b.targetY = it->y;
            b.targetW = cw;
            b.targetH = ch;
            break;
        }
    }
    // The balloon shows only when a target was found, so a discard hint that names no card South
    // holds gets none.
    b.shown = b.target != HintTarget::None;
    return b;
}

HintBalloonBox PlaceHintBalloon(const HintBalloon& b, const std::function<std::pair<int, int>(int)>& measure, int gap) {
    HintBalloonBox box;
    // measure(width) gives the text's size when wrapped to that width; without it, nothing is
    // placed.
    if (!b.shown || !measure) return box;
    auto overSouth = [&] {
        // Over South's cards, from the fan's left edge; its tail points down at the card.
        const int span = std::max(b.spanRight - b.fanLeft, 1);
        const auto [w, h] = measure(span);
        box.w = std::min(w, span);
        box.h = h;
        // The box goes above the raised cards, but never above the window's top.
        box.y = std::max(b.fanTop - b.lift - box.h, 0);
        box.x = b.fanLeft;
        // Over a card far right, the balloon moves along so the card stays under it.
        const int targetMid = b.targetX + b.targetW / 2;
        // For example, with fan left 100, width 200 and gap 10, a card middle of 320 is past 290,
        // so x becomes min(330 - 200, spanRight - 200), which is 130 when the span allows.
        if (targetMid > box.x + box.w - gap) box.x = std::min(targetMid + gap - box.w, b.spanRight - box.w);
        // The tail stays at least one gap inside either edge of the box.
        box.tipX = std::clamp(targetMid, box.x + gap, box.x + box.w - gap);
        box.tipY = b.targetY;
    };
    if (b.target == HintTarget::Card) {
        overSouth();
        return box;
    }
    // Beside a pile: on its outer side (the stock's left, the pile's right), level with it.
    const bool left = b.target == HintTarget::Stock;
    // This is the free width between the pile and the neighbouring frame, with a gap on each side.
    const int room = left ? b.targetX - gap - (b.westFrameRight + gap) : (b.eastFrameLeft - gap) - (b.targetX + b.targetW + gap);
    const int widest = std::min(room, Gfx(360));
    // The side is used only when it offers at least 150 scaled pixels, and the balloon there is at
    // most 360 wide.
    if (widest >= Gfx(150)) {
        const auto [w, h] = measure(widest);
        box.w = std::min(w, widest);
        box.h = h;
        box.x = left ? b.targetX - gap - box.w : b.targetX + b.targetW + gap;
        // The box is centred on the pile's middle, but never above the window's top.
        box.y = std::max(b.targetY + b.targetH / 2 - box.h / 2, 0);
        box.tipX = left ? b.targetX : b.targetX + b.targetW;
        box.tipY = b.targetY + b.targetH / 2;
        return box;
    }
    // No room at the side: over South's cards, the tail up to the pile.
    overSouth();
    // The tail is aimed at the middle of the pile's lower edge, clamped inside the box.
    box.tipX = std::clamp(b.targetX + b.targetW / 2, box.x + gap, box.x + box.w - gap);
    box.tipY = b.targetY + b.targetH;
    return box;
}

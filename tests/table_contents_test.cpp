// What the table shows, gathered without a window: a headless game at a known
// four-seat deal (South to discard, ten cards each, the 4H on the pile), laid out
// for a table of 900 x 700.
#include "ai/clsAIShared.h"
#include "ai/clsBot.h"
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "support/four_seat_deal.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/meld_layout.h"
#include "table/table_contents.h"
#include "table/table_scale.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

struct Contents : ::testing::Test {
    HeadlessGame g;
    clsHand* hand;
    clsPlayer* player;
    clsStock* stock;
    Contents() {
        g_sngGfxScale = 1.0f;
        Game().CreateAll();
        Game().Opts->ResetOptions("");
        DealFourSeats({"QD", "KD", "2H", "3H"});
        hand = Game().Hand.get();
        player = Game().Player.get();
        stock = Game().Stock.get();
        Game().Table->m_iTableWidth = 900;
        Game().Table->m_iTableHeight = 700;
        CheckIfScalingNeeded();
        player->SizeFaces();
        stock->Resize();
        Game().Scorecard->Resize();
    }
    ~Contents() override { g_sngGfxScale = 1.0f; }
    static TableViewFacts Facts(bool handScoreShown = false, const std::string& status = "") {
        TableViewFacts f;
        f.handScoreShown = handScoreShown;
        f.status = status;
        // Tags as wide as their text at 7 pixels a character, 14 high.
        f.measures.tagBox = [](const std::string& tag) { return std::pair<int, int>(7 * static_cast<int>(tag.size()) + 8, 14); };
        f.measures.dealerW = 20, f.measures.dealerH = 12, f.measures.gap = 3;
        return f;
    }
    static const SeatContents& Seat(const TableContents& t, int seat) {
        return *std::find_if(t.seats.begin(), t.seats.end(), [&](const SeatContents& s) { return s.seat == seat; });
    }
    std::vector<int> Held(int seat) const {
        std::vector<int> cards;
        for (int slot = 0; slot < clsHand::MAX_CARDS; ++slot)
            if (int c = hand->GetCard(seat, slot); c != NO_CARD) cards.push_back(c);
        std::sort(cards.begin(), cards.end());
        return cards;
    }
    static std::vector<int> Codes(const HandContents& h) {
        std::vector<int> cards;
        for (const TableCard& c : h.cards) cards.push_back(c.card);
        std::sort(cards.begin(), cards.end());
        return cards;
    }
    const TableCard& InFan(const HandContents& fan, int card) const {
        return *std::find_if(fan.cards.begin(), fan.cards.end(), [&](const TableCard& c) { return c.card == card; });
    }
};

}  // namespace

// The seats are drawn East, North, West, then South (after the piles), each
// with its frame where it plays.
TEST_F(Contents, FourSeatsInDrawingOrder) {
    const TableContents t = GetTableContents(Facts());
    ASSERT_TRUE(t.game && t.play);
    ASSERT_EQ(t.seats.size(), 4u);
    const int order[4] = {EAST, NORTH, WEST, SOUTH};
    for (size_t i = 0; i < 4; ++i) {
        const SeatContents& s = t.seats[i];
        EXPECT_EQ(s.seat, order[i]);
        EXPECT_TRUE(s.playing && s.frame.shown) << s.seat;
        EXPECT_EQ(s.frame.x, player->GetFaceX(s.seat));
        EXPECT_EQ(s.frame.y, player->GetFaceY(s.seat));
        EXPECT_EQ(s.frame.name, player->GetName(s.seat));
    }
    EXPECT_EQ(t.cardW, Game().Deck->ScaledCardX());
    // The turn arrow at the seat whose turn it is, when the indicator is on.
    Game().Indicator->m_flgView = false;
    EXPECT_FALSE(GetTableContents(Facts()).arrow.shown);
    Game().Indicator->m_flgView = true;
    Game().Indicator->SetPosition(EAST);
    const TurnArrow arrow = GetTableContents(Facts()).arrow;
    EXPECT_TRUE(arrow.shown);
    EXPECT_EQ(arrow.seat, EAST);
    EXPECT_EQ(arrow.frameX, player->GetFaceX(EAST));
}

// Which hands lie face up: South's always; the others as backs unless all cards
// are shown, or, for North alone, the partner's. Open rows carry a name plate in
// place of the frame.
TEST_F(Contents, WhichHandsLieFaceUp) {
    using L = HandLook;
    struct Case {
        bool all, partner;
        L west, north, east;
    };
    const Case cases[] = {
        {false, false, L::Backs, L::Backs, L::Backs},
        {true, false, L::Rows, L::Rows, L::Rows},
        {false, true, L::Backs, L::Rows, L::Backs},
    };
    for (const Case& c : cases) {
        hand->m_flgViewCards = c.all;
        hand->m_flgViewPartnersCards = c.partner;
        const TableContents t = GetTableContents(Facts());
        EXPECT_EQ(Seat(t, SOUTH).hand.look, L::Fan);
        EXPECT_EQ(Codes(Seat(t, SOUTH).hand), Held(SOUTH));
        const std::pair<int, L> seats[] = {{WEST, c.west}, {NORTH, c.north}, {EAST, c.east}};
        for (const auto& [seat, look] : seats) {
            const HandContents& h = Seat(t, seat).hand;
            EXPECT_EQ(h.look, look) << "seat " << seat << " all " << c.all;
            EXPECT_EQ(h.plate.shown, look == L::Rows) << seat;
            if (look == L::Rows) {
                EXPECT_EQ(Codes(h), Held(seat)) << seat;
            } else {
                ASSERT_EQ(h.cards.size(), 2u) << seat;
                EXPECT_TRUE(h.cards[0].card == kCardBack && h.cards[1].card == kCardBack) << seat;
            }
        }
    }
}

// Two backs stand for a hidden hand, a quarter card apart; North's stack is drawn
// from the right, so its left back lies on top. A hand of one card shows one back.
TEST_F(Contents, HiddenHandsAsTwoBacks) {
    const int quarter = Game().Deck->ScaledCardX() / 4;
    const TableContents t = GetTableContents(Facts());
    for (int seat : {WEST, NORTH, EAST}) {
        const std::vector<TableCard>& backs = Seat(t, seat).hand.cards;
        ASSERT_EQ(backs.size(), 2u);
        const int x = player->GetCardsLeft(seat);
        const int first = seat == NORTH ? x + quarter : x, second = seat == NORTH ? x : x + quarter;
        EXPECT_EQ(backs[0].x, first) << seat;
        EXPECT_EQ(backs[1].x, second) << seat;
        EXPECT_EQ(backs[0].y, player->GetCardsTop(seat));
    }
    const std::vector<int> west = Held(WEST);
    for (size_t i = 1; i < west.size(); ++i) hand->RemoveCard(WEST, west[i]);
    ASSERT_EQ(hand->CountCards(WEST), 1);
    EXPECT_EQ(GetHandContents(WEST, false).cards.size(), 1u);
}

// A raised card stands 16 pixels out of the fan and is drawn last, over its
// neighbours; the keyboard's card stands a quarter of that out, with its edge.
TEST_F(Contents, TheRaisedCardStandsOutOnTop) {
    const int raisedCard = hand->GetCard(SOUTH, 3), keyed = 6, keyedCard = hand->GetCard(SOUTH, keyed);
    hand->SetCardPopup(raisedCard);
    hand->m_iHighLight = keyed;
    const HandContents fan = GetHandContents(SOUTH, false);
    ASSERT_EQ(fan.cards.size(), 10u);
    const int top = player->GetCardsTop(SOUTH), lift = static_cast<int>(std::lround(16 * Game().Deck->m_sngScaleFactor));
    EXPECT_EQ(fan.cards.back().card, raisedCard);
    EXPECT_EQ(fan.cards.back().y, top - lift);
    EXPECT_EQ(InFan(fan, keyedCard).y, top - lift / 4);
    EXPECT_TRUE(InFan(fan, keyedCard).keyboardEdge);
    for (const TableCard& c : fan.cards) {
        if (c.card != raisedCard && c.card != keyedCard) EXPECT_EQ(c.y, top) << CardToText(c.card);
        if (c.card != keyedCard) EXPECT_FALSE(c.keyboardEdge);
    }
    // Raised, the card keeps its place in the fan: the fourth from the left.
    EXPECT_EQ(fan.cards.back().x, player->GetFanCardX(SOUTH, 3));
}

// The washes of South's cards: the coach's hint, the card just taken while it is
// still South's turn, the card carried in a hand sorted by hand (the later wins).
TEST_F(Contents, SouthsCardsWashedByWhatTheyMean) {
    const int a = hand->GetCard(SOUTH, 0), b = hand->GetCard(SOUTH, 1);
    struct Case {
        bool hinting, southsTurn, manualDrag;
        CardWash a, b;
    };
    const Case cases[] = {
        {false, true, false, CardWash::None, CardWash::PickedUp},
        {true, true, false, CardWash::Hint, CardWash::PickedUp},
        {true, false, false, CardWash::Hint, CardWash::Hint},
        {true, true, true, CardWash::Dragged, CardWash::PickedUp},
    };
    for (const Case& c : cases) {
        Game().AIShared->m_flgHinting = c.hinting;
        Game().AIShared->m_strHintText = CardToText(a) + " " + CardToText(b);
        stock->m_iLastPickup = b;
        Game().Indicator->SetPosition(c.southsTurn ? SOUTH : NORTH);
        hand->SetSortHandAlgo(c.manualDrag ? 6 : 0);
        Game().Table->m_iDraggingCard = c.manualDrag ? a : NO_CARD;
        const HandContents fan = GetHandContents(SOUTH, false);
        EXPECT_EQ(InFan(fan, a).wash, c.a) << c.hinting << c.southsTurn << c.manualDrag;
        EXPECT_EQ(InFan(fan, b).wash, c.b) << c.hinting << c.southsTurn << c.manualDrag;
    }
}

// Every hand lies as its melds only while the hand's result is read, South's too,
// with the deadwood marked; a seat that does not play shows nothing.
TEST_F(Contents, OpenHandsOnlyAtTheHandsEnd) {
    for (int s = 0; s < 4; ++s) hand->CalcMelds(s, false);
    const TableContents during = GetTableContents(Facts(false));
    const TableContents after = GetTableContents(Facts(true));
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        EXPECT_NE(Seat(during, seat).hand.look, HandLook::Melds) << seat;
        const SeatContents& s = Seat(after, seat);
        EXPECT_EQ(s.hand.look, HandLook::Melds) << seat;
        EXPECT_TRUE(s.frameUnderHand);
        EXPECT_FALSE(s.hand.plate.shown);
        EXPECT_EQ(Codes(s.hand), Held(seat)) << seat;
        const std::vector<PlacedCard> placed = EndOfHandCards(seat);
        ASSERT_EQ(placed.size(), s.hand.cards.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(s.hand.cards[i].x, placed[i].x);
            EXPECT_EQ(s.hand.cards[i].deadwood, placed[i].kind == MeldKind::Deadwood) << seat << " " << i;
        }
    }
    hand->m_flgViewCards = true;
    EXPECT_EQ(GetHandContents(WEST, true).look, HandLook::Melds);
    Game().Scorecard->SetPlayerConfigOption(0);
    player->SetNotPlayingFlags();
    EXPECT_EQ(GetHandContents(WEST, false).look, HandLook::None);
    EXPECT_FALSE(GetSeatContents(WEST, Facts()).frame.shown);
    // A replay lays no hand, but an open hand keeps its name plate.
    Game().Eng->m_flgReplayToRound = true;
    EXPECT_EQ(GetHandContents(SOUTH, false).look, HandLook::None);
    EXPECT_TRUE(GetHandContents(NORTH, false).plate.shown);
}

// The tag: "D" with the dealer picture while the hand starts (the deal and the
// upcard offer), "Dealing" while shuffling, otherwise the cards held.
TEST_F(Contents, TheDealerTag) {
    player->SetDealer(WEST);
    struct Case {
        const char* state;
        bool shuffling;
        const char* west;
        bool picture;
    };
    const Case cases[] = {
        {"NewHand", false, "D", true},        {"PickupOrPass", false, "D", true}, {"Pickup", false, "10", false},
        {"DiscardOrMeld", false, "10", false}, {"Pickup", true, "Dealing", false},
    };
    for (const Case& c : cases) {
        Game().Eng->m_strGameState = c.state;
        Game().Deck->m_flgShuffling = c.shuffling;
        const TableContents t = GetTableContents(Facts());
        const FaceFrame& west = Seat(t, WEST).frame;
        EXPECT_EQ(west.tag, c.west) << c.state;
        EXPECT_EQ(west.dealerPicture, c.picture) << c.state;
        EXPECT_EQ(Seat(t, NORTH).frame.tag, "10") << c.state;
        // The tag box is as wide as the window measured it, placed beside the frame.
        const clsPlayer::TagPlace place = player->GetTagPlace(WEST, west.tagW, west.tagH, 20, 12, 3);
        EXPECT_EQ(west.tagW, 7 * static_cast<int>(std::string(c.west).size()) + 8);
        EXPECT_EQ(west.tagX, place.tagX);
        EXPECT_EQ(west.pictureY, place.pictureY);
    }
}

// The stock shows a back more for every ten cards, 2 pixels apart; the discard
// pile its top three cards, the top one at the pile's place.
TEST_F(Contents, ThePilesThicknessAndTopCards) {
    PileContents piles = GetPileContents("");
    ASSERT_TRUE(piles.shown);
    ASSERT_EQ(piles.stock.size(), 1u);   // four cards
    for (int i = 0; i < 27; ++i) stock->AddStockCard(TextToCard("2H"));
    stock->PutDiscard(TextToCard("5H"));
    stock->PutDiscard(TextToCard("6H"));
    stock->PutDiscard(TextToCard("7H"));
    piles = GetPileContents("");
    ASSERT_EQ(piles.stock.size(), 4u);   // 31 cards
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(piles.stock[i].x, stock->m_iStockPileLeft + 2 * static_cast<int>(i));
    ASSERT_EQ(piles.discard.size(), 3u);
    EXPECT_EQ(piles.discard[0].card, TextToCard("5H"));
    EXPECT_EQ(piles.discard[0].x, stock->m_iDiscardPileLeft - 4);
    EXPECT_EQ(piles.discard[2].card, TextToCard("7H"));
    EXPECT_EQ(piles.discard[2].x, stock->m_iDiscardPileLeft);
    // An empty pile beside a stock shows its place.
    stock->ClearDiscards(true);
    piles = GetPileContents("");
    ASSERT_EQ(piles.discard.size(), 1u);
    EXPECT_EQ(piles.discard[0].card, kCardOutline);
    EXPECT_EQ(piles.discard[0].wash, CardWash::Empty);
    // While the deck is cut the piles are not drawn; the spread is.
    Game().Deck->m_flgCuttingDeck = true;
    Game().Deck->m_iCutCardsShown = 5;
    EXPECT_FALSE(GetPileContents("").shown);
    EXPECT_EQ(GetTableContents(Facts()).cut.size(), 5u);
}

// The piles' marks: the coach's pickup yellow, the person's choice green; with
// shadows a tinted card over the pile, without them a ring round it.
TEST_F(Contents, ThePilesMarks) {
    struct Case {
        int hinted, selected;
        const char* state;
        bool shadows;
        const char* status;
        CardWash stockMark, discardTop;
        bool discardAgain;
    };
    const int pile = 1;   // the 4H alone
    const Case cases[] = {
        {NO_CARD, NO_CARD, "Pickup", true, "", CardWash::None, CardWash::None, false},
        {PICK_STOCK, NO_CARD, "Pickup", true, "", CardWash::Hint, CardWash::None, false},
        {PICK_STOCK, PICK_STOCK, "Pickup", true, "", CardWash::Chosen, CardWash::None, false},
        {pile, NO_CARD, "Pickup", true, "", CardWash::None, CardWash::Hint, false},
        {pile, 0, "Pickup", true, "", CardWash::None, CardWash::Chosen, false},
        {pile, 0, "PickupOrPass", true, "", CardWash::None, CardWash::Chosen, false},
        // A card of the hand chosen while discarding is no pickup.
        {pile, 0, "DiscardOrMeld", true, "", CardWash::None, CardWash::Hint, false},
        {NO_CARD, NO_CARD, "Pickup", true, "Click to Pickup or Discard", CardWash::None, CardWash::None, true},
        {NO_CARD, NO_CARD, "Pickup", true, "Click to pickup", CardWash::None, CardWash::None, false},
        {PICK_STOCK, NO_CARD, "Pickup", false, "pickup or discard", CardWash::Hint, CardWash::None, true},
    };
    for (const Case& c : cases) {
        stock->m_iHintedPickup = c.hinted;
        Game().Eng->m_Input.m_iSelected = c.selected;
        Game().Eng->m_strGameState = c.state;
        Game().Opts->m_flgDrawShadows = c.shadows;
        const PileContents piles = GetPileContents(c.status);
        const std::string what = std::string(c.state) + " hinted " + std::to_string(c.hinted) + " '" + c.status + "'";
        // The stock's mark: a second, washed back or a ring.
        const CardWash stockMark = c.shadows ? (piles.stock.size() == 2 ? piles.stock[1].wash : CardWash::None)
                                             : (piles.stockRing.shown ? piles.stockRing.colour : CardWash::None);
        EXPECT_EQ(stockMark, c.stockMark) << what;
        if (!c.shadows) EXPECT_EQ(piles.stock.size(), 1u) << what;
        ASSERT_FALSE(piles.discard.empty());
        EXPECT_EQ(piles.discard[0].wash, c.discardTop) << what;
        const bool again = c.shadows ? piles.discard.size() == 2 && piles.discard[1].wash == CardWash::Chosen
                                     : piles.discardRing.shown && piles.discardRing.colour == CardWash::Chosen;
        EXPECT_EQ(again, c.discardAgain) << what;
    }
}

// Two seats: West and East lay nothing and have no frame; the room left for the
// prompt runs to the table's sides.
TEST_F(Contents, TwoSeatsLeaveTheSidesEmpty) {
    Game().Scorecard->SetPlayerConfigOption(0);
    player->SetNotPlayingFlags();
    const TableContents t = GetTableContents(Facts());
    for (int seat : {WEST, EAST}) {
        EXPECT_FALSE(Seat(t, seat).playing);
        EXPECT_FALSE(Seat(t, seat).frame.shown);
        EXPECT_EQ(Seat(t, seat).hand.look, HandLook::None);
    }
    EXPECT_FALSE(t.room.westPlays || t.room.eastPlays);
    Game().Indicator->m_flgView = true;
    Game().Indicator->SetPosition(WEST);
    EXPECT_FALSE(GetTableContents(Facts()).arrow.shown);
}

// Starting up, the felt is not even laid; once started, only the felt.
TEST_F(Contents, NothingButTheFeltBeforeTheFirstDeal) {
    struct Case {
        const char* state;
        bool background, play;
    };
    const Case cases[] = {{"Startup", false, false}, {"StartupDone", true, false}, {"NewHand", true, true}, {"GameOver", true, true}};
    for (const Case& c : cases) {
        Game().Eng->m_strGameState = c.state;
        const TableContents t = GetTableContents(Facts());
        EXPECT_EQ(t.background, c.background) << c.state;
        EXPECT_EQ(t.play, c.play) << c.state;
        EXPECT_EQ(t.seats.empty(), !c.play) << c.state;
    }
}

// All cards shown, at a known deal:
//   West  7C 7S 7H 6D TC TD 2S 3S 4S KH   rows of four from its left edge: 4, 4, 2
//   East  7D 8D 9D TH JH QH AH 5S 6S 8S   one row per suit, each ending at the right margin
// North lays rows of four from its frame's left edge.
TEST_F(Contents, OpenRowsOfFourAndRowsBySuit) {
    hand->m_flgViewCards = true;
    const int cw = Game().Deck->ScaledCardX(), W = Game().Table->m_iTableWidth;
    auto rows = [](const HandContents& h) {
        std::map<int, std::vector<TableCard>> byY;
        for (const TableCard& c : h.cards) byY[c.y].push_back(c);
        return byY;
    };
    struct Case {
        int seat;
        std::vector<size_t> rowSizes;
        bool bySuit;
    };
    const Case cases[] = {{WEST, {4, 4, 2}, false}, {NORTH, {4, 4, 2}, false}, {EAST, {3, 4, 3}, true}};
    for (const Case& c : cases) {
        const HandContents h = GetHandContents(c.seat, false);
        ASSERT_EQ(h.look, HandLook::Rows);
        const auto laid = rows(h);
        std::vector<size_t> sizes;
        for (const auto& [y, row] : laid) {
            sizes.push_back(row.size());
            int left = row.front().x, right = row.front().x;
            for (const TableCard& card : row) left = std::min(left, card.x), right = std::max(right, card.x);
            if (c.bySuit) {
                EXPECT_EQ(right, W - 12 - cw) << "seat " << c.seat << " row at " << y;
                for (const TableCard& card : row) EXPECT_EQ(CardSuit(card.card), CardSuit(row.front().card)) << CardToText(card.card);
            } else {
                const int edge = c.seat == NORTH ? player->GetFaceX(NORTH) : player->GetCardsLeft(c.seat);
                EXPECT_EQ(left, edge) << "seat " << c.seat << " row at " << y;
            }
        }
        std::vector<size_t> want = c.rowSizes;
        if (c.bySuit) std::sort(sizes.begin(), sizes.end()), std::sort(want.begin(), want.end());
        EXPECT_EQ(sizes, want) << "seat " << c.seat;
    }
}

// A changed character whose picture went away with its skin is reported, once:
// after that its picture is not looked for again.
TEST_F(Contents, AMissingCustomFace) {
    player->SetPosition(NORTH, "North");   // no character at all
    EXPECT_FALSE(Seat(GetTableContents(Facts()), NORTH).frame.missingFace);
    Game().Bot->SetName(2, "Zed");
    player->SetPosition(NORTH, "Zed");
    EXPECT_TRUE(Seat(GetTableContents(Facts()), NORTH).frame.missingFace);
    TableViewFacts reported = Facts();
    reported.lookForMissingFaces = false;
    EXPECT_FALSE(Seat(GetTableContents(reported), NORTH).frame.missingFace);
}

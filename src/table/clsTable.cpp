// The mouse on the table: clicks, double clicks, drags, hover and the menus they open.
#include "table/clsTable.h"

#include "ai/clsAIShared.h"
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/commands.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsChat.h"
#include "session/clsNetwork.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {
constexpr int kLeft = 1, kRight = 2;
// How far a pressed card must travel before it counts as carried.
constexpr int kCarryDistance = 6;
constexpr int kManualSort = 6;

// Mouse and keys reach the table whenever the window is up, start-up and shutdown
// included, so a missing object there is no fault: the input is ignored.
bool Ready() { return HasGame() && Game().Hand && Game().Player && Game().Deck && Game().Eng && Game().Stock; }
std::string State() { return HasGame() && Game().Eng ? Game().Eng->m_strGameState : std::string(); }
// The engine waits for a draw (the upcard offer or an ordinary draw), not a card of the hand.
bool Drawing(const std::string& state) { return gamestate::IsDrawing(state); }
bool SouthsTurn() { return !HasGame() || !Game().Indicator || Game().Indicator->GetPosition() == SOUTH; }
bool ManualSort() { return HasGame() && Game().Hand && Game().Hand->GetSortHandAlgo() == kManualSort; }
int CardW() { return Game().Deck->ScaledCardX(); }
int CardH() { return Game().Deck->ScaledCardY(); }
}  // namespace

std::string clsTable::DifficultyWord(int level) {
    switch (level) {
        case 0: return "Beginner ";
        case 1: return "Novice ";
        case 2: return "Apprentice ";
        case 3: return "Challenger ";
        case 4: return "Master ";
        default: return "Grandmaster ";
    }
}

PersonInput& clsTable::Input() {
    // With no engine there is no wait to answer: the input goes nowhere.
    static PersonInput nowhere;
    return HasGame() && Game().Eng ? Game().Eng->m_Input : nowhere;
}

bool clsTable::JustStarted() const { return gamestate::IsUpcardOffer(State()); }

int clsTable::SlotOfVisualIndex(int k) {
    if (!HasGame() || !Game().Hand || k < 0) return NO_CARD;
    const clsHand& hand = *Game().Hand;
    const bool highLeft = Game().Scorecard && Game().Scorecard->IsSortHigh();
    int seen = 0;
    for (int i = 0; i < clsHand::MAX_CARDS; ++i) {
        int slot = highLeft ? clsHand::MAX_CARDS - 1 - i : i;
        if (hand.GetCard(SOUTH, slot) == NO_CARD) continue;
        if (seen++ == k) return slot;
    }
    return NO_CARD;
}

bool clsTable::IsInHandRect(int x, int y) const {
    if (!Ready()) return false;
    const clsPlayer& player = *Game().Player;
    const int n = Game().Hand->CountCards(SOUTH);
    const int left = player.GetCardsLeft(SOUTH), top = player.GetCardsTop(SOUTH);
    const int right = player.GetFanCardX(SOUTH, n - 1) + CardW();
    return n > 0 && x >= left && x < right && y >= top - CardH() / 5 && y < top + CardH() + m_iChatHeight;
}

int clsTable::SlotAt(int x, int y) const {
    if (!IsInHandRect(x, y) || y < Game().Player->GetCardsTop(SOUTH)) return NO_CARD;
    const clsPlayer& player = *Game().Player;
    const int n = Game().Hand->CountCards(SOUTH);
    const int left = player.GetCardsLeft(SOUTH), lastLeft = player.GetFanCardX(SOUTH, n - 1);
    const int rounded = player.GetFanCardX(SOUTH, 1) - left;
    const int k = x >= lastLeft ? n - 1 : rounded > 0 ? (x - left) / rounded : 0;
    return SlotOfVisualIndex(std::min(k, n - 1));
}

bool clsTable::HandClick(int x, int y, bool flgBidCards) {
    if (!Ready() || flgBidCards || !IsInHandRect(x, y)) {
        Input().m_iSelected = NO_CARD;
        return false;
    }
    const std::string state = State();
    if (SouthsTurn() && Drawing(state)) {
        // The engine waits for the stock or the pile: a card of the hand is no answer.
        Input().m_iSelected = NO_CARD;
        return true;
    }
    const clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;
    const int top = player.GetCardsTop(SOUTH);
    int slot = NO_CARD;
    // A raised card is drawn on top of its neighbours, so all of it answers a click:
    // the strip above the row and the part that covers the next card.
    for (int i = hand.GetPassSelectCount() > 0 ? hand.GetPassSelectCount() - 1 : 0; i >= 0 && slot == NO_CARD; --i) {
        const int raised = hand.GetPassSelections(i);
        const int k = hand.GetVisibleCardIdx(SOUTH, raised);
        const int cx = player.GetFanCardX(SOUTH, k);
        if (raised != NO_CARD && k >= 0 && x >= cx && x < cx + CardW() && y < top + CardH() - CardH() / 5)
            slot = hand.Card2Index(SOUTH, raised);
    }
    if (slot == NO_CARD && y < top) {
        // The strip above the row holds nothing but the raised card.
        Input().m_iSelected = NO_CARD;
        return true;
    }
    if (slot == NO_CARD) slot = SlotAt(x, y);
    Input().m_iSelected = slot;
    Input().m_flgNotSelected = false;
    m_flgIgnoreMouseMove = false;
    const int card = hand.GetCard(SOUTH, slot);
    if (!SouthsTurn()) {
        // Not our turn: the card waits raised for the turn, or the click is withdrawn.
        if (Game().Eng->m_flgPlayAhead) {
            Game().Hand->SetCardPopup(card);
            RefreshTable();
        }
        Input().m_flgNotSelected = true;
        Input().m_iSelected = NO_CARD;
        return true;
    }
    // A double click, or a click on the card already raised, throws it.
    if (gamestate::IsDiscarding(state) && (m_flgDoubleClick || hand.GetPopupStatus(card))) Input().m_flgDiscardImmediately = true;
    return true;
}

bool clsTable::InStockRect(int x, int y) const {
    if (!HasGame() || !Game().Stock) return false;
    const clsStock& s = *Game().Stock;
    return x >= s.GetLeft() - 6 && x < s.GetLeft() + s.GetWidth() && y >= s.GetTop() && y < s.GetTop() + s.GetHeight();
}

bool clsTable::OnDiscardPile(int x, int y) const {
    if (!InStockRect(x, y) || !Game().Deck) return false;
    const clsStock& s = *Game().Stock;
    return x >= s.m_iDiscardPileLeft - 10 && x < s.m_iDiscardPileLeft + CardW() + 10;
}

bool clsTable::ClickOnHintBar(int x, int y) {
    if (!HasGame() || !Game().Scorecard) return false;
    const clsScorecard& pad = *Game().Scorecard;
    auto in = [&](int left, int top, int width) {
        return width > 0 && x >= left && x < left + width && y >= top && y < top + pad.m_iHintBarHeight;
    };
    if (in(pad.m_iHintBarMenuLeft, pad.m_iHintBarMenuTop, pad.m_iHintBarMenuWidth)) {
        m_menuRequest = {TableMenu::GameMenu, NOBODY, x, y, {}};
    } else if (in(pad.m_iHintBarUndoLeft, pad.m_iHintBarUndoTop, pad.m_iHintBarUndoWidth)) {
        CmdTakeBack();
    } else if (in(pad.m_iHintBarHintLeft, pad.m_iHintBarHintTop, pad.m_iHintBarHintWidth)) {
        CmdHint();
    } else {
        return false;
    }
    return true;
}

bool clsTable::ClickOnFace(int x, int y) {
    clsPlayer& player = *Game().Player;
    if (!player.m_flgViewFaces) return false;
    for (int seat = SOUTH; seat <= EAST; ++seat) {
        if (player.IsNotPlaying(seat) || (seat == SOUTH && !player.m_flgViewAvatar)) continue;
        const int fx = player.GetFaceX(seat), fy = player.GetFaceY(seat);
        if (x < fx || x >= fx + player.GetFrameWidth() || y < fy || y >= fy + player.GetFrameHeight()) continue;
        if (seat == SOUTH) {
            if (!IsInTutorial()) player.ChangeProfile();
        } else if (IsInTutorial()) {
            ShowMessage("Sorry, you may not change players while in the tutorial.");
        } else {
            m_menuRequest = {TableMenu::Seat, seat, x, y, {}};
        }
        return true;
    }
    return false;
}

bool clsTable::ClickOnScorePad(int x, int y) {
    clsScorecard* pad = Game().Scorecard.get();
    if (!pad) return false;
    if (x >= pad->GetKnockerLeft() && x < pad->GetKnockerLeft() + pad->GetKnockerWidth() && y >= pad->GetKnockerTop() &&
        y < pad->GetKnockerTop() + pad->GetKnockerHeight()) {
        pad->SetKnockerClicked(1);
        Input().m_flgNotSelected = false;
        return true;
    }
    if (!pad->IsVisible() || x < pad->m_iLeft || x >= pad->m_iLeft + pad->m_iWidth || y < pad->m_iTop ||
        y >= pad->m_iTop + pad->m_iHeight)
        return false;
    // The pad's rows follow the playing seats from the top; the row under the pointer names its player.
    const clsPlayer& player = *Game().Player;
    int rowSeat = SOUTH;
    const int playing = std::max(player.GetNumPlaying(), 1);
    const int row = std::clamp((y - pad->m_iTop) * playing / std::max(pad->m_iHeight, 1), 0, playing - 1);
    for (int seat = SOUTH, k = 0; seat <= EAST; ++seat) {
        if (player.IsNotPlaying(seat)) continue;
        if (k++ == row) rowSeat = seat;
    }
    m_menuRequest = {TableMenu::ScorePad, rowSeat, x, y, "Show Details for " + player.GetName(rowSeat)};
    return true;
}

void clsTable::picView_MouseDown(int button, int shift, int x, int y) {
    m_flgFirstMouseDown = true;
    m_menuRequest = {};
    m_iPressedSlot = NO_CARD;
    m_flgCarrying = false;
    if (!HasGame() || !Game().Eng) return;
    clsEngRummy& eng = *Game().Eng;
    if (Game().Indicator && Game().Indicator->m_flgShowingSpecialPrompt) {
        Game().Indicator->m_flgShowingSpecialPrompt = false;
        ShowPrompt("<old>");
    }
    if (eng.m_flgDemoMode) {
        // Any click ends the demonstration.
        CmdPlayout();
        if (Game().Network) Game().Network->SetTimeLimit(20);
    }
    if (button == kLeft && ClickOnHintBar(x, y)) return;
    if (clsChat* chat = GameChat(); chat && chat->Contains(x, y)) {
        // The message log takes its own clicks; a right click there is nobody's.
        if (button == kLeft) {
            m_flgChatPressed = true;
            chat->Click(x - chat->GetLeft(), y - chat->GetTop());
        }
        return;
    }
    if (Game().Deck && Game().Deck->m_flgCuttingDeck) {
        // The cut takes any click.
        Input().m_flgNotSelected = false;
        Input().m_iSelected = NO_CARD;
        return;
    }
    if (!Ready() || eng.IsState(gamestate::kStartup) || eng.m_flgReplayToRound || g_flgLoadingToRound) return;
    if (button == kLeft && InStockRect(x, y)) {
        Game().Stock->Click(1, x, y);
        return;
    }
    if (button == kRight) return;
    if (ManualSort()) {
        const int slot = SlotAt(x, y);
        if (slot != NO_CARD) {
            m_iDraggingCard = slot;
            Game().Hand->m_iHighLight = slot;
            Input().m_iSelected = NO_CARD;
            Input().m_flgNotSelected = true;
            m_flgDragMoved = false;
            RefreshTable();
            return;
        }
    }
    if (HandClick(x, y)) {
        if (Input().m_iSelected >= 0 && !Input().m_flgNotSelected) {
            // The card may be carried to the discard pile.
            m_iPressedSlot = Input().m_iSelected;
            m_iPressX = x, m_iPressY = y;
        }
        return;
    }
    if (ClickOnFace(x, y) || ClickOnScorePad(x, y)) return;
    clsHand& hand = *Game().Hand;
    if (Game().Indicator && Game().Indicator->IsInPrompt(x, y) && hand.GetPassSelectCount() == 1 &&
        !(Game().Scorecard && Game().Scorecard->IsKnockerClicked())) {
        // The balloon that asks to confirm the discard takes the click as the discard.
        Game().Stock->SetDiscardClicked(Game().Stock->GetDiscardCount());
        Input().m_flgNotSelected = false;
        return;
    }
    const clsPlayer& player = *Game().Player;
    const bool middle = x > player.GetFaceX(WEST) + player.GetFrameWidth() && x < player.GetFaceX(EAST) &&
                        y > player.GetFaceY(NORTH) + player.GetFrameHeight() &&
                        y < player.GetCardsTop(SOUTH) - CardH() / 5;
    if (!middle) return;
    if (IsInTutorial() && eng.IsState(gamestate::kNewHand)) {
        // A lesson's opening page turns with a click anywhere on the felt.
        Input().m_flgNotSelected = false;
        return;
    }
    // The felt: the hint and any raised card go away.
    const bool raised = hand.GetPassSelectCount() > 0;
    if (Game().AIShared) Game().AIShared->m_flgHinting = false;
    hand.ResetPassCards();
    if (raised && SouthsTurn() && eng.IsDiscarding()) {
        // The engine's wait looks again at what is raised (-1 chooses nothing) and prompts afresh.
        hand.CalcMelds(SOUTH, true);
        Input().m_iSelected = -1;
        Input().m_flgNotSelected = false;
    }
    RefreshTable();
}

bool clsTable::picView_MouseMove(int button, int x, int y) {
    if (clsChat* chat = GameChat(); chat && chat->Contains(x, y)) {
        m_flgHandCursor = chat->MouseMove(x - chat->GetLeft(), y - chat->GetTop());
        return false;
    }
    if (!Ready()) return false;
    const uint32_t now = Host().TickCount();
    if (now - m_lLastMouseMoveTick < 51 && m_lLastMouseMoveTick != 0) return false;
    m_lLastMouseMoveTick = now;
    clsHand& hand = *Game().Hand;
    const clsPlayer& player = *Game().Player;

    // The pointer: a hand over whatever takes a click.
    bool over = InStockRect(x, y);
    if (player.m_flgViewFaces)
        for (int seat = SOUTH; seat <= EAST && !over; ++seat) {
            if (player.IsNotPlaying(seat) || (seat == SOUTH && !player.m_flgViewAvatar)) continue;
            over = x >= player.GetFaceX(seat) && x < player.GetFaceX(seat) + player.GetFrameWidth() &&
                   y >= player.GetFaceY(seat) && y < player.GetFaceY(seat) + player.GetFrameHeight();
        }
    if (const clsScorecard* pad = Game().Scorecard.get(); pad && !over) {
        over = pad->IsVisible() && x >= pad->m_iLeft && x < pad->m_iLeft + pad->m_iWidth && y >= pad->m_iTop &&
               y < pad->m_iTop + pad->m_iHeight;
        for (auto [left, top, width] : {std::array{pad->m_iHintBarMenuLeft, pad->m_iHintBarMenuTop, pad->m_iHintBarMenuWidth},
                                        std::array{pad->m_iHintBarUndoLeft, pad->m_iHintBarUndoTop, pad->m_iHintBarUndoWidth},
                                        std::array{pad->m_iHintBarHintLeft, pad->m_iHintBarHintTop, pad->m_iHintBarHintWidth}})
            over = over || (width > 0 && x >= left && x < left + width && y >= top && y < top + pad->m_iHintBarHeight);
    }
    if (!over && Game().Indicator && Game().Indicator->IsInPrompt(x, y))
        over = CurrentPrompt().find("lick here") != std::string::npos;
    m_flgHandCursor = over;

    if (m_iDraggingCard != NO_CARD) {
        // Rearranging the hand by hand: the card lifted moves to the slot under the pointer.
        if (!IsInHandRect(x, y)) {
            hand.m_iHighLight = NO_CARD;
            m_iDraggingCard = NO_CARD;
            return true;
        }
        const int t = SlotAt(x, std::max(y, player.GetCardsTop(SOUTH)));
        const int d = m_iDraggingCard;
        if (t == NO_CARD || t == d) return false;
        const int lifted = hand.GetCard(SOUTH, d);
        if (d < t)
            for (int s = d; s < t; ++s) hand.SetCard(SOUTH, s, hand.GetCard(SOUTH, s + 1));
        else
            for (int s = d; s > t; --s) hand.SetCard(SOUTH, s, hand.GetCard(SOUTH, s - 1));
        hand.SetCard(SOUTH, t, lifted);
        m_iDraggingCard = t;
        hand.m_iHighLight = t;
        m_flgDragMoved = true;
        Input().m_iSelected = NO_CARD;
        return true;
    }
    if ((button & kLeft) && m_iPressedSlot != NO_CARD && !m_flgCarrying &&
        std::abs(x - m_iPressX) + std::abs(y - m_iPressY) > kCarryDistance) {
        m_flgCarrying = true;
        return true;
    }

    const std::string state = State();
    if (!Input().m_flgNotSelected || state == gamestate::kNewHand || !SouthsTurn() || !Game().Eng->m_flgHighlight) return false;
    const int before = hand.m_iHighLight;
    const int top = player.GetCardsTop(SOUTH);
    if (IsInHandRect(x, y) && y >= top) hand.m_iHighLight = SlotAt(x, y);
    else if (!m_flgIgnoreMouseMove) hand.m_iHighLight = NO_CARD;
    return hand.m_iHighLight != before;
}

void clsTable::picView_MouseUp(int button, int shift, int x, int y) {
    m_flgChatPressed = false;   // the log's scroll strip stops repeating
    if (!m_flgFirstMouseDown) return;
    m_flgFirstMouseDown = false;
    m_iClickLocationX = x;
    m_iClickLocationY = y;
    if (!Ready()) return;
    if (m_iDraggingCard != NO_CARD) {
        Game().Hand->m_iHighLight = NO_CARD;
        m_iDraggingCard = NO_CARD;
        if (m_flgDragMoved) RefreshTable();
        else HandClick(x, y);
        m_flgDragMoved = false;
        return;
    }
    const bool carried = m_flgCarrying;
    const int pressed = m_iPressedSlot;
    m_flgCarrying = false;
    m_iPressedSlot = NO_CARD;
    if (carried) {
        // A card carried onto the discard pile is thrown; dropped anywhere else it stays chosen.
        if (OnDiscardPile(x, y) && SouthsTurn() && gamestate::IsDiscarding(State()) &&
            Game().Hand->GetCard(SOUTH, pressed) != NO_CARD) {
            Input().m_iSelected = pressed;
            Input().m_flgDiscardImmediately = true;
            Input().m_flgNotSelected = false;
        }
        RefreshTable();
        return;
    }
    if (button == kRight) m_menuRequest = {IsInHandRect(x, y) ? TableMenu::Hand : TableMenu::Table, NOBODY, x, y, {}};
}

void clsTable::picView_DblClick() {
    m_flgDoubleClick = true;
    picView_MouseDown(kLeft, 0, m_iClickLocationX, m_iClickLocationY);
    m_flgDoubleClick = false;
}

/*
 * Keeps each of the four seats' cards in fixed 17-slot arrays, with empty slots marked, beside a
 * copy of the hands as dealt and the cards hidden slot by slot. The meld search is cached per
 * seat, keyed by its input slots and aces mode. CalcMelds runs the card-code search, and
 * BuildMeldTexts fills the text lists from that same input only when something asks for them.
 * Sorting moves cards between occupied slots only, either by suit and rank keys or by melds, then
 * deadwood, then the rest. The local player's selection lives in the pass-selection array, and its
 * first entry is the card that the meld search, sorting and KeyUp read.
 */
#include "rules/clsHand.h"

#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "rules/clsScorecard.h"
#include "rules/meld_search.h"
#include "table/clsTable.h"

#include <algorithm>
#include <vector>

namespace {

// The key codes KeyUp compares against, each named for its key.
constexpr int kEnter = 13, kSpace = 32, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// Each accessor gives null when no game exists, so every caller checks before using it.
clsScorecard* Score() { return HasGame() ? Game().Scorecard.get() : nullptr; }
clsTable* Table() { return HasGame() ? Game().Table.get() : nullptr; }
clsEngRummy* Eng() { return HasGame() ? Game().Eng.get() : nullptr; }

bool SortHigh() { return Score() && Score()->m_flgSortHigh; }
// The number of cards dealt, from the scorecard option, or 10 without a scorecard; callers clamp
// it to 0..MAX_CARDS.
int DealSize() { return Score() ? Score()->GetDealCardsOption() : 10; }

void Empty(clsHand::Slots& s) { s.fill(-2); }

}  // namespace

// The cached search input starts with every slot empty, and m_textsBuilt starts true, so no texts
// are built before the first CalcMelds.
clsHand::clsHand() {
    for (int p = 0; p < 4; ++p) {
        Empty(m_iCards[p]);
        Empty(m_iHiddenCards[p]);
        Empty(m_iDealtCards[p]);
    }
    Empty(m_iPassSelections);
    for (auto& slots : m_searchSlots) slots.fill(NO_CARD);
}

const clsHand::Slots& clsHand::SlotsOf(int pos) const {
    // A shared all-empty array, so an invalid seat still gets a reference that stays valid.
    static const Slots none = [] {
        Slots s;
        s.fill(-2);
        return s;
    }();
    return IsSeat(pos) ? m_iCards[pos] : none;
}

// Uses the first empty slot, so a hole left by HideCard is filled before the end of the hand;
// returns false for a bad seat, the empty marker or a full hand.
bool clsHand::AddCard(int pos, int card) {
    if (!IsSeat(pos) || card == NO_CARD) return false;
    for (auto& slot : m_iCards[pos]) {
        if (slot == NO_CARD) {
            slot = static_cast<int16_t>(card);
            return true;
        }
    }
    // A full hand means the deal went wrong: deal the hand again.
    if (Eng()) Eng()->m_flgRedealHand = true;
    return false;
}

// Removes the first match and shifts the later slots left, so the order is kept and the last slot
// becomes empty: a, b, c, empty minus b gives a, c, empty, empty.
void clsHand::RemoveCard(int pos, int card) {
    if (!IsSeat(pos)) return;
    Slots& s = m_iCards[pos];
    auto it = std::find(s.begin(), s.end(), static_cast<int16_t>(card));
    if (it == s.end() || card == NO_CARD) return;
    std::move(it + 1, s.end(), it);
    s.back() = NO_CARD;
}

void clsHand::SetCard(int pos, int index, int card) {
    if (IsSeat(pos) && IsSlot(index)) m_iCards[pos][index] = static_cast<int16_t>(card);
}

int clsHand::GetCard(int pos, int index) const {
    return IsSeat(pos) && IsSlot(index) ? m_iCards[pos][index] : NO_CARD;
}

void clsHand::ClearCards() {
    for (int p = 0; p < 4; ++p) {
        Empty(m_iCards[p]);
        Empty(m_iHiddenCards[p]);
        Empty(m_iDealtCards[p]);
    }
}

// Counts all 17 slots, with no DealSize limit.
int clsHand::CountCards(int pos) const {
    if (!IsSeat(pos)) return 0;
    return static_cast<int>(std::count_if(m_iCards[pos].begin(), m_iCards[pos].end(), [](int16_t c) { return c != NO_CARD; }));
}

// A card code is suit*13+rank, so suit 2, rank 5 looks for code 31.
bool clsHand::HasCard(int pos, int suit, int rank) const {
    if (pos == NO_CARD || suit == NO_CARD || rank == NO_CARD) return false;
    return HasCardValue(pos, suit * 13 + rank);
}

bool clsHand::HasCardValue(int pos, int card) const { return HasCardValueCount(pos, card) > 0; }

int clsHand::HasCardValueCount(int pos, int card) const {
    if (!IsSeat(pos) || card == NO_CARD) return 0;
    return static_cast<int>(std::count(m_iCards[pos].begin(), m_iCards[pos].end(), static_cast<int16_t>(card)));
}

bool clsHand::CardExists(int pos, int index) const { return GetCard(pos, index) != NO_CARD; }

// A card that is not in view falls back to the hidden slots: it gives the slot it was hidden from,
// or NO_CARD.
int clsHand::Card2Index(int pos, int card) const {
    if (!IsSeat(pos) || card == NO_CARD) return NO_CARD;
    for (int i = 0; i < MAX_CARDS; ++i)
        if (m_iCards[pos][i] == card) return i;
    return IsCardHidden(pos, card);
}

// Seats are checked from 0 to 3, so the lowest seat holding the card wins.
int clsHand::WhoHasCardValue(int card) const {
    for (int p = 0; p < 4; ++p)
        if (HasCardValue(p, card)) return p;
    return NO_CARD;
}

std::array<int, 4> clsHand::SuitCounts(int pos) const {
    std::array<int, 4> counts{};
    if (!IsSeat(pos)) return counts;
    // Only the first DealSize slots count (10 without a scorecard); a suit outside 0..3 is
    // skipped.
    const int limit = std::clamp(DealSize(), 0, MAX_CARDS);
    for (int i = 0; i < limit; ++i) {
        const int c = m_iCards[pos][i];
        if (c == NO_CARD) continue;
        if (const int suit = CardSuit(c); suit >= 0 && suit < 4) ++counts[static_cast<size_t>(suit)];
    }
    return counts;
}

int clsHand::SuitCount(int pos, int suit) const {
    // Suit 6 stands for every suit: it counts all occupied slots with no DealSize limit.
    if (suit == 6) return CountCards(pos);
    if (!IsSeat(pos)) return 0;
    int n = 0, limit = std::clamp(DealSize(), 0, MAX_CARDS);
    for (int i = 0; i < limit; ++i) {
        int c = m_iCards[pos][i];
        if (c != NO_CARD && CardSuit(c) == suit) ++n;
    }
    return n;
}

// The card moves to the hidden array at the same index and leaves a hole that UnHideCard can fill
// again.
void clsHand::HideCard(int pos, int index) {
    if (!IsSeat(pos) || !IsSlot(index) || m_iCards[pos][index] == NO_CARD) return;
    m_iHiddenCards[pos][index] = m_iCards[pos][index];
    m_iCards[pos][index] = NO_CARD;
}

void clsHand::UnHideCard(int pos, int index) {
    if (!IsSeat(pos) || !IsSlot(index) || m_iHiddenCards[pos][index] == NO_CARD) return;
    if (m_iCards[pos][index] != NO_CARD) return;   // never overwrite a card that moved in
    m_iCards[pos][index] = m_iHiddenCards[pos][index];
    m_iHiddenCards[pos][index] = NO_CARD;
}

void clsHand::UnHideAllCards(int pos) {
    for (int i = 0; i < MAX_CARDS; ++i) UnHideCard(pos, i);
}

int clsHand::GetHiddenCard(int pos, int index) const {
    return IsSeat(pos) && IsSlot(index) ? m_iHiddenCards[pos][index] : NO_CARD;
}

int clsHand::IsCardHidden(int pos, int card) const {
    if (!IsSeat(pos) || card == NO_CARD) return NO_CARD;
    for (int i = 0; i < MAX_CARDS; ++i)
        if (m_iHiddenCards[pos][i] == card) return i;
    return NO_CARD;
}

// Takes the hands as they stand as the dealt hands and forgets the hidden cards, so RestoreCards
// returns to this point.
void clsHand::SaveDealtHands() {
    for (int p = 0; p < 4; ++p) {
        m_iDealtCards[p] = m_iCards[p];
        Empty(m_iHiddenCards[p]);
    }
}

void clsHand::RestoreCards(bool) {
    // The deadwood shown and written into the play history is that of the cards held:
    // the dealt cards again, not the hand that was abandoned.
    for (int p = 0; p < 4; ++p) {
        m_iCards[p] = m_iDealtCards[p];
        // Melds are searched again so the deadwood points match the restored cards.
        CalcMelds(p, false);
    }
}

void clsHand::SetCardDealt(int pos, int index, int card) {
    if (!IsSeat(pos)) return;
    if (index >= MAX_CARDS) {
        ShowMessage("SetCardDealt: Cardpos >= MAX_CARDS_IN_  Continuing...");
        return;
    }
    if (index < 0) return;
    // Writes both the dealt copy and the current hand, and clears any card hidden from that slot.
    m_iDealtCards[pos][index] = static_cast<int16_t>(card);
    m_iCards[pos][index] = static_cast<int16_t>(card);
    m_iHiddenCards[pos][index] = NO_CARD;
}

int clsHand::GetCardDealt(int pos, int index) const {
    return IsSeat(pos) && IsSlot(index) ? m_iDealtCards[pos][index] : NO_CARD;
}

std::string clsHand::GetCardsString(int pos) const {
    std::string s;
    if (!IsSeat(pos)) return s;
    for (int c : m_iCards[pos])
        if (c != NO_CARD) s += CardToText(c) + ",";
    return s;
}

std::string clsHand::GetMeldString(int pos) const {
    std::string s;
    if (!IsSeat(pos)) return s;
    // Builds the texts first when the last search has none yet; the melds are joined by ';'.
    BuildMeldTexts(pos);
    const clsTupperware& m = m_OptMelds[pos];
    for (int i = 0; i < m.count(); ++i) s += (i ? ";" : "") + m.Item(i);
    return s;
}

std::string clsHand::GetDeadwoodString(int pos) const {
    std::string s;
    if (!IsSeat(pos)) return s;
    BuildMeldTexts(pos);
    const clsTupperware& d = m_OptDeadwood[pos];
    for (int i = 0; i < d.count(); ++i) s += (i ? "," : "") + d.Item(i);
    return s;
}

void clsHand::SetMeldString(const std::string& meldString, int pos) {
    if (!IsSeat(pos)) return;
    BuildMeldTexts(pos);   // the candidates and the deadwood stay those of the search
    // Marks the melds as set from outside, so the next CalcMelds rebuilds the texts even when its
    // slots are unchanged.
    m_optFromSearch[pos] = false;
    clsTupperware& m = m_OptMelds[pos];
    m.Clear();
    size_t start = 0;
    while (start < meldString.size()) {
        size_t end = meldString.find(';', start);
        if (end == std::string::npos) end = meldString.size();
        std::string meld = meldString.substr(start, end - start);
        // Empty pieces and any piece holding '|' are dropped: "a;;b|c;d" keeps a and d.
        if (!meld.empty() && meld.find('|') == std::string::npos) m.Add(meld);
        start = end + 1;
    }
}

// Runs the text search on the cached input of the last CalcMelds, not on the slots as they stand
// now, so the texts describe the same input as m_found.
void clsHand::BuildMeldTexts(int pos) const {
    if (m_textsBuilt[pos]) return;
    m_textsBuilt[pos] = true;
    MeldSearchInput in;
    in.slots = m_searchSlots[pos];
    in.aces = m_searchAces[pos];
    const MeldSearchResult r = CalcMeldsFor(in);
    m_AllMelds[pos].Clear();
    for (const std::string& m : r.allMelds) m_AllMelds[pos].Add(m);
    m_OptMelds[pos].Clear();
    for (const std::string& m : r.optMelds) m_OptMelds[pos].Add(m);
    m_OptDeadwood[pos].Clear();
    for (const std::string& d : r.deadwood) m_OptDeadwood[pos].Add(d);
}

clsTupperware clsHand::GetAllMelds(int pos) const {
    if (!IsSeat(pos)) return {};
    BuildMeldTexts(pos);
    return m_AllMelds[pos].Clone();
}
clsTupperware clsHand::GetOptMelds(int pos) const {
    if (!IsSeat(pos)) return {};
    BuildMeldTexts(pos);
    return m_OptMelds[pos].Clone();
}
clsTupperware clsHand::GetOptDeadwood(int pos) const {
    if (!IsSeat(pos)) return {};
    BuildMeldTexts(pos);
    return m_OptDeadwood[pos].Clone();
}
int clsHand::GetDeadwoodPoints(int pos) const { return IsSeat(pos) ? m_iDeadwoodPoints[pos] : 0; }

const MeldSearchLean& clsHand::MeldsFound(int pos) const {
    static const MeldSearchLean none{};
    return IsSeat(pos) ? m_found[pos] : none;
}

bool clsHand::OptMeldsFromSearch(int pos) const { return IsSeat(pos) && m_optFromSearch[pos]; }

// Searches one seat's melds with the card-code search, reusing the last answer when the input is
// the same.
void clsHand::CalcMelds(int pos, bool flgExcludePassCard) {
    if (!IsSeat(pos)) return;
    MeldSearchInput in;
    std::copy(m_iCards[pos].begin(), m_iCards[pos].end(), in.slots.begin());
    // The selected card is left out as if already discarded.
    int selected = m_iPassSelections[0];
    // Only the first slot holding the selected card is blanked.
    if (flgExcludePassCard && selected != NO_CARD)
        for (int& c : in.slots)
            if (c == selected) {
                c = NO_CARD;
                break;
            }
    in.aces = CurrentAcesMode();
    // The engine and the computer players search the same slots again and again
    // within a move; the answer depends on the slots and the aces rule alone.
    const bool same = in.slots == m_searchSlots[pos] && in.aces == m_searchAces[pos];
    if (!same) {
        m_found[pos] = CalcMeldsLean(in);
        m_searchSlots[pos] = in.slots;
        m_searchAces[pos] = in.aces;
    }
    // The deadwood points are refreshed even when the cached answer is reused.
    m_iDeadwoodPoints[pos] = m_found[pos].deadwoodPoints;
    // Texts already built from this very search stay good; melds set from outside are replaced.
    if (!same || !m_optFromSearch[pos]) m_textsBuilt[pos] = false;
    m_optFromSearch[pos] = true;
}

MeldPartners clsHand::PartnersOf(int pos) const {
    if (!IsSeat(pos)) return MeldPartners{};
    // Only South passes its selected card to the partner search; the other seats pass none.
    const int selected = pos == SOUTH ? m_iPassSelections[0] : NO_CARD;
    return MeldPartnersOf(m_iCards[pos], selected, CurrentAcesMode());
}

bool clsHand::IsMeldable(int pos, int card, bool flgInHand) const {
    if (!IsSeat(pos)) return false;
    return IsMeldableWith(PartnersOf(pos), card, flgInHand);
}

// Mode 4 orders by rank, then suit. Modes 0..3 order by suit group, then rank, with the groups
// rotated so that suit `mode` comes last; for mode 2 the suits run 3, 0, 1, 2. Rank 12 becomes -1
// unless aces are high. Example: suit 1, rank 12, mode 2, aces low gives -1 + 2*100 = 199.
int clsHand::SortKey(int card, int mode, bool acesHigh) const {
    int r = CardRank(card);
    if (r == 12 && !acesHigh) r = -1;
    int s = CardSuit(card);
    if (mode == 4) return s + r * 100;
    return r + (((s - mode + 3) % 4 + 4) % 4) * 100;
}

void clsHand::SortSlots(int pos, int lo, int hi, int mode) {
    if (!IsSeat(pos) || lo < 0 || hi >= MAX_CARDS || lo >= hi) return;
    // Cards move between the occupied slots only, so a hole left by a set-aside card stays put.
    // Runs after every move: fixed arrays, keys worked out once, and an insertion sort
    // (stable, as the order of equal keys must be kept) over at most 17 cards.
    const bool acesHigh = Score() && Score()->m_flgAcesHigh;
    std::array<int, MAX_CARDS> occupied{}, keys{};
    std::array<int16_t, MAX_CARDS> cards{};
    int n = 0;
    for (int i = lo; i <= hi; ++i) {
        const int16_t c = m_iCards[pos][i];
        if (c == NO_CARD) continue;
        const int key = SortKey(c, mode, acesHigh);
        int at = n;
        // Only strictly larger keys are shifted, so equal keys keep their slot order.
        while (at > 0 && keys[at - 1] > key) {
            keys[at] = keys[at - 1];
            cards[at] = cards[at - 1];
            --at;
        }
        keys[at] = key;
        cards[at] = c;
        occupied[n++] = i;
    }
    // The sorted cards go back into the same occupied slot indexes, lowest first.
    for (int k = 0; k < n; ++k) m_iCards[pos][occupied[k]] = cards[k];
}

void clsHand::SortHands() {
    // Mode 6 leaves the hand as arranged, and nothing is sorted while replaying to a round.
    if ((Eng() && Eng()->m_flgReplayToRound) || m_iSortSuit == 6) return;
    for (int p = 0; p < 4; ++p) {
        // Melds are searched first so a sort by melds uses the current slots.
        CalcMelds(p, false);
        SortHandRummy(p);
    }
}

void clsHand::SortHandRummy(int pos) {
    if (!IsSeat(pos) || (Eng() && Eng()->m_flgReplayToRound)) return;
    int count = CountCards(pos);
    // Modes 0..4 are plain key sorts over all slots, mode 5 sorts by melds, and any other mode
    // leaves the hand alone.
    if (m_iSortSuit >= 0 && m_iSortSuit <= 4) {
        SortSlots(pos, 0, MAX_CARDS - 1, m_iSortSuit);
        return;
    }
    if (m_iSortSuit != 5) return;
    // The meld cards first, meld by meld in the order the melds are listed, then the
    // deadwood, then any card in neither (a selected card set aside); the tail by rank.
    std::array<int16_t, MAX_CARDS> order{};
    int n = 0;
    uint64_t placed = 0;   // the deck cards already in `order`
    auto inOrder = [&](int c) {
        // Deck codes 0..51 are looked up in the bitmask; any other code falls back to a scan of
        // what is already placed.
        if (c >= 0 && c < 52) return (placed >> c & 1) != 0;
        return std::find(order.begin(), order.begin() + n, static_cast<int16_t>(c)) != order.begin() + n;
    };
    auto put = [&](int c) {
        if (n >= MAX_CARDS) return;
        order[n++] = static_cast<int16_t>(c);
        if (c >= 0 && c < 52) placed |= uint64_t{1} << c;
    };
    uint64_t held = 0;   // HasCardValue for every deck card at once
    for (int c : m_iCards[pos])
        if (c >= 0 && c < 52) held |= uint64_t{1} << c;
    auto take = [&](int c) {
        if (c == NO_CARD) return;
        const bool has = c >= 0 && c < 52 ? (held >> c & 1) != 0 : HasCardValue(pos, c);
        // A card that is not held, or that is listed twice, is placed at most once.
        if (has && !inOrder(c)) put(c);
    };
    if (m_optFromSearch[pos]) {
        // The search lists its melds already in the sorted order, and disjoint melds
        // never share a sort key, so sorting them again would change nothing.
        const MeldSearchLean& found = m_found[pos];
        for (int i = 0; i < found.meldCount; ++i)
            for (int k = 0; k < found.melds[i].length; ++k) take(found.melds[i].card[k]);
        // The meld cards fill order[0..meldCards); FinishSmartSort later sorts what follows by
        // rank.
        const int meldCards = n;
        for (int i = 0; i < found.deadwoodCount; ++i) take(found.deadwood[i]);
        FinishSmartSort(pos, order, n, meldCards, count);
        return;
    }
    // Melds set from outside: their texts are sorted by the aces rule and read as two-character
    // card texts three characters apart.
    BuildMeldTexts(pos);
    m_OptMelds[pos].SortCards(CurrentAcesMode());
    const clsTupperware& melds = m_OptMelds[pos];
    for (int i = 0; i < melds.count(); ++i) {
        std::string m = melds.Item(i);
        // For a three-card text of 8 characters, k takes 0, 3 and 6.
        for (size_t k = 0; k + 2 <= m.size(); k += 3) take(TextToCard(m.substr(k, 2)));
    }
    const int meldCards = n;
    const clsTupperware& dead = m_OptDeadwood[pos];
    for (int i = 0; i < dead.count(); ++i) take(TextToCard(dead.Item(i)));
    FinishSmartSort(pos, order, n, meldCards, count);
}

void clsHand::FinishSmartSort(int pos, std::array<int16_t, MAX_CARDS>& order, int n, int meldCards, int count) {
    // Rebuilt from `order`, because the callers' bitmasks are local to them.
    uint64_t placed = 0;
    for (int i = 0; i < n; ++i)
        if (order[i] >= 0 && order[i] < 52) placed |= uint64_t{1} << order[i];
    // Cards left out of both lists (a selected card set aside) still belong to the hand.
    for (int c : m_iCards[pos]) {
        if (c == NO_CARD || n >= MAX_CARDS) continue;
        const bool already = c >= 0 && c < 52 ? (placed >> c & 1) != 0
                                              : std::find(order.begin(), order.begin() + n, static_cast<int16_t>(c)) != order.begin() + n;
        if (already) continue;
        order[n++] = static_cast<int16_t>(c);
        if (c >= 0 && c < 52) placed |= uint64_t{1} << c;
    }
    if (n != count) return;   // a hand with holes is left alone
    // The slots are emptied first so no old card stays in a slot past `count`.
    Empty(m_iCards[pos]);
    std::copy(order.begin(), order.begin() + n, m_iCards[pos].begin());
    // Only the tail after the meld cards is sorted, by rank then suit; with 4 meld cards in a
    // 10-card hand, slots 4..9 are sorted.
    SortSlots(pos, meldCards, count - 1, 4);
    // The slots have just changed and SortHands searched with the selected card included, so
    // South's search is run again with that card left out.
    if (pos == SOUTH && GetPassSelections(0) != NO_CARD) CalcMelds(SOUTH, true);
}

void clsHand::SetSortHandAlgo(int n) {
    m_iSortSuit = n;
    SortHands();
}

void clsHand::TogglePassCard(int card) {
    std::string text = CardToText(card);
    std::string current = GetPassSelectionString();
    std::string next;
    // Only one card is selected at a time: choosing the selected card clears it, choosing with
    // none selected selects it, and choosing another card while one is selected keeps the old one.
    if (!current.empty() && current.find(text) != std::string::npos) next = "";
    else if (current.empty()) next = text;
    else next = current;
    SetPassSelectionString(next);
    // South's melds are searched again without the selected card.
    CalcMelds(SOUTH, true);
}

void clsHand::SetPassSelectionString(const std::string& text) {
    Empty(m_iPassSelections);
    int n = 0;
    // Card texts are two characters at steps of three, so two texts with one separator between
    // them give two cards; unreadable texts are skipped and at most MAX_CARDS are kept.
    for (size_t k = 0; k + 2 <= text.size() && n < MAX_CARDS; k += 3) {
        int c = TextToCard(text.substr(k, 2));
        if (c == NO_CARD) continue;
        m_iPassSelections[n++] = static_cast<int16_t>(c);
    }
    m_iPassSelectCount = n;
    UpdatePassSelectionString();
}

std::string clsHand::GetPassSelectionString() const {
    // Gives only the first selection, as a single card text.
    return m_iPassSelections[0] >= 0 ? CardToText(m_iPassSelections[0]) : std::string();
}

void clsHand::UpdatePassSelectionString() {
    m_strPassSelection.clear();
    for (int c : m_iPassSelections)
        if (c != NO_CARD) m_strPassSelection += (m_strPassSelection.empty() ? "" : ",") + CardToText(c);
}

void clsHand::SetPassSelections(int i, int card) {
    if (!IsSlot(i)) return;
    int old = m_iPassSelections[i];
    // The count follows this entry's change: clearing a set entry lowers it, writing a different
    // card raises it, and it is then clamped to 0..MAX_CARDS.
    if (card == NO_CARD && old != NO_CARD) --m_iPassSelectCount;
    else if (card != NO_CARD && card != old) ++m_iPassSelectCount;
    m_iPassSelectCount = std::clamp(m_iPassSelectCount, 0, MAX_CARDS);
    m_iPassSelections[i] = static_cast<int16_t>(card);
    UpdatePassSelectionString();
}

int clsHand::GetPassSelections(int i) const { return IsSlot(i) ? m_iPassSelections[i] : NO_CARD; }

void clsHand::ResetPassCards() {
    Empty(m_iPassSelections);
    m_iPassSelectCount = 0;
    m_strPassSelection.clear();
    // Dropping the selection also puts South's hidden cards back into their slots.
    UnHideAllCards(SOUTH);
}

void clsHand::SetCardPopup(int card) {
    Empty(m_iPassSelections);
    m_iPassSelectCount = 0;
    // The card goes in entry 0, the entry that CalcMelds, FinishSmartSort and KeyUp read.
    m_iPassSelections[0] = static_cast<int16_t>(card);
    UpdatePassSelectionString();
}

// The South slot of the selected card, or NO_CARD when none is selected or the card is no longer
// held.
int clsHand::GetCardPopup() const {
    int c = m_iPassSelections[0];
    if (c == NO_CARD) return NO_CARD;
    for (int i = 0; i < MAX_CARDS; ++i)
        if (m_iCards[SOUTH][i] == c) return i;
    return NO_CARD;
}

bool clsHand::GetPopupStatus(int card) const { return card != NO_CARD && m_iPassSelections[0] == card; }

int clsHand::GetVisibleCardIdx(int pos, int card) const {
    int slot = NO_CARD;
    if (IsSeat(pos) && card != NO_CARD)
        for (int i = 0; i < MAX_CARDS && slot == NO_CARD; ++i)
            if (m_iCards[pos][i] == card) slot = i;
    if (slot == NO_CARD) return NO_CARD;
    // Counts the occupied slots before the card, or after it when the hand is drawn high first, to
    // give the card's place among the drawn cards; with slots a, empty, b, c, asking for c
    // low-first gives 2.
    int n = 0;
    if (SortHigh()) {
        for (int i = slot + 1; i < MAX_CARDS; ++i) n += m_iCards[pos][i] != NO_CARD;
    } else {
        for (int i = 0; i < slot; ++i) n += m_iCards[pos][i] != NO_CARD;
    }
    return n;
}

void clsHand::MoveHighLight(int step) {
    if (CountCards(SOUTH) == 0) {
        m_iHighLight = NO_CARD;
        return;
    }
    // Steps and wraps at both ends until it reaches an occupied slot; the guard allows at most
    // MAX_CARDS+1 steps, so the loop always ends.
    for (int guard = 0; guard <= MAX_CARDS; ++guard) {
        m_iHighLight += step;
        if (m_iHighLight > MAX_CARDS - 1) m_iHighLight = 0;
        if (m_iHighLight < 0) m_iHighLight = MAX_CARDS - 1;
        if (m_iCards[SOUTH][m_iHighLight] != NO_CARD) return;
    }
}

bool clsHand::KeyUp(int keyCode, bool) {
    clsTable* table = Table();
    bool cutting = HasGame() && Game().Deck && Game().Deck->m_flgCuttingDeck;
    PersonInput* input = Eng() ? &Eng()->m_Input : nullptr;
    // While the deck is being cut, Space or Enter also clears the not-selected flag.
    if (cutting && (keyCode == kSpace || keyCode == kEnter) && input) {
        input->m_flgNotSelected = false;
        input->m_iSelected = NO_CARD;
    }
    if (input) input->m_iSelected = NO_CARD;
    // When the hand is drawn high first, the right arrow moves toward lower slots.
    int right = SortHigh() ? -1 : 1;
    if (keyCode == kLeft || keyCode == kRight) {
        MoveHighLight(keyCode == kRight ? right : -right);
        if (table) table->m_flgIgnoreMouseMove = true;
        return true;
    }
    if (keyCode == kEnter || keyCode == kUp) {
        bool valid = IsSlot(m_iHighLight) && m_iCards[SOUTH][m_iHighLight] != NO_CARD;
        // With no card under the highlight, Enter is passed on, and Up starts the highlight at the
        // next card in the right-arrow direction.
        if (!valid) {
            m_iHighLight = NO_CARD;
            if (keyCode == kEnter) return false;
            MoveHighLight(right);
            return true;
        }
        // While discarding, Enter is passed on when a card is selected or the prompt mentions
        // Enter.
        if (keyCode == kEnter && Eng() && Eng()->IsDiscarding() &&
            (GetPassSelections(0) != NO_CARD || CurrentPrompt().find("Enter") != std::string::npos))
            return false;
        if (input) {
            // The highlighted slot index becomes the input's chosen card.
            input->m_iSelected = m_iHighLight;
            input->m_flgNotSelected = false;
        }
        m_iHighLight = NO_CARD;
        return true;
    }
    if (keyCode == kDown) {
        // Down clears the selection.
        SetCardPopup(NO_CARD);
        return true;
    }
    return false;
}

void clsHand::SwapHumanHandWith(int pos) {
    int n = std::clamp(DealSize(), 0, MAX_CARDS);
    // West..East: South and that seat trade their first DealSize dealt cards and take them as
    // their current cards.
    if (pos >= WEST && pos <= EAST) {
        for (int i = 0; i < n; ++i) std::swap(m_iDealtCards[pos][i], m_iDealtCards[SOUTH][i]);
        for (int seat : {SOUTH, pos})
            for (int i = 0; i < n; ++i) m_iCards[seat][i] = m_iDealtCards[seat][i];
    } else if (pos == ALL_PLAYERS) {
        // For all players, each seat takes the dealt cards of the seat before it, seat 0 takes
        // those of seat 3, and the dealer moves on by one.
        for (int i = 0; i < n; ++i) {
            int16_t last = m_iDealtCards[3][i];
            for (int p = 3; p > 0; --p) m_iDealtCards[p][i] = m_iDealtCards[p - 1][i];
            m_iDealtCards[0][i] = last;
        }
        for (int p = 0; p < 4; ++p)
            for (int i = 0; i < n; ++i) m_iCards[p][i] = m_iDealtCards[p][i];
        if (HasGame() && Game().Player) Game().Seats()->SetDealer(WrapSeat(Game().Seats()->GetDealer() + 1));
    } else {
        return;
    }
    // Any swap sets the engine's rebid flag; a seat outside these cases returns above without
    // setting it.
    if (Eng()) Eng()->m_flgRebidHand = true;
}

#include "ai/clsAIRummy.h"

#include "ai/clsAIShared.h"
#include "core/cards.h"
#include "core/shown_cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "rules/meld_search.h"
#include "stats/profile.h"
#include "table/clsIndicator.h"
#include "table/clsTable.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The card sentinel is NO_CARD (cards.h); the other "nothing" answers here keep
// the same number the routines have always returned, under their own names.
constexpr int kNoRank = -2;    // no rank next to this one (the end of a run)
constexpr int kNoMeld = -2;    // the card is in none of the seat's melds
constexpr int kNoSlot = -2;    // no slot of the hand chosen yet
constexpr int kNoValue = -2;   // no keep value (no card, or nothing to weigh)

bool Ready() { return HasGame() && Game().Hand && Game().Stock && Game().Scorecard; }
bool AcesHigh() { return HasGame() && Game().Scorecard && Game().Scorecard->m_flgAcesHigh; }
int KnockLimit() { return HasGame() && Game().Scorecard ? Game().Scorecard->GetKnockLimit() : 0; }
int TutorialStep() { return HasGame() && Game().Eng ? Game().Eng->m_iTutorialStep : 0; }

int Pers(int seat) { return HasGame() && Game().AIShared ? Game().AIShared->GetPers(seat) : 4; }
int Skill(int seat) { return HasGame() && Game().AIShared ? Game().AIShared->GetSkill(Pers(seat)) : 0; }
// Skill and Memory with one look-up of the seat's character (a search by name).
struct Levels {
    int skill = 0, memory = 0;
};
Levels LevelsOf(int seat) {
    if (!HasGame() || !Game().AIShared) return {};
    const clsAIShared& shared = *Game().AIShared;
    const int pers = shared.GetPers(seat);
    return {shared.GetSkill(pers), shared.GetMemory(pers)};
}

// The reason given for a move, built only when somebody will read it.
template <class MakeText>
void SetHintFrom(MakeText make) {
    if (HasGame() && Game().AIShared && Host().ReadsReasons()) Game().AIShared->m_strHintText = make();
}
void SetHint(const char* text) {
    SetHintFrom([text] { return std::string(text); });
}

int CardAt(int suit, int rank) { return rank < 0 || rank > 12 || suit < 0 || suit > 3 ? NO_CARD : suit * 13 + rank; }

// The depth of the discard pile a seat remembers, by its memory level.
int MemoryDepth(int memory) {
    switch (memory) {
    case 0: return 5;
    case 1: return 15;
    case 2: return 52;
    default: return 0;
    }
}

bool InMeldString(const std::string& melds, int card) {
    return card != NO_CARD && melds.find(CardToText(card)) != std::string::npos;
}

// What one decision knows about a seat, gathered once: the cards held, the
// cards it remembers seeing on the pile, where each held card is melded, which
// cards would meld, the suit counts and the aces rule. A decision weighs every
// card of the hand against the same facts, so they are read once, as bit masks
// and small tables rather than card texts.
struct SeatView {
    int seat = 0, skill = 0, memory = 0;
    bool ready = false;
    uint64_t held = 0, seen = 0;
    // The seat's melds: from the meld search as card codes, or (after the melds
    // were set from outside the search) as the meld text.
    bool meldsFromSearch = true;
    uint64_t inMelds = 0;
    std::string meldString;
    std::array<int8_t, 52> meldIndex{};
    std::array<bool, 52> spare{};
    MeldPartners partners;
    std::array<int, 4> suitCount{};
    // RankBelow / RankAbove under the aces rule of the moment, by rank.
    std::array<int8_t, 13> below{}, above{};
    int lastPickup = NO_CARD, lastPickupFromDiscards = NO_CARD;

    bool Held(int c) const { return c >= 0 && c < 52 && (held >> c & 1); }
    // A card of none (-2) counts as seen.
    bool Seen(int c) const { return c < 0 || c >= 52 || (seen >> c & 1); }
    bool Live(int c) const { return c >= 0 && c < 52 && !Seen(c) && !Held(c); }
    int MeldOf(int c) const { return c >= 0 && c < 52 ? meldIndex[c] : kNoMeld; }
    bool Spare(int c) const { return c < 0 || c >= 52 || spare[c]; }
    bool InMelds(int c) const {
        return meldsFromSearch ? c >= 0 && c < 52 && (inMelds >> c & 1) : InMeldString(meldString, c);
    }
    int Below(int rank) const { return rank < 0 || rank > 12 ? kNoRank : below[static_cast<size_t>(rank)]; }
    int Above(int rank) const { return rank < 0 || rank > 12 ? kNoRank : above[static_cast<size_t>(rank)]; }

    // Marks one meld's cards: a three-card meld needs every card; a longer run can
    // spare its ends; a set of four any card.
    template <class CardAtFn>
    void MarkMeld(int index, int cards, bool setOfFour, CardAtFn cardAt) {
        for (int k = 0; k < cards; ++k) {
            const int c = cardAt(k);
            if (c < 0 || c >= 52 || meldIndex[c] != kNoMeld) continue;
            meldIndex[c] = static_cast<int8_t>(index);
            spare[c] = setOfFour || (cards > 3 && (k == 0 || k == cards - 1));
        }
    }
};

SeatView ViewOf(int seat) {
    SeatView v;
    v.seat = seat;
    const Levels levels = LevelsOf(seat);
    v.skill = levels.skill;
    v.memory = levels.memory;
    v.meldIndex.fill(static_cast<int8_t>(kNoMeld));
    v.spare.fill(true);
    for (int r = 0; r < 13; ++r) {
        v.below[static_cast<size_t>(r)] = static_cast<int8_t>(clsAIRummy::RankBelow(r));
        v.above[static_cast<size_t>(r)] = static_cast<int8_t>(clsAIRummy::RankAbove(r));
    }
    if (!Ready()) return v;
    v.ready = true;
    const clsHand& hand = *Game().Hand;
    for (int c : hand.SlotsOf(seat))
        if (c >= 0 && c < 52) v.held |= uint64_t{1} << c;
    const clsStock& stock = *Game().Stock;
    v.lastPickup = stock.m_iLastPickup;
    v.lastPickupFromDiscards = stock.m_iLastPickupFromDiscards;
    const int count = stock.GetDiscardCount(), depth = MemoryDepth(v.memory);
    for (int p = count; p >= 1 && p >= count - depth; --p)
        if (int c = stock.GetDiscard(p); c >= 0 && c < 52) v.seen |= uint64_t{1} << c;
    v.partners = hand.PartnersOf(seat);
    v.suitCount = hand.SuitCounts(seat);

    v.meldsFromSearch = hand.OptMeldsFromSearch(seat);
    if (v.meldsFromSearch) {
        const MeldSearchLean& found = hand.MeldsFound(seat);
        v.inMelds = found.meldedCards;
        for (int i = 0; i < found.meldCount; ++i) {
            const MeldCards& m = found.melds[static_cast<size_t>(i)];
            const bool setOfFour = m.length == 4 && m.card[0] % 13 == m.card[1] % 13;
            v.MarkMeld(i, m.length, setOfFour, [&](int k) { return static_cast<int>(m.card[static_cast<size_t>(k)]); });
        }
        return v;
    }
    clsTupperware melds = hand.GetOptMelds(seat);
    for (int i = 0; i < melds.count(); ++i) {
        const std::string m = melds.Item(i);
        v.meldString += (i ? ";" : "") + m;
        const int cards = static_cast<int>((m.size() + 1) / 3);
        const bool setOfFour = cards == 4 && m.size() >= 4 && m[0] == m[3];
        v.MarkMeld(i, cards, setOfFour, [&](int k) { return TextToCard(m.substr(static_cast<size_t>(k) * 3, 2)); });
    }
    return v;
}

int LiveOuts(const SeatView& v, int card) {
    if (card < 0 || card > 51) return 0;
    const int r = CardRank(card), u = CardSuit(card);

    // Set outs.
    int n = 1, liveOthers = 0;
    for (int s = 0; s < 4; ++s) {
        if (s == u) continue;
        int c = CardAt(s, r);
        if (v.Held(c) && v.Spare(c)) ++n;
        if (v.Live(c)) ++liveOthers;
    }
    int setOuts = 0;
    if (n == 1) setOuts = liveOthers > 0 ? 1 - liveOthers : 0;
    else if (n <= 3) setOuts = liveOthers;

    // Run stretch: the card with its spare or same-meld neighbours of its suit.
    const int mi = v.MeldOf(card);
    auto joins = [&](int rank) {
        int c = CardAt(u, rank);
        return v.Held(c) && (v.MeldOf(c) == mi || v.Spare(c));
    };
    int steps = 0, lo = r, hi = r;
    for (int guard = 0; lo != kNoRank && joins(lo) && guard < 14; ++guard, ++steps) lo = v.Below(lo);
    for (int guard = 0; hi != kNoRank && joins(hi) && guard < 14; ++guard, ++steps) hi = v.Above(hi);
    const int L = steps - 1;
    const int below = v.Below(lo), above = v.Above(hi);
    const bool hb = v.Held(CardAt(u, below)), ha = v.Held(CardAt(u, above));
    const bool lv = v.Live(CardAt(u, lo)), hv = v.Live(CardAt(u, hi));
    const bool bu = below != kNoRank && !v.Seen(CardAt(u, below));
    const bool au = above != kNoRank && !v.Seen(CardAt(u, above));

    int runOuts = 0;
    if (hb && ha) {
        runOuts = lv + hv;
    } else if (hb) {
        runOuts = lv ? 1 + (L >= 2 && hv) : (hv && au ? -1 : 0);
    } else if (ha) {
        runOuts = hv ? 1 + (L >= 2 && lv) : (lv && bu ? -1 : 0);
    } else {
        int x = (lv ? 1 + (L == 1 && bu) : 0) + (hv ? 1 + (L == 1 && au) : 0);
        runOuts = L == 1 ? (x <= 1 ? 0 : x == 2 ? -1 : -2) : x;
    }
    if (setOuts > 0 || runOuts > 0) return std::max(setOuts, 0) + std::max(runOuts, 0);
    return setOuts + runOuts;
}

// How often the seat has taken this card from the discard pile this hand.
int TimesTaken(int seat, int card) {
    if (!HasGame() || !Game().Board) return 0;
    return Game().Board->CountInHistory(SeatName(seat) + " Pkup " + CardToText(card));
}

int KeepValue(const SeatView& v, int card, bool inHand) {
    if (card == NO_CARD || card < 0 || card > 51 || !v.ready) return kNoValue;
    const int seat = v.seat;
    if (card == v.lastPickupFromDiscards && card == v.lastPickup) return 10000;
    const int s = v.skill, r = CardRank(card), u = CardSuit(card);
    const bool melded = inHand ? v.InMelds(card) : IsMeldableWith(v.partners, card, false);

    int g = 0;
    if (melded) {
        g = v.Spare(card) ? 800 : 1000;
    } else {
        for (int su = 0; su < 4; ++su) {
            int c = CardAt(su, r);
            if (su == u || !v.Held(c)) continue;
            g += !v.Spare(c) ? 50 : IsMeldableWith(v.partners, c, true) ? 100 : 200;
        }
        auto heldSpare = [&](int rank) {
            int c = CardAt(u, rank);
            return v.Held(c) && v.Spare(c);
        };
        auto neighbours = [&](bool down) {
            auto step = [&](int rank) { return down ? v.Below(rank) : v.Above(rank); };
            int n1 = step(r), n2 = step(n1), n3 = step(n2);
            bool h1 = heldSpare(n1), h2 = heldSpare(n2), h3 = heldSpare(n3);
            if (h1) g += s == 0 ? 200 : (h3 ? 300 : 200);
            if (s >= 2 && h2) g += h3 ? 150 : 100;
        };
        neighbours(true);
        neighbours(false);
    }

    const int o = LiveOuts(v, card);
    const bool m = IsMeldableWith(v.partners, card, inHand);
    int value;
    if (o == 0 && !m) value = -100;
    else if (o == 0 || o == -1) value = g - 100;
    else if (o < -1) value = g + 25 * -o - 50;
    else value = g + 100 * o - 100;
    value += 100;
    if (s >= 1) value -= 10 * RummyCardScore(card);
    value += v.suitCount[static_cast<size_t>(u)];
    if (inHand) return value;
    if (TimesTaken(seat, card) > 0) value -= 200;
    return value;
}

constexpr const char* kKeepValueHint = ", since it is the highest value card that is least likely to create a meld";

}  // namespace

// Everything the discard choice reads, as it stands once the seat's set-aside
// and selected cards are back in the hand.
clsAIRummy::DiscardPosition clsAIRummy::PositionOf(int seat) {
    DiscardPosition p;
    const GameObjects& g = Game();
    p.seat = seat;
    p.slots = g.Hand->SlotsOf(seat);
    p.lastPickup = g.Stock->m_iLastPickup;
    p.lastPickupFromDiscards = g.Stock->m_iLastPickupFromDiscards;
    p.knockLimit = g.Scorecard->GetKnockLimit();
    p.dealCards = g.Scorecard->GetDealCardsOption();
    p.acesHigh = g.Scorecard->m_flgAcesHigh;
    p.acesLow = g.Scorecard->m_flgAcesLow;
    const Levels levels = LevelsOf(seat);
    p.skill = levels.skill;
    p.memory = levels.memory;
    const clsStock& stock = *g.Stock;
    const int count = stock.GetDiscardCount(), depth = MemoryDepth(p.memory);
    for (int at = count; at >= 1 && at >= count - depth; --at)
        if (int c = stock.GetDiscard(at); c >= 0 && c < 52) p.seen |= uint64_t{1} << c;
    p.tutorialStep = TutorialStep();
    p.indicator = g.Indicator ? g.Indicator->GetPosition() : NO_CARD;
    return p;
}

// ---- Shared reasoning ----

int clsAIRummy::RankBelow(int rank) {
    if (rank < 0 || rank > 12) return kNoRank;
    if (rank == 0) return AcesHigh() ? kNoRank : 12;
    if (rank == 12) return AcesHigh() ? 11 : kNoRank;
    return rank - 1;
}

int clsAIRummy::RankAbove(int rank) {
    if (rank < 0 || rank > 12) return kNoRank;
    if (rank == 11) return AcesHigh() ? 12 : kNoRank;
    if (rank == 12) return AcesHigh() ? kNoRank : 0;
    return rank + 1;
}

bool clsAIRummy::IsCardInRecentDiscards(int card, int depth) {
    if (card == NO_CARD) return true;
    if (!HasGame() || !Game().Stock) return false;
    const clsStock& stock = *Game().Stock;
    int count = stock.GetDiscardCount();
    for (int p = count; p >= 1 && p >= count - depth; --p)
        if (stock.GetDiscard(p) == card) return true;
    return false;
}

int clsAIRummy::FindMeldIndex(int seat, int card) {
    if (!HasGame() || !Game().Hand || card == NO_CARD) return kNoMeld;
    const std::string text = CardToText(card);
    clsTupperware melds = Game().Hand->GetOptMelds(seat);
    for (int i = 0; i < melds.count(); ++i)
        if (melds.Item(i).find(text) != std::string::npos) return i;
    return kNoMeld;
}

bool clsAIRummy::IsSpareCard(int seat, int card) {
    int mi = FindMeldIndex(seat, card);
    if (mi == kNoMeld) return true;
    std::string meld = Game().Hand->GetOptMelds(seat).Item(mi);
    int cards = static_cast<int>((meld.size() + 1) / 3);
    if (cards == 4 && meld.size() >= 4 && meld[0] == meld[3]) return true;   // a set of four can spare any card
    if (cards <= 3) return false;
    const std::string text = CardToText(card);
    return meld.compare(0, 2, text) == 0 || meld.compare(meld.size() - 2, 2, text) == 0;
}

bool clsAIRummy::LeavesValidDiscard(int seat, const std::string& text) {
    if (!HasGame() || !Game().Hand || !Game().Stock) return true;
    const clsHand& hand = *Game().Hand;
    if (hand.CountCards(seat) != 2) return true;
    int card = TextToCard(text.substr(0, 2));
    int justTaken = Game().Stock->m_iLastPickupFromDiscards;
    for (int i = 0; i < clsHand::MAX_CARDS; ++i) {
        int c = hand.GetCard(seat, i);
        if (c != NO_CARD && c != card) return !(c == justTaken && hand.HasCardValue(seat, card));
    }
    return true;
}

int clsAIRummy::CountLiveOuts(int seat, int card) const { return LiveOuts(ViewOf(seat), card); }

int clsAIRummy::CardKeepValue(int seat, int card, bool inHand) const { return KeepValue(ViewOf(seat), card, inHand); }

std::string clsAIRummy::GetMeldHintText(int seat, int card) {
    if (!Ready() || card == NO_CARD) return {};
    clsHand& hand = *Game().Hand;
    const std::string text = CardToText(card);
    hand.AddCard(seat, card);
    hand.CalcMelds(seat, true);
    std::string found;
    clsTupperware melds = hand.GetOptMelds(seat);
    for (int i = 0; i < melds.count() && found.empty(); ++i)
        if (melds.Item(i).find(text) != std::string::npos) found = melds.Item(i);
    // The least-deadwood melds may leave the card out even though it melds; name a meld it can join.
    clsTupperware all = hand.GetAllMelds(seat);
    for (int i = 0; i < all.count() && found.empty(); ++i)
        if (all.Item(i).find(text) != std::string::npos) found = all.Item(i);
    hand.RemoveCard(seat, card);
    return ", since you can meld the " + found;
}

// ---- Decisions ----

int clsAIRummy::ChoosePickup(int seat) {
    if (auto scripted = Host().ScriptedDecision("pickup", seat)) return *scripted;
    if (!Ready()) return PICK_STOCK;
    clsStock& stock = *Game().Stock;
    clsHand& hand = *Game().Hand;
    const int count = stock.GetDiscardCount();
    if (count <= 0) return PICK_STOCK;
    const int top = stock.GetDiscard(count);
    if (TutorialStep() == 10) return count;   // the lesson's upcard is always taken

    // Two seats can pass the same few cards between them through the pile for
    // ever, the stock never shrinking and the hand never ending. A seat that has
    // already taken this very card twice this hand draws from the stock instead.
    if (TimesTaken(seat, top) >= 2) {
        SetHintFrom([top] { return ", since the " + CardToText(top) + " will not help you make a meld"; });
        return PICK_STOCK;
    }
    hand.CalcMelds(seat, false);
    const int s = Skill(seat);
    const int v = CardKeepValue(seat, top, false);
    bool take = (v >= 500 && hand.IsMeldable(seat, top, false)) ||
                (v >= 300 && s <= 1 && hand.IsMeldable(seat, top, true)) ||
                (v >= 100 && s == 0 && hand.IsMeldable(seat, top, true));
    if (take) {
        SetHintFrom([&] { return GetMeldHintText(seat, top); });
        return count;
    }
    if (s >= 1) {
        const MeldSearchLean& found = hand.MeldsFound(seat);   // its deadwood is the search's, texts or not
        int w = found.deadwoodCount > 0 ? RummyCardScore(found.deadwood[static_cast<size_t>(found.deadwoodCount - 1)]) : 0;
        int c = RummyCardScore(top);
        if (c < w && KnockLimit() >= hand.GetDeadwoodPoints(seat) - w + c) {
            SetHint(", since it will lower your deadwood enough to knock");
            return count;
        }
    }
    SetHintFrom([top] { return ", since the " + CardToText(top) + " will not help you make a meld"; });
    return PICK_STOCK;
}

int clsAIRummy::ChooseDiscard(int seat) {
    m_iChosenDiscard = NO_CARD;
    if (!Ready()) return kNoSlot;
    clsHand& hand = *Game().Hand;
    if (auto scripted = Host().ScriptedDecision("discard", seat)) {
        m_iChosenDiscard = hand.GetCard(seat, *scripted);
        return *scripted;
    }
    const clsStock& stock = *Game().Stock;
    const int justTaken = stock.m_iLastPickupFromDiscards;
    const int limit = KnockLimit();

    hand.UnHideAllCards(seat);
    hand.ResetPassCards();

    // The engine asks for the discard and then for the mood, which asks for the
    // discard again on the same position: the second answer is the first one,
    // replayed with the same effects on the hand and the hint.
    const DiscardPosition position = PositionOf(seat);
    if (m_lastDiscard.valid && m_lastDiscard.position == position) {
        const int chosen = m_lastDiscard.slot;
        if (m_lastDiscard.knock) {
            const int card = hand.GetCard(seat, chosen);
            if (seat == SOUTH) hand.TogglePassCard(card);
            hand.HideCard(seat, chosen);
            hand.CalcMelds(seat, true);
            hand.UnHideCard(seat, chosen);
            m_iChosenDiscard = card;
            return chosen;
        }
        hand.CalcMelds(seat, false);
        SetHint(kKeepValueHint);
        m_iChosenDiscard = hand.GetCard(seat, chosen);
        return chosen;
    }
    m_lastDiscard.valid = false;
    auto remember = [&](int slot, bool knock) {
        m_lastDiscard.valid = true;
        m_lastDiscard.position = position;
        m_lastDiscard.slot = slot;
        m_lastDiscard.knock = knock;
    };

    hand.CalcMelds(seat, false);

    // Knock attempt: the discard that leaves the least deadwood, if that is few enough.
    if (hand.GetDeadwoodPoints(seat) <= limit + 10) {
        int chosen = kNoSlot, best = 0;
        // Each card in turn set aside: the points the search leaves are the deadwood
        // after that discard. Searched on a copy of the slots, which is what hiding
        // the card and searching the hand would do, without touching the hand.
        MeldSearchInput in;
        std::copy(hand.SlotsOf(seat).begin(), hand.SlotsOf(seat).end(), in.slots.begin());
        in.aces = CurrentAcesMode();
        // A card outside the whole hand's best melds, or held twice, needs no search:
        // the hand without it can do no better than those melds (any choice for it is
        // one for the whole hand with the card left over), so its deadwood is the
        // hand's less the card's points.
        const int handDeadwood = hand.GetDeadwoodPoints(seat);
        const uint64_t melded = hand.MeldsFound(seat).meldedCards;
        for (int i = 0; i < clsHand::MAX_CARDS; ++i) {
            const int c = in.slots[static_cast<size_t>(i)];
            if (c == NO_CARD || c == justTaken) continue;
            int d;
            const bool inMelds = c >= 0 && c < 52 && (melded >> c & 1);
            if (!inMelds || hand.HasCardValueCount(seat, c) > 1) {
                d = handDeadwood - RummyCardScore(c);
            } else {
                in.slots[static_cast<size_t>(i)] = NO_CARD;
                d = CalcMeldsLean(in).deadwoodPoints;
                in.slots[static_cast<size_t>(i)] = c;
            }
            if (chosen == kNoSlot || d < best) chosen = i, best = d;
        }
        if (chosen != kNoSlot) {
            int card = hand.GetCard(seat, chosen);
            if (seat == SOUTH) hand.TogglePassCard(card);
            hand.HideCard(seat, chosen);
            hand.CalcMelds(seat, true);
            // The card goes back in its slot so the engine finds it there; the melds stay as after the discard.
            hand.UnHideCard(seat, chosen);
            if (hand.GetDeadwoodPoints(seat) <= limit) {
                m_iChosenDiscard = card;
                remember(chosen, true);
                return chosen;
            }
            hand.ResetPassCards();
        }
        hand.CalcMelds(seat, false);
    }

    // Keep-value choice: the card least worth keeping.
    const SeatView view = ViewOf(seat);
    int choice = kNoSlot, value = 0;
    for (int i = 0; i < clsHand::MAX_CARDS; ++i) {
        int c = hand.GetCard(seat, i);
        if (c == NO_CARD) continue;   // a hole is never a choice
        if (choice == kNoSlot) {
            choice = i;
            value = KeepValue(view, c, true);
            continue;
        }
        if (c == justTaken) continue;
        int r = KeepValue(view, c, true);
        bool currentIsDrawn = hand.GetCard(seat, choice) == stock.m_iLastPickup;
        if ((r < value && r != kNoValue) || currentIsDrawn) choice = i, value = r;
    }
    // The first slot may still hold the card just taken when it came first; any other card goes instead.
    if (choice != kNoSlot && hand.GetCard(seat, choice) == justTaken && justTaken != NO_CARD) {
        for (int i = 0; i < clsHand::MAX_CARDS; ++i)
            if (int c = hand.GetCard(seat, i); c != NO_CARD && c != justTaken) {
                choice = i;
                break;
            }
    }
    if (TutorialStep() == 13 && HasGame() && Game().Indicator && Game().Indicator->GetPosition() == SOUTH &&
        hand.GetCard(seat, 3) != NO_CARD)
        choice = 3;
    SetHint(kKeepValueHint);
    m_iChosenDiscard = hand.GetCard(seat, choice);
    remember(choice, false);
    return choice;
}

int clsAIRummy::ChooseMood(int seat) {
    if (auto scripted = Host().ScriptedDecision("mood", seat)) return *scripted;
    if (!Ready()) return MOOD_PLAY_ON;
    clsHand& hand = *Game().Hand;
    clsScorecard& score = *Game().Scorecard;
    hand.CalcMelds(seat, false);
    int slot = ChooseDiscard(seat);
    if (hand.GetCard(seat, slot) == NO_CARD) return MOOD_PLAY_ON;
    hand.HideCard(seat, slot);
    hand.CalcMelds(seat, false);
    const int d = hand.GetDeadwoodPoints(seat);
    const bool canKnock = score.CanKnock(seat);
    hand.UnHideCard(seat, slot);
    if (!canKnock) return MOOD_PLAY_ON;
    if (d == 0) return MOOD_GO_OUT;
    const int k = score.GetKnockLimit();
    if (d > k + 10) return MOOD_PLAY_ON;
    if (Skill(seat) < 2) return MOOD_GO_OUT;
    const int t = HasGame() && Game().Eng ? Game().Eng->GetRummyTurn() : 0;
    if ((score.GetUndercutBonusOption() <= 0 && score.GetGinBonusOption() <= 0) || t <= 6) return MOOD_GO_OUT;
    return t > 25 && (d != 1 || (k < 3 && t > 15)) ? MOOD_GO_OUT : MOOD_PLAY_ON;
}

std::string ComputerLayoff(int seat) {
    return HasGame() && Game().AIRummy ? Game().AIRummy->ChooseMelds(seat, true) : std::string();
}

std::string clsAIRummy::ChooseMelds(int seat, bool layoffMode) {
    if (!HasGame() || !Game().Hand) return {};
    const clsHand& hand = *Game().Hand;
    if (!layoffMode) {
        // The seat's own meld with the most points.
        clsTupperware melds = hand.GetOptMelds(seat);
        std::string best;
        int bestPoints = -1;
        for (int i = 0; i < melds.count(); ++i) {
            const std::string m = melds.Item(i);
            int points = 0;
            for (size_t k = 0; k + 2 <= m.size(); k += 3) points += RummyCardScore(TextToCard(m.substr(k, 2)));
            if (points > bestPoints) bestPoints = points, best = m;
        }
        return best;
    }
    if (!Game().Board) return {};
    // The deadwood as the search left it, in card codes: the same cards its texts name.
    const MeldSearchLean& found = hand.MeldsFound(seat);
    std::string result;
    int bestPoints = -1;
    for (int i = 0; i < found.deadwoodCount; ++i) {
        const int card = found.deadwood[static_cast<size_t>(i)];
        const std::string text = CardToText(card);
        const int p = RummyCardScore(card);
        std::string onto;
        if (!Game().Board->IsValidLayoff(card, onto) || !LeavesValidDiscard(seat, text + ";")) continue;
        if (p > bestPoints) bestPoints = p, result = text + ";" + onto.substr(0, onto.find(';'));
    }
    return result;
}

std::string clsAIRummy::ChoosePlay(int, int seat, bool moodOnly) {
    if (moodOnly) return ChooseMood(seat) == MOOD_GO_OUT ? "2" : "-2";
    if (!HasGame() || !Game().Hand) return {};
    int card = Game().Hand->GetCard(seat, ChooseDiscard(seat));
    return card == NO_CARD ? std::string() : CardToText(card);
}

void clsAIRummy::PlayHint(bool makeMove) {
    if (!Ready() || !Game().Eng || !Game().AIShared) return;
    GameObjects& g = Game();
    clsEngRummy& eng = *g.Eng;
    clsAIShared& shared = *g.AIShared;
    clsStock& stock = *g.Stock;
    clsHand& hand = *g.Hand;
    if (!eng.flgAllowPractice) return;
    if (g.Indicator && g.Indicator->GetPosition() != SOUTH) return;
    const bool pickupState = eng.IsDrawing();
    if (!eng.IsInPlay()) return;
    MarkGameAssisted();

    shared.m_strHintText.clear();
    shared.m_flgHinting = true;
    stock.m_iHintedPickup = NO_CARD;
    const std::string name = shared.GetName(shared.m_iHelpStyle);
    std::string hint;
    int pick = PICK_STOCK;
    bool knock = false;
    if (pickupState) {
        pick = ChoosePickup(SOUTH);
        stock.m_iHintedPickup = pick;
        const std::string reason = shared.m_strHintText;
        const std::string upcard = CardToText(stock.GetDiscard(stock.GetDiscardCount()));
        if (pick >= 0) hint = name + " would pickup the " + upcard + " from the discard pile" + reason + ".";
        else if (eng.IsUpcardOffer() && eng.GetRummyTurn() == 3)
            hint = "You must draw from the stock, since you passed on the " + upcard + " earlier.";
        else if (eng.IsUpcardOffer()) hint = name + " would pass" + reason + ".";
        else hint = name + " would pickup from the stock" + reason + ".";
    } else {
        const int slot = ChooseDiscard(SOUTH);
        const int card = hand.GetCard(SOUTH, slot);
        knock = ChooseMood(SOUTH) == MOOD_GO_OUT;
        std::string named = CardToText(card);
        if (knock) {
            g.Scorecard->SetKnockerEnabled(true);
        } else {
            std::string played = ChoosePlay(0, SOUTH, false);
            if (!played.empty()) named = played;
        }
        const std::string reason = shared.m_strHintText;
        hint = name + " would " + (knock ? "knock and " : "") + "discard the " + named + reason + ".";
        hand.ResetPassCards();
        if (int c = TextToCard(named); c != NO_CARD) hand.TogglePassCard(c);
    }
    shared.m_strHintText = ShownCardNames(hint);
    if (!makeMove) {
        RefreshTable();
        return;
    }
    if (pickupState) {
        if (pick == PICK_STOCK) stock.SetStockClicked(true);
        else stock.SetDiscardClicked(pick);
    } else if (knock) {
        g.Scorecard->SetKnockerClicked(1);
    } else {
        stock.SetDiscardClicked(stock.GetDiscardCount());
    }
    shared.m_flgHinting = false;
    if (g.Eng) {
        g.Eng->m_Input.m_flgNotSelected = false;
        g.Eng->m_Input.m_iSelected = NO_CARD;
    }
}

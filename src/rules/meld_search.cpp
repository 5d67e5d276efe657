#include "rules/meld_search.h"

#include "core/cards.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>

// How the search works, and why it picks the same melds as the plain search
// ---------------------------------------------------------------------------
// The game's rules define the answer by a plain recursive search over the
// candidate list S: for each meld m of S, in list order, that overlaps another
// meld of S, search S without the melds that overlap m; a list without overlaps
// is evaluated; an evaluation replaces the best only when its deadwood is strictly
// lower; everything stops once the best is 0. The answer is therefore the FIRST
// evaluated list with the least deadwood. That search repeats the same lists many
// times over; this one evaluates each list once and still finds that first one.
//
// 1. The lists evaluated under S are exactly the maximal sets of pairwise disjoint
//    melds of S (the "choices" of S). Under the branch for m nothing left overlaps
//    m, so m is never removed further down; every meld dropped on the way overlaps
//    a meld that survives, so each evaluated list is maximal. Conversely, while S
//    still has overlaps, a choice C of S has a member that overlaps something in S
//    (else a meld outside C could be added to C), and C lies under that member's
//    branch; so every choice is reached.
// 2. The branch for m evaluates exactly the choices of S that contain m. Branches
//    run in list order, so a choice C first appears under the branch of the first
//    member of C that overlaps something in S, and then, level by level, in the
//    same way below. The order of first appearance is the lexicographic order of
//    these branch sequences.
// 3. Visit(S, F) produces the choices of S that hold no meld of F, in that order,
//    each exactly once: it skips the branch of a meld in F, and into the branch for
//    m it passes the earlier branching melds of S as forbidden too, because any
//    choice holding one of them was produced by an earlier branch. A list without
//    overlaps is a choice of its own, kept only if it avoids F.
// 4. As only a strictly lower sum replaces the best, a later choice matters only if
//    it leaves strictly less deadwood. Visit skips a subtree when the cards of all
//    its allowed melds together cannot beat the best so far, and when a forbidden
//    meld still present can neither be taken nor be overlapped by an allowed one
//    (then the subtree holds no choice at all). Neither skip loses a choice that
//    could have replaced the best, so the first least-deadwood choice found here is
//    the one the plain search finds, and stopping at 0 deadwood is the same stop.
//
// Deadwood of a choice: its melds are disjoint, each card of them is consumed from
// the first slot that holds it, so deadwood = points of every held card - points of
// the melds' cards. Comparing covered points is comparing deadwood.

namespace {

constexpr int kSlots = 17;
constexpr int kDeckCards = 52;
// Each slot starts at most 6 runs (an ace with aces both ways: 3 high, 3 low), and
// a set rank takes three or four distinct cards for 1 or 5 sets, at most 20 sets
// from 17 cards; so no input can produce more than 17 * 6 + 20 = 122 candidates.
constexpr int kMaxCandidates = 128;
constexpr int kAce = 12;
constexpr int kKing = 11;
constexpr std::string_view kRankChars = "23456789TJQKA";
constexpr std::string_view kSuitChars = "DCHS";

bool IsDeckCard(int card) { return card >= 0 && card < kDeckCards; }

// Deadwood points by card code: the search adds them up for every card of every
// candidate and every slot, so it looks them up rather than working them out.
constexpr std::array<uint8_t, kDeckCards> kCardPoints = [] {
    std::array<uint8_t, kDeckCards> points{};
    for (int c = 0; c < kDeckCards; ++c) {
        const int rank = c % 13;
        points[static_cast<size_t>(c)] = static_cast<uint8_t>(rank == 12 ? 1 : rank >= 8 ? 10 : rank + 2);
    }
    return points;
}();
int CardPoints(int card) { return IsDeckCard(card) ? kCardPoints[static_cast<size_t>(card)] : 0; }

// Plain data, left uninitialised until Add fills it: the list is rebuilt on
// every call and most of it is never touched.
struct Candidate {
    uint64_t cards;   // bit per card code
    std::array<uint8_t, 5> card;
    uint8_t length;
    uint8_t points;
};

struct CandidateList {
    std::array<Candidate, kMaxCandidates> items;
    int count = 0;

    void Add(const uint8_t* cards, int length) {
        if (count >= kMaxCandidates) return;   // cannot happen (see kMaxCandidates); keeps memory safe
        Candidate& c = items[static_cast<size_t>(count++)];
        c.length = static_cast<uint8_t>(length);
        c.cards = 0;
        int points = 0;
        for (int i = 0; i < length; ++i) {
            c.card[static_cast<size_t>(i)] = cards[i];
            c.cards |= uint64_t{1} << cards[i];
            points += kCardPoints[cards[i]];
        }
        c.points = static_cast<uint8_t>(points);
    }
};

// Points of a set of cards, a suit at a time: a table of the 8192 rank
// combinations of one suit (the build has no popcount instruction to lean on).
struct SuitPoints {
    std::array<uint8_t, 8192> points{};
    SuitPoints() {
        for (uint32_t ranks = 0; ranks < 8192; ++ranks) {
            int sum = 0;
            for (int r = 0; r < 13; ++r)
                if (ranks >> r & 1u) sum += RummyCardScore(r);
            points[ranks] = static_cast<uint8_t>(sum);
        }
    }
};

int PointsOf(uint64_t cards) {
    static const SuitPoints table;
    return table.points[cards & 0x1FFF] + table.points[(cards >> 13) & 0x1FFF] + table.points[(cards >> 26) & 0x1FFF] +
           table.points[(cards >> 39) & 0x1FFF];
}

uint64_t HeldCards(const std::array<int, kSlots>& slots) {
    uint64_t held = 0;
    for (int c : slots)
        if (IsDeckCard(c)) held |= uint64_t{1} << c;
    return held;
}

void BuildCandidates(const std::array<int, kSlots>& slots, AcesMode aces, CandidateList& out) {
    const uint64_t held = HeldCards(slots);
    // Ranks held per suit, bit 0 the deuce, bit 12 the ace.
    std::array<uint32_t, 4> suitRanks{};
    // Ranks that start three in a row up to the king at most: most cards start
    // nothing, and one bit test tells them apart.
    std::array<uint32_t, 4> runStarts{};
    const bool acesHigh = aces != AcesMode::Low;
    const bool acesLow = aces != AcesMode::High;
    // Every card that starts a run (an ace with its king and queen or its two and
    // three): most hands have none, and then no slot needs looking at for runs.
    uint64_t starters = 0;
    for (int s = 0; s < 4; ++s) {
        const uint32_t m = static_cast<uint32_t>(held >> (13 * s)) & 0x1FFFu;
        suitRanks[static_cast<size_t>(s)] = m;
        runStarts[static_cast<size_t>(s)] = m & (m >> 1) & (m >> 2) & 0x3FFu;
        uint64_t suitStarters = runStarts[static_cast<size_t>(s)];
        if ((m >> kAce & 1u) && ((acesHigh && (m >> 10 & 3u) == 3u) || (acesLow && (m & 3u) == 3u)))
            suitStarters |= uint64_t{1} << kAce;
        starters |= suitStarters << (13 * s);
    }

    // Runs, by the slot order of their lowest card (an ace's high runs are listed
    // at the ace's slot); each start gives its three-, four- and five-card runs.
    std::array<uint8_t, 5> run{};
    for (int c : slots) {
        if (!starters) break;
        if (!IsDeckCard(c) || !(starters >> c & 1u)) continue;
        const int rank = c % 13, suit = c / 13, base = suit * 13;
        const uint32_t ranks = suitRanks[static_cast<size_t>(suit)];
        if (rank == kAce) {
            if (acesHigh && (ranks >> 10 & 3u) == 3u) {
                // Grows downwards from K-A: Q-K-A, J-Q-K-A, T-J-Q-K-A.
                for (int len = 3; len <= 5; ++len) {
                    const int low = kAce - len + 1;
                    if (!(ranks >> low & 1u)) break;
                    for (int i = 0; i < len; ++i) run[static_cast<size_t>(i)] = static_cast<uint8_t>(base + low + i);
                    out.Add(run.data(), len);
                }
            }
            if (acesLow && (ranks & 3u) == 3u) {
                run[0] = static_cast<uint8_t>(c);
                run[1] = static_cast<uint8_t>(base);
                for (int len = 3; len <= 5; ++len) {
                    if (!(ranks >> (len - 2) & 1u)) break;
                    run[static_cast<size_t>(len - 1)] = static_cast<uint8_t>(base + len - 2);
                    out.Add(run.data(), len);
                }
            }
        } else if (runStarts[static_cast<size_t>(suit)] >> rank & 1u) {
            // Runs of other cards stop at the king; runs ending in an ace come only
            // from the ace's own pass above.
            for (int i = 0; i < 3; ++i) run[static_cast<size_t>(i)] = static_cast<uint8_t>(c + i);
            out.Add(run.data(), 3);
            for (int len = 4; len <= 5 && rank + len - 1 <= kKing; ++len) {
                if (!(ranks >> (rank + len - 1) & 1u)) break;
                run[static_cast<size_t>(len - 1)] = static_cast<uint8_t>(c + len - 1);
                out.Add(run.data(), len);
            }
        }
    }

    // Sets by rank, each four-card set before its three-card parts (leaving out
    // the first, second, third, fourth card in turn).
    const uint32_t d = suitRanks[0], cl = suitRanks[1], h = suitRanks[2], sp = suitRanks[3];
    uint32_t setRanks = (d & cl & h) | (d & cl & sp) | (d & h & sp) | (cl & h & sp);
    std::array<uint8_t, 4> group{};
    std::array<uint8_t, 3> part{};
    while (setRanks) {
        const int rank = std::countr_zero(setRanks);
        setRanks &= setRanks - 1;
        int n = 0;
        for (int suit = 0; suit < 4; ++suit)
            if (suitRanks[static_cast<size_t>(suit)] >> rank & 1u) group[static_cast<size_t>(n++)] = static_cast<uint8_t>(suit * 13 + rank);
        out.Add(group.data(), n);
        if (n == 4) {
            for (int skip = 0; skip < 4; ++skip) {
                int k = 0;
                for (int i = 0; i < 4; ++i)
                    if (i != skip) part[static_cast<size_t>(k++)] = group[static_cast<size_t>(i)];
                out.Add(part.data(), 3);
            }
        }
    }
}

// Sets of candidates: one word up to 64 candidates, two words beyond.
struct Set128 {
    uint64_t lo, hi;
    friend Set128 operator&(Set128 a, Set128 b) { return {a.lo & b.lo, a.hi & b.hi}; }
    friend Set128 operator|(Set128 a, Set128 b) { return {a.lo | b.lo, a.hi | b.hi}; }
    friend Set128 operator~(Set128 a) { return {~a.lo, ~a.hi}; }
};

bool Any(uint64_t s) { return s != 0; }
bool Any(Set128 s) { return (s.lo | s.hi) != 0; }
// Index of the lowest member, which is then removed from s.
int PopLowest(uint64_t& s) {
    const int i = std::countr_zero(s);
    s &= s - 1;
    return i;
}
int PopLowest(Set128& s) {
    if (s.lo) return PopLowest(s.lo);
    return 64 + PopLowest(s.hi);
}
template <class Set> Set Single(int i);
template <> uint64_t Single<uint64_t>(int i) { return uint64_t{1} << i; }
template <> Set128 Single<Set128>(int i) {
    return i < 64 ? Set128{uint64_t{1} << i, 0} : Set128{0, uint64_t{1} << (i - 64)};
}
template <class Set> bool Has(Set s, int i) { return Any(s & Single<Set>(i)); }
template <class Set> Set All(int n) {
    Set s{};
    for (int i = 0; i < n; ++i) s = s | Single<Set>(i);
    return s;
}

template <class Set>
class ChoiceSearch {
public:
    ChoiceSearch(const CandidateList& list, int heldPoints) : m_list(list), m_heldPoints(heldPoints) {
        // The melds holding each card, then each meld's overlap is the union over
        // its cards, itself left out.
        std::array<Set, kDeckCards> byCard;
        for (int i = 0; i < list.count; ++i)
            for (int k = 0; k < Item(i).length; ++k) byCard[Item(i).card[static_cast<size_t>(k)]] = Set{};
        for (int i = 0; i < list.count; ++i)
            for (int k = 0; k < Item(i).length; ++k) {
                Set& holders = byCard[Item(i).card[static_cast<size_t>(k)]];
                holders = holders | Single<Set>(i);
            }
        for (int i = 0; i < list.count; ++i) {
            Set overlap{};
            for (int k = 0; k < Item(i).length; ++k) overlap = overlap | byCard[Item(i).card[static_cast<size_t>(k)]];
            m_overlap[static_cast<size_t>(i)] = overlap & ~Single<Set>(i);
        }
    }

    // The first least-deadwood choice, as a set of candidate indices.
    Set Run() {
        Visit(All<Set>(m_list.count), Set{});
        return m_best;
    }

private:
    const Set& Overlap(int i) const { return m_overlap[static_cast<size_t>(i)]; }
    const Candidate& Item(int i) const { return m_list.items[static_cast<size_t>(i)]; }

    void Visit(Set s, Set forbidden) {
        Set branching{};
        for (Set rest = s; Any(rest);) {
            const int i = PopLowest(rest);
            if (Any(Overlap(i) & s)) branching = branching | Single<Set>(i);
        }

        if (!Any(branching)) {
            if (Any(s & forbidden)) return;   // produced earlier, under another branch
            int covered = 0;
            for (Set rest = s; Any(rest);) covered += Item(PopLowest(rest)).points;
            if (covered > m_bestCovered) {
                m_bestCovered = covered;
                m_best = s;
                m_done = covered == m_heldPoints;
            }
            return;
        }

        const Set allowed = s & ~forbidden;
        for (Set rest = s & forbidden; Any(rest);)
            if (!Any(Overlap(PopLowest(rest)) & allowed)) return;   // no choice here avoids the forbidden melds
        uint64_t reach = 0;
        for (Set rest = allowed; Any(rest);) reach |= Item(PopLowest(rest)).cards;
        if (PointsOf(reach) <= m_bestCovered) return;

        Set earlier{};
        for (Set rest = branching; Any(rest);) {
            const int m = PopLowest(rest);
            if (!Has(forbidden, m)) {
                const Set next = s & ~Overlap(m);
                Visit(next, (forbidden | earlier) & next);
                if (m_done) return;
            }
            earlier = earlier | Single<Set>(m);
        }
    }

    const CandidateList& m_list;
    const int m_heldPoints;
    std::array<Set, kMaxCandidates> m_overlap;   // only the first list.count are used
    Set m_best{};
    int m_bestCovered = -1;
    bool m_done = false;
};

void AddMeldText(std::vector<std::string>& to, const Candidate& c) {
    std::array<char, 14> text;
    for (int i = 0; i < c.length; ++i) {
        const int card = c.card[static_cast<size_t>(i)];
        text[static_cast<size_t>(i) * 3] = kRankChars[static_cast<size_t>(card % 13)];
        text[static_cast<size_t>(i) * 3 + 1] = kSuitChars[static_cast<size_t>(card / 13)];
        if (i + 1 < c.length) text[static_cast<size_t>(i) * 3 + 2] = ',';
    }
    to.emplace_back(text.data(), static_cast<size_t>(c.length) * 3 - 1);
}

// Where a meld goes when sorted: suit of its first card, then that card's run rank.
struct SortKey {
    int suit;
    int meldRank;
};

SortKey KeyOfCard(int card, AcesMode aces) {
    return {CardSuit(card), AceMeldRank(CardRank(card), aces) + 2};
}

// The insertion rule of the sorted meld list: in front of the first placed meld
// with a higher suit, or the same suit and a run rank not lower.
template <class KeyAt>
int InsertPosition(int placed, SortKey key, KeyAt keyAt) {
    for (int p = 0; p < placed; ++p) {
        const SortKey k = keyAt(p);
        if (k.suit > key.suit || (k.suit == key.suit && k.meldRank >= key.meldRank)) return p;
    }
    return placed;
}

// The search's choice: the chosen candidates in the order the meld list shows
// them (sorted when two or more), and every card they cover.
struct Choice {
    std::array<int, kSlots> order;
    int count = 0;
    uint64_t covered = 0;
};

template <class Set>
Choice Choose(const MeldSearchInput& in, const CandidateList& list) {
    Choice choice;
    // Nothing to choose from: the search would evaluate the empty list alone.
    if (list.count == 0) return choice;
    // Most hands' candidates share no card: the list is then its only choice,
    // the first and only one the search would evaluate.
    uint64_t union_ = 0;
    bool disjoint = true;
    for (int i = 0; i < list.count && disjoint; ++i) {
        const uint64_t cards = list.items[static_cast<size_t>(i)].cards;
        disjoint = (union_ & cards) == 0;
        union_ |= cards;
    }
    Set best;
    if (disjoint) {
        best = All<Set>(list.count);
    } else {
        int heldPoints = 0;
        for (int c : in.slots) heldPoints += CardPoints(c);
        ChoiceSearch<Set> search(list, heldPoints);
        best = search.Run();
    }

    for (Set rest = best; Any(rest);) {
        const int i = PopLowest(rest);
        choice.covered |= list.items[static_cast<size_t>(i)].cards;
        const SortKey key = KeyOfCard(list.items[static_cast<size_t>(i)].card[0], in.aces);
        int at = choice.count;
        if (choice.count >= 1)
            at = InsertPosition(choice.count, key, [&](int p) {
                return KeyOfCard(list.items[static_cast<size_t>(choice.order[static_cast<size_t>(p)])].card[0], in.aces);
            });
        for (int k = choice.count; k > at; --k) choice.order[static_cast<size_t>(k)] = choice.order[static_cast<size_t>(k - 1)];
        choice.order[static_cast<size_t>(at)] = i;
        ++choice.count;
    }
    return choice;
}

// Each meld card uses up the first slot holding it; the rest is deadwood, in slot order.
template <class Each>
void ForEachDeadwood(const MeldSearchInput& in, uint64_t covered, Each each) {
    for (int c : in.slots) {
        if (!IsDeckCard(c)) continue;
        const uint64_t bit = uint64_t{1} << c;
        if (covered & bit) covered &= ~bit;
        else each(c);
    }
}

template <class Set>
MeldSearchResult Search(const MeldSearchInput& in, const CandidateList& list) {
    const Choice choice = Choose<Set>(in, list);

    MeldSearchResult result;
    result.allMelds.reserve(static_cast<size_t>(list.count));
    for (int i = 0; i < list.count; ++i) AddMeldText(result.allMelds, list.items[static_cast<size_t>(i)]);
    result.optMelds.reserve(static_cast<size_t>(choice.count));
    for (int k = 0; k < choice.count; ++k)
        AddMeldText(result.optMelds, list.items[static_cast<size_t>(choice.order[static_cast<size_t>(k)])]);
    result.deadwood.reserve(kSlots);
    ForEachDeadwood(in, choice.covered, [&](int c) {
        const char text[2] = {kRankChars[static_cast<size_t>(c % 13)], kSuitChars[static_cast<size_t>(c / 13)]};
        result.deadwood.emplace_back(text, 2);
        result.deadwoodPoints += kCardPoints[static_cast<size_t>(c)];
    });
    return result;
}

template <class Set>
MeldSearchLean SearchLean(const MeldSearchInput& in, const CandidateList& list) {
    const Choice choice = Choose<Set>(in, list);

    MeldSearchLean result;
    result.meldedCards = choice.covered;
    result.meldCount = std::min(choice.count, static_cast<int>(result.melds.size()));
    for (int k = 0; k < result.meldCount; ++k) {
        const Candidate& c = list.items[static_cast<size_t>(choice.order[static_cast<size_t>(k)])];
        result.melds[static_cast<size_t>(k)] = MeldCards{c.card, c.length};
    }
    ForEachDeadwood(in, choice.covered, [&](int c) {
        result.deadwood[static_cast<size_t>(result.deadwoodCount++)] = static_cast<uint8_t>(c);
        result.deadwoodPoints += kCardPoints[static_cast<size_t>(c)];
    });
    return result;
}

}  // namespace

int AceMeldRank(int rank, AcesMode aces) {
    if (rank != kAce) return rank;
    switch (aces) {
        case AcesMode::Both: return 13;
        case AcesMode::High: return 12;
        case AcesMode::Low: break;
    }
    return -1;
}

int RummyCardScore(int card) {
    if (!IsDeckCard(card)) return 0;
    const int rank = card % 13;
    if (rank == kAce) return 1;
    if (rank >= 8) return 10;
    return rank + 2;
}

MeldSearchResult CalcMeldsFor(const MeldSearchInput& in) {
    CandidateList list;
    BuildCandidates(in.slots, in.aces, list);
    // The one-word form serves every real hand (the densest slot contents known,
    // copies included, give 60 candidates); the two-word form keeps any input exact.
    if (list.count > 64) return Search<Set128>(in, list);
    return Search<uint64_t>(in, list);
}

MeldSearchLean CalcMeldsLean(const MeldSearchInput& in) {
    CandidateList list;
    BuildCandidates(in.slots, in.aces, list);
    if (list.count > 64) return SearchLean<Set128>(in, list);
    return SearchLean<uint64_t>(in, list);
}

namespace meld_detail {
MeldSearchResult CalcMeldsWide(const MeldSearchInput& in) {
    CandidateList list;
    BuildCandidates(in.slots, in.aces, list);
    return Search<Set128>(in, list);
}
}  // namespace meld_detail

bool IsMeldableIn(const std::array<int, 17>& slots, int selectedCard, int card, bool inHand, AcesMode aces) {
    return IsMeldableWith(MeldPartnersOf(slots, selectedCard, aces), card, inHand);
}

bool IsMeldableWith(const MeldPartners& partners, int card, bool inHand) {
    if (!IsDeckCard(card)) return false;
    const int rank = card % 13, suit = card / 13;

    // Sets: copies count, the selected card does not.
    int sameRank = partners.rankCount[static_cast<size_t>(rank)];
    if (inHand) --sameRank;
    if (sameRank >= 2) return true;

    const bool low = partners.aces != AcesMode::High;
    const bool high = partners.aces != AcesMode::Low;
    constexpr int kNone = -1;
    auto counts = [&](int r) { return r != kNone && (partners.present >> (suit * 13 + r) & 1u); };

    int below1 = kNone, below2 = kNone, above1 = kNone, above2 = kNone;
    if (rank == 0) {
        below1 = low ? kAce : kNone;
    } else if (rank == 1) {
        below1 = 0;
        below2 = low ? kAce : kNone;
    } else if (rank != kAce || high) {
        below1 = rank - 1;
        below2 = rank - 2;
    }
    if (rank == kAce && low) {
        above1 = 0;
        above2 = 1;
    } else {
        if (rank <= 10) above1 = rank + 1;
        else if (rank == kKing && high) above1 = kAce;
        if (rank <= 9) above2 = rank + 2;
        else if (rank == 10 && high) above2 = kAce;
    }

    if (counts(below1) && counts(below2)) return true;
    if (counts(above1) && counts(above2)) return true;
    return rank != kAce && counts(below1) && counts(above1);
}

void SortMeldTexts(std::vector<std::string>& melds, AcesMode aces) {
    auto keyOf = [aces](const std::string& meld) {
        return KeyOfCard(TextToCard(std::string_view(meld).substr(0, 2)), aces);
    };
    std::vector<std::string> sorted;
    sorted.reserve(melds.size());
    for (std::string& meld : melds) {
        const int at = InsertPosition(static_cast<int>(sorted.size()), keyOf(meld),
                                      [&](int p) { return keyOf(sorted[static_cast<size_t>(p)]); });
        sorted.insert(sorted.begin() + at, std::move(meld));
    }
    melds = std::move(sorted);
}

/*
 * Searches for melds by handling them as text: each candidate meld is a comma-joined list of
 * two-character card texts held in a Tupperware, and a card counts as melded when its text appears
 * in a list. CalcMelds collects every run with AddRuns and every set with AddSets. SearchMelds
 * then drops, in turn for each meld, the melds that share a card with it, recursing until no two
 * melds overlap, and Evaluate scores each such list by its deadwood points. The best list so far
 * lives in the Seat, which every step shares, and the search stops once a list with zero points is
 * found. The winning melds are reordered with SortCards before the result is filled in.
 */
#include "support/meld_oracle.h"

#include "core/cards.h"

#include <vector>

namespace meld_oracle {

// With the initial bar the text becomes "|a|b|". An item must not contain '|', or Item would split
// it.
void Tupperware::Add(const std::string& item) {
    m_data += item;
    m_data += '|';
    ++m_count;
}

std::string Tupperware::Item(int i) const {
    if (i < 0 || i >= m_count) return "";
    size_t start = 0;
    // Each pass moves start just past the next bar. For "|a|b|" and i = 1, start becomes 1 and
    // then 3, and the substring up to the bar at 4 is "b".
    for (int k = 0; k <= i; ++k) start = m_data.find('|', start) + 1;
    return m_data.substr(start, m_data.find('|', start) - start);
}

void Tupperware::Remove(int i) {
    if (i < 0 || i >= m_count) return;
    // Rebuilds the list from the remaining items, so later items move down one index.
    Tupperware kept;
    for (int k = 0; k < m_count; ++k)
        if (k != i) kept.Add(Item(k));
    *this = kept;
}

void Tupperware::Clear() {
    // A single bar is the empty list, the same as a new object.
    m_data.assign(1, '|');
    m_count = 0;
}

namespace {

// An ace (rank 12) becomes -1 when aces are low, 13 when both and 12 when high; other ranks are
// returned unchanged.
int OracleAceMeldRank(int rank, AcesMode aces) {
    if (rank != 12) return rank;
    if (aces == AcesMode::Both) return 13;
    if (aces == AcesMode::Low) return -1;
    return 12;
}

// An ace scores 1, ranks 8 to 11 score 10 and the others score rank + 2 (rank 3 scores 5). Values
// outside 0..51 score 0.
int CardPoints(int card) {
    int rank = CardRank(card);
    if (card < 0 || card > 51) return 0;
    if (rank == 12) return 1;
    if (rank >= 8) return 10;
    return rank + 2;
}

// A meld text starts with its first card's two characters.
int FirstCard(const std::string& meld) { return TextToCard(meld.substr(0, 2)); }

}  // namespace

void Tupperware::SortCards(AcesMode aces) {
    std::vector<std::string> sorted;
    for (int i = 0; i < m_count; ++i) {
        const std::string meld = Item(i);
        const int card = FirstCard(meld);
        size_t p = 0;
        // Insertion sort: the new meld goes before the first placed meld with a higher suit, or
        // with the same suit and an equal or higher mapped rank. A meld whose first card ranks the
        // same as a placed meld's therefore lands before it.
        for (; p < sorted.size(); ++p) {
            const int other = FirstCard(sorted[p]);
            if (CardSuit(other) > CardSuit(card)) break;
            if (CardSuit(other) == CardSuit(card) &&
                OracleAceMeldRank(CardRank(other), aces) + 2 >= OracleAceMeldRank(CardRank(card), aces) + 2)
                break;
        }
        sorted.insert(sorted.begin() + static_cast<long>(p), meld);
    }
    Clear();
    for (const std::string& meld : sorted) Add(meld);
}

namespace {

// best starts above any deadwood the 17 slots can score (17 x 10 = 170), so the first evaluated
// list always replaces it.
struct Seat {
    std::array<int, 17> slots;
    AcesMode aces;
    int best = 1000;
    Tupperware optMelds;
    Tupperware optDeadwood;
};

// Only card codes of the deck occupy a slot.
bool Occupied(int value) { return value >= 0 && value <= 51; }

// A card held in several slots still counts once here.
bool Holds(const Seat& seat, int suit, int rank) {
    const int card = MakeCard(rank, suit);
    for (int c : seat.slots)
        if (Occupied(c) && c == card) return true;
    return false;
}

// Card texts sit at offsets 0, 3, 6 and so on in "XX,YY,ZZ". Any of them found in b counts as a
// shared card.
bool ShareACard(const std::string& a, const std::string& b) {
    for (size_t i = 0; i + 1 < a.size(); i += 3)
        if (b.find(a.substr(i, 2)) != std::string::npos) return true;
    return false;
}

void AddRuns(const Seat& seat, Tupperware& all) {
    for (int slot = 0; slot <= 16; ++slot) {
        const int card = seat.slots[static_cast<size_t>(slot)];
        if (!Occupied(card)) continue;
        const int rank = CardRank(card), suit = CardSuit(card);
        // An ace heads two kinds of run. High runs are built downward from the king (rank 11),
        // with the ace on top. Low runs are built upward from rank 0, with the ace at the bottom.
        // Which kinds apply depends on the aces option.
        if (rank == 12) {
            const int meldRank = OracleAceMeldRank(12, seat.aces);
            if ((meldRank == 12 || meldRank == 13) && Holds(seat, suit, 11)) {
                std::string run = CardToText(MakeCard(11, suit));
                run += ",";
                run += CardToText(card);
                // Each step adds the run so far, so only runs of three or more cards are listed. A
                // run of n cards is 3n - 1 characters, so the size < 15 test keeps runs of at most
                // five cards.
                for (int r = 10; r >= 0; --r) {
                    if (!Holds(seat, suit, r)) break;
                    run.insert(0, CardToText(MakeCard(r, suit)) + ",");
                    if (run.size() < 15) all.Add(run);
                }
            }
            if ((meldRank == -1 || meldRank == 13) && Holds(seat, suit, 0)) {
                std::string run = CardToText(card);
                run += ",";
                run += CardToText(MakeCard(0, suit));
                for (int r = 1; r <= 11; ++r) {
                    if (!Holds(seat, suit, r)) break;
                    run += ",";
                    run += CardToText(MakeCard(r, suit));
                    if (run.size() < 15) all.Add(run);
                }
            }
        } else if (Holds(seat, suit, rank + 1)) {
            // A card other than an ace only starts runs that go upward, and the loop stops at rank
            // 11, so these runs never include an ace.
            std::string run = CardToText(card);
            run += ",";
            run += CardToText(MakeCard(rank + 1, suit));
            for (int r = rank + 2; r <= 11; ++r) {
                if (!Holds(seat, suit, r)) break;
                run += ",";
                run += CardToText(MakeCard(r, suit));
                if (run.size() < 15) all.Add(run);
            }
        }
    }
}

void AddSets(const Seat& seat, Tupperware& all) {
    // Suits are collected in order 0..3. Three holders give one set; four give the four-card set
    // and its four three-card subsets, five candidates in all.
    for (int rank = 0; rank <= 12; ++rank) {
        std::vector<std::string> group;
        for (int suit = 0; suit <= 3; ++suit)
            if (Holds(seat, suit, rank)) group.push_back(CardToText(MakeCard(rank, suit)));
        auto join = [](const std::vector<std::string>& cards) {
            std::string text;
            for (const std::string& c : cards) {
                if (!text.empty()) text += ",";
                text += c;
            }
            return text;
        };
        if (group.size() == 3) all.Add(join(group));
        if (group.size() == 4) {
            all.Add(join(group));
            for (size_t leaveOut = 0; leaveOut < 4; ++leaveOut) {
                std::vector<std::string> three;
                for (size_t k = 0; k < 4; ++k)
                    if (k != leaveOut) three.push_back(group[k]);
                all.Add(join(three));
            }
        }
    }
}

void Evaluate(Seat& seat, const Tupperware& s) {
    // The rules walk slots 0 up to and including the card count, one past it so
    // that the card after the set-aside card's hole is reached: for the hands the
    // hand store keeps (packed, at most one hole) that is every occupied slot,
    // and every occupied slot is what both searches walk.
    std::string text = s.AsString();
    Tupperware deadwood;
    int sum = 0;
    for (int slot = 0; slot <= 16; ++slot) {
        const int card = seat.slots[static_cast<size_t>(slot)];
        if (!Occupied(card)) continue;
        const std::string cardText = CardToText(card);
        // A card found anywhere in the remaining text counts as melded. Erasing its two characters
        // makes each occurrence cover only one slot, so a duplicated card melds twice only if its
        // text appears twice.
        const size_t at = text.find(cardText);
        if (at != std::string::npos) {
            text.erase(at, 2);
        } else {
            deadwood.Add(cardText);
            sum += CardPoints(card);
        }
    }
    // The comparison is strict, so of two lists with the same sum the one evaluated first is kept.
    if (sum < seat.best) {
        seat.best = sum;
        seat.optDeadwood = deadwood;
        seat.optMelds = s.Clone();
    }
}

void SearchMelds(Seat& seat, const Tupperware& s) {
    if (s.count() > 1) {
        bool anyShared = false;
        for (int i = 0; i < s.count(); ++i) {
            const std::string m = s.Item(i);
            Tupperware t = s.Clone();
            // Removing from the end keeps the lower indices still to be checked valid.
            for (int j = s.count() - 1; j >= 0; --j)
                if (j != i && ShareACard(s.Item(j), m)) t.Remove(j);
            if (t.count() < s.count()) {
                anyShared = true;
                // Once a zero-point list is found, no branch recurses further.
                if (seat.best != 0) SearchMelds(seat, t);
            }
            if (seat.best == 0) return;
        }
        // A list with any overlap is never scored itself; only its overlap-free descendants are.
        if (anyShared) return;
    }
    // Reached with at most one candidate, or when no candidate shares a card with another.
    Evaluate(seat, s);
}

std::vector<std::string> Items(const Tupperware& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.count(); ++i) items.push_back(list.Item(i));
    return items;
}

}  // namespace

MeldSearchResult CalcMelds(const MeldSearchInput& in) {
    Seat seat{in.slots, in.aces, 1000, {}, {}};
    Tupperware all;
    AddRuns(seat, all);
    AddSets(seat, all);
    seat.best = 1000;
    SearchMelds(seat, all.Clone());
    if (seat.optMelds.count() >= 2) seat.optMelds.SortCards(in.aces);

    MeldSearchResult result;
    // Reports every candidate in the order AddRuns and then AddSets produced them.
    result.allMelds = Items(all);
    result.optMelds = Items(seat.optMelds);
    result.deadwood = Items(seat.optDeadwood);
    result.deadwoodPoints = seat.best;
    return result;
}

}  // namespace meld_oracle

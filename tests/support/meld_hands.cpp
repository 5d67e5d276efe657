/*
 * Reads and writes meld-finder hands as text and draws test hands from a seeded stream of random
 * numbers. HandText writes a hand in the form HandFromText reads, and ResultText puts a search
 * result on one line for failure messages. Random and Rich choose a list of cards and hand it to
 * Finish, which shuffles it, sometimes sorts it, fills the slots from slot 0 and may empty one of
 * them. Odd fills the slots directly. Every random choice goes through Below, so the same seed and
 * the same sequence of calls give the same hands.
 */
#include "support/meld_hands.h"

#include "core/cards.h"

#include <algorithm>
#include <sstream>
#include <vector>

MeldSearchInput HandFromText(std::string_view text, AcesMode aces) {
    MeldSearchInput in;
    // Slots that no word reaches stay empty.
    in.slots.fill(NO_CARD);
    in.aces = aces;
    std::istringstream words{std::string(text)};
    std::string word;
    // Words past the last slot are ignored. For example, "6H -- 7H" fills slot 0, leaves slot 1
    // empty and fills slot 2.
    size_t slot = 0;
    while (words >> word && slot < in.slots.size()) in.slots[slot++] = word == "--" ? NO_CARD : TextToCard(word);
    return in;
}

const char* AcesName(AcesMode aces) {
    switch (aces) {
        case AcesMode::Low: return "N";
        case AcesMode::High: return "Y";
        case AcesMode::Both: return "B";
    }
    // Reached only when aces holds none of the three enumerators.
    return "?";
}

void PrintTo(AcesMode aces, std::ostream* os) { *os << AcesName(aces); }

std::string HandText(const MeldSearchInput& in) {
    // end is one past the last occupied slot, so trailing empty slots are dropped while inner ones
    // print as "--": slots 6H, empty, 7H, then empties, give "6H -- 7H".
    size_t end = 0;
    for (size_t i = 0; i < in.slots.size(); ++i)
        if (in.slots[i] != NO_CARD) end = i + 1;
    std::string text;
    for (size_t i = 0; i < end; ++i) {
        const int c = in.slots[i];
        std::string word;
        if (c == NO_CARD) {
            word = "--";
        } else if (c >= 0 && c < 52) {
            word = CardToText(c);
        } else {
            // A value outside 0..51 is shown as its number, e.g. 53 as "[53]".
            word = "[";
            word += std::to_string(c);
            word += ']';
        }
        if (i) text += ' ';
        text += word;
    }
    return "\"" + text + "\" aces " + AcesName(in.aces);
}

std::string ResultText(const MeldSearchResult& r) {
    auto join = [](const std::vector<std::string>& items, const char* sep) {
        std::string text;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i) text += sep;
            text += items[i];
        }
        return text;
    };
    // Melds are joined with ";", deadwood cards with "," and candidate melds with a space, so the
    // three lists stay apart on one line.
    return "melds [" + join(r.optMelds, ";") + "] deadwood [" + join(r.deadwood, ",") + "] points " +
           std::to_string(r.deadwoodPoints) + " candidates [" + join(r.allMelds, " ") + "]";
}

MeldSearchInput HandGenerator::Finish(std::vector<int>& cards, bool hole, AcesMode aces) {
    // Fisher-Yates shuffle: each position from the end down to 1 swaps with a position chosen
    // uniformly at or below it.
    for (size_t i = cards.size(); i > 1; --i) std::swap(cards[i - 1], cards[static_cast<size_t>(Below(static_cast<int>(i)))]);
    // Hands are often kept sorted by suit and rank; give the slot order that shape half the time.
    if (Below(2) == 0) std::sort(cards.begin(), cards.end());
    MeldSearchInput in;
    in.slots.fill(NO_CARD);
    in.aces = aces;
    // Cards beyond the slot count are dropped.
    for (size_t i = 0; i < cards.size() && i < in.slots.size(); ++i) in.slots[i] = cards[i];
    // The hole replaces one of the filled slots with NO_CARD, so the hand holds one card fewer
    // than was drawn.
    if (hole && !cards.empty()) in.slots[static_cast<size_t>(Below(static_cast<int>(cards.size())))] = NO_CARD;
    return in;
}

MeldSearchInput HandGenerator::Random(int cards, bool hole, AcesMode aces) {
    std::vector<int> deck(52);
    for (int c = 0; c < 52; ++c) deck[static_cast<size_t>(c)] = c;
    std::vector<int> hand;
    for (int i = 0; i < cards; ++i) {
        // Partial Fisher-Yates: the card swapped into position i comes from the unused tail
        // deck[i..51], so the hand's cards are distinct; this needs cards to be at most 52.
        const size_t pick = static_cast<size_t>(i + Below(52 - i));
        std::swap(deck[static_cast<size_t>(i)], deck[pick]);
        hand.push_back(deck[static_cast<size_t>(i)]);
    }
    return Finish(hand, hole, aces);
}

MeldSearchInput HandGenerator::Rich(int cards, bool hole, AcesMode aces) {
    // Ranks in run order with the ace at both ends: A 2 3 ... K A.
    auto rankAt = [](int pos) { return pos == 0 || pos == 13 ? 12 : pos - 1; };
    std::vector<int> hand;
    auto holds = [&hand](int c) { return std::find(hand.begin(), hand.end(), c) != hand.end(); };
    const int blocks = 1 + Below(2);
    for (int b = 0; b < blocks && static_cast<int>(hand.size()) < cards; ++b) {
        const int width = 3 + Below(3);
        // Keeps start + width at 14 or less: width 5 allows starts 0 to 9.
        const int start = Below(14 - width + 1);
        std::vector<int> suits = {0, 1, 2, 3};
        const int suitCount = 3 + Below(2);
        // Shuffles the suits so that the first suitCount of them are a random choice of three or
        // four.
        for (int i = 3; i > 0; --i) std::swap(suits[static_cast<size_t>(i)], suits[static_cast<size_t>(Below(i + 1))]);
        std::vector<int> block;
        for (int p = start; p < start + width; ++p)
            for (int s = 0; s < suitCount; ++s) block.push_back(MakeCard(rankAt(p), suits[static_cast<size_t>(s)]));
        for (size_t i = block.size(); i > 1; --i) std::swap(block[i - 1], block[static_cast<size_t>(Below(static_cast<int>(i)))]);
        // Leave room for a card or two from elsewhere.
        const int keep = cards - Below(3);
        for (int c : block) {
            if (static_cast<int>(hand.size()) >= keep) break;
            // Skips cards already held, such as an ace reached from both ends of the run order or
            // a card shared with the first block.
            if (!holds(c)) hand.push_back(c);
        }
    }
    while (static_cast<int>(hand.size()) < cards) {
        const int c = Below(52);
        if (!holds(c)) hand.push_back(c);
    }
    return Finish(hand, hole, aces);
}

MeldSearchInput HandGenerator::Odd(AcesMode aces) {
    // Values outside 0..51, for the slots that hold no card.
    static const int junk[] = {-1, -3, -7, 52, 53, 54, 60, 255, 1000};
    MeldSearchInput in;
    in.slots.fill(NO_CARD);
    in.aces = aces;
    // A small pool of neighbouring cards makes copies and overlapping melds common.
    const int base = Below(52);
    for (int& slot : in.slots) {
        // Rolls 0 and 1 leave the slot empty, 2 picks a junk value, 3 to 5 pick any card, and 6 to
        // 9 pick (base + 13*0..3 + 0..3) % 52; e.g. base 50 with 13*1 + 2 gives 65 % 52 = 13.
        // Copies of a card are allowed.
        const int roll = Below(10);
        if (roll < 2) continue;
        if (roll == 2) slot = junk[Below(static_cast<int>(std::size(junk)))];
        else if (roll < 6) slot = Below(52);
        else slot = (base + 13 * Below(4) + Below(4)) % 52;
    }
    return in;
}

// The play history checked move by move against the deal.
#include "options/game_file_util.h"

#include <vector>

namespace gamefile::detail {

// Replays the history on copies of the deal: each hand starts as its dealt cards, the stock is
// drawn from its back, and the pile starts with the upcard. On success, hands holds each seat's
// cards after the last recorded move, which ParseGameFile compares with the current hands. The
// first failure sets error and returns false.
bool CheckHistory(const GameFileData& d, std::array<std::multiset<int>, 4>& hands, std::string& error) {
    for (int s = 0; s < 4; ++s) hands[static_cast<size_t>(s)] = std::multiset<int>(d.dealt[static_cast<size_t>(s)].begin(), d.dealt[static_cast<size_t>(s)].end());
    std::vector<int> stock = d.stock, pile;
    if (d.upcard >= 0) pile.push_back(d.upcard);
    std::vector<int> order;
    // Turn order starts at the seat after the dealer and skips seats out of play. For example,
    // dealer 0 with seats 0 and 2 playing gives order {2, 0}, so turn 1 falls to seat 2 and turn 2
    // to seat 0.
    for (int k = 1; k <= 4; ++k)
        if (d.playing[static_cast<size_t>((d.dealer + k) % 4)]) order.push_back((d.dealer + k) % 4);
    const int n = static_cast<int>(order.size());
    if (d.history.empty()) return true;
    const int first = d.history.front().turn;
    if (first != 0 && first != 1) return (error = "the play history does not start with the first turn"), false;
    // Turn 0 is the discard of the receiver's extra card when the deal has no upcard; with an
    // upcard the history starts at turn 1 with the offer.
    if (first == 0 && d.upcard >= 0) return (error = "the play history does not fit the deal"), false;
    int passes = 0;
    bool drawn = false;
    auto bad = [&](const std::string& why) {
        error = "the play history is impossible: " + why;
        return false;
    };
    for (size_t i = 0; i < d.history.size(); ++i) {
        const HistoryMove& m = d.history[i];
        const bool last = i + 1 == d.history.size();
        // Move i must carry turn first+i and belong to order[i % n], so a gap, a repeated turn or
        // a wrong seat fails.
        if (m.turn != first + static_cast<int>(i) || m.seat != order[i % static_cast<size_t>(n)])
            return bad("turn " + std::to_string(m.turn) + " is out of order");
        // The words after the seat: actions with their cards, up to the "(DW: n)" note.
        std::vector<std::string> words;
        size_t pos = m.text.find(' ', m.text.find(' ') + 1);
        while (pos != std::string::npos && pos < m.text.size()) {
            size_t s = m.text.find_first_not_of(' ', pos);
            if (s == std::string::npos) break;
            size_t e = m.text.find(' ', s);
            std::string w = m.text.substr(s, e == std::string::npos ? std::string::npos : e - s);
            if (w.front() == '(') break;
            words.push_back(w);
            pos = e;
        }
        auto& hand = hands[static_cast<size_t>(m.seat)];
        if (words.size() == 1 && words[0] == "Pass") {
            // Passes belong only to the upcard offer, at most one per player before anyone draws.
            // Once all n have passed, the pickup check below refuses the pile, so the next move
            // must be a draw from the stock.
            if (drawn || first == 0 || passes >= n) return bad("a pass after the upcard offer");
            ++passes;
            continue;
        }
        size_t w = 0;
        int taken = -2;
        if (m.turn == 0) {
            if (words.size() != 2 || words[0] != "Discard") return bad("the first discard is damaged");
        } else {
            if (words.size() < 2) return bad("a move without a card");
            int card = CardFromText(words[1]);
            if (words[0] == "Pkup" || words[0] == "Pickup") {
                if (pile.empty() || pile.back() != card || (passes >= n && !drawn)) return bad(words[1] + " is not on the pile");
                pile.pop_back();
                taken = card;
            } else if (words[0] == "Draw") {
                if (stock.empty() || stock.back() != card) return bad(words[1] + " is not on the stock");
                stock.pop_back();
            } else {
                return bad("an unknown move");
            }
            hand.insert(card);
            drawn = true;
            w = 2;
            // A draw with no discard is allowed only as the final move, a turn still in progress.
            if (words.size() == 2) {
                if (!last) return bad("a turn without a discard");
                continue;
            }
        }
        if (words.size() != w + 2 || (words[w] != "Discard" && words[w] != "Knock")) return bad("a discard is damaged");
        int card = CardFromText(words[w + 1]);
        auto it = hand.find(card);
        // The card just picked up from the pile cannot go straight back on it; turn 0 leaves taken
        // at -2, so any held card may be thrown.
        if (card < 0 || it == hand.end() || card == taken) return bad(words[w + 1] + " cannot be thrown");
        hand.erase(it);
        pile.push_back(card);
        if (words[w] == "Knock" && !last) return bad("moves after a knock");
    }
    return true;
}

}  // namespace gamefile::detail

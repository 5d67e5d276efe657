// Fuzz target: the game file reader must refuse or accept any bytes without
// crashing, hanging or throwing, and what it accepts must be a whole deck.
#include "options/game_file_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    gamefile::ParseResult r = gamefile::ParseGameFile(text);
    if (!r.ok) return 0;
    // An accepted file never names a card twice nor one outside the deck.
    std::set<int> cards(r.data.stock.begin(), r.data.stock.end());
    size_t count = r.data.stock.size();
    for (const auto& hand : r.data.dealt) {
        if (hand.size() > 17) std::abort();
        cards.insert(hand.begin(), hand.end());
        count += hand.size();
    }
    if (r.data.upcard >= 0) {
        cards.insert(r.data.upcard);
        ++count;
    }
    if (cards.size() != count || (count != 0 && count != 52)) std::abort();
    for (int c : cards)
        if (c < 0 || c > 51) std::abort();
    if (r.data.dealer < 0 || r.data.dealer > 3) std::abort();
    r.data.HistoryText();
    return 0;
}

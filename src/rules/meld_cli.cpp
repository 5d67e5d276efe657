/*
 * Handles the --melds command: parses its arguments, turns the card words into codes, runs the
 * meld search once and prints the melds, the deadwood and its points. Parsing stops at the first
 * bad argument and prints its reason and the usage to err, returning 2 before any search runs. The
 * helpers keep no state.
 */
#include "rules/meld_cli.h"

#include "core/cards.h"
#include "rules/meld_search.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

constexpr int kBadArguments = 2;

std::string Upper(std::string text) {
    // The cast to unsigned char keeps toupper defined for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Matching is done on the upper-cased text, so "b" also selects Both.
std::optional<AcesMode> AcesFromOption(const std::string& text) {
    const std::string v = Upper(text);
    if (v == "N") return AcesMode::Low;
    if (v == "Y") return AcesMode::High;
    if (v == "B") return AcesMode::Both;
    return std::nullopt;
}

// Card words are separated by blanks or commas, so "9S,KD" and "9S KD" both work.
std::vector<std::string> SplitCards(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        // Runs of separators produce no empty words: "9S,,KD" gives two words.
        if (c == ' ' || c == ',' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string Join(const std::vector<std::string>& items, char sep) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) text += sep;
        text += items[i];
    }
    return text;
}

void PrintLine(std::ostream& out, const char* label, const std::string& value) {
    out << label << ':';
    if (!value.empty()) out << ' ' << value;
    out << '\n';
}

}  // namespace

int RunMeldsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const char* usage = "usage: crestgin --melds \"7C 7S 6H 7H 8H\" [--aces N|Y|B]\n";
    std::vector<std::string> words;
    bool sawMelds = false;
    AcesMode aces = AcesMode::Low;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--melds") {
            sawMelds = true;
            // A following word that starts with "--" counts as missing cards, so "--melds --aces
            // Y" is rejected here.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                err << "crestgin: --melds needs the cards of a hand, e.g. --melds \"7C 7S 6H 7H 8H\"\n" << usage;
                return kBadArguments;
            }
            // The hand may be one quoted word or several.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                for (std::string& w : SplitCards(args[++i])) words.push_back(std::move(w));
            }
        } else if (a == "--aces") {
            if (i + 1 >= args.size()) {
                err << "crestgin: --aces needs a value: N (aces low), Y (aces high) or B (both)\n" << usage;
                return kBadArguments;
            }
            const std::optional<AcesMode> mode = AcesFromOption(args[++i]);
            if (!mode) {
                err << "crestgin: bad --aces value \"" << args[i] << "\": use N (aces low), Y (aces high) or B (both)\n"
                    << usage;
                return kBadArguments;
            }
            aces = *mode;
        } else {
            err << "crestgin: unexpected argument \"" << a << "\" with --melds\n" << usage;
            return kBadArguments;
        }
    }
    if (!sawMelds) {
        err << usage;
        return kBadArguments;
    }

    MeldSearchInput in;
    in.slots.fill(NO_CARD);
    in.aces = aces;
    // The count is checked before any slot is filled; for example, 18 cards against 17 slots fails
    // here.
    if (words.size() > in.slots.size()) {
        err << "crestgin: a hand holds at most " << in.slots.size() << " cards, " << words.size() << " given\n";
        return kBadArguments;
    }
    for (size_t i = 0; i < words.size(); ++i) {
        // Cards are upper-cased first, so "td" reads as TD.
        const int card = TextToCard(Upper(words[i]));
        // Jokers are tested before the range test, so a joker gets its own message rather than
        // "not a card".
        if (card == LOW_JOKER || card == HIGH_JOKER) {
            err << "crestgin: \"" << words[i] << "\" is a joker, and this game is played without jokers\n";
            return kBadArguments;
        }
        if (card < 0 || card >= 52) {
            err << "crestgin: \"" << words[i]
                << "\" is not a card: write the rank (2-9, T, J, Q, K, A) then the suit (D, C, H, S), e.g. TD or AS\n";
            return kBadArguments;
        }
        // Only the slots filled so far are searched, so each duplicate is reported at its second
        // appearance.
        if (std::find(in.slots.begin(), in.slots.begin() + static_cast<long>(i), card) != in.slots.begin() + static_cast<long>(i)) {
            err << "crestgin: \"" << words[i] << "\" is in the hand twice\n";
            return kBadArguments;
        }
        in.slots[i] = card;
    }

    const MeldSearchResult result = CalcMeldsFor(in);
    // With no melds, PrintLine writes "Melds:" with nothing after it.
    PrintLine(out, "Melds", Join(result.optMelds, ';'));
    PrintLine(out, "Deadwood", Join(result.deadwood, ','));
    out << "Points: " << result.deadwoodPoints << '\n';
    return 0;
}

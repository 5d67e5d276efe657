#pragma once
// The lines of the character protocol ("crestgin --bot NAME"): one seat's view of
// a hand in a request, one move in the reply, one JSON object a line each way.
// Reading checks that the view describes a position that can happen; what is
// wrong is answered as {"error": "...", "field": "hand"}.
#include "core/json_text.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

enum class BotPhase {
    Upcard,   // the first upcard is offered: take it or pass
    Draw,     // an ordinary turn's draw: the discard pile or the stock
    Discard,  // holding one card more than dealt: the discard, and whether to knock or go gin
    Melds,    // the seat has knocked: the melds it lays down
    Layoff,   // another seat has knocked: the next card to lay off on its melds
};

// The rules in force that change how a character plays.
struct BotRules {
    int variant = 0;        // 0 Standard, 1 Simple, 2 Oklahoma
    std::string aces = "low";   // "low", "high" or "both"
    int players = 2;        // 2 or 4
    int deal = 10;          // cards dealt to each seat
    int ginBonus = 20;
    int undercutBonus = 20;
    int gameEnd = 100;
};

// What one seat can know of the hand. Cards are codes (core/cards.h).
struct BotView {
    std::string id;          // echoed in the reply when given
    int seat = 2;            // 0 South, 1 West, 2 North, 3 East
    BotPhase phase = BotPhase::Draw;
    std::vector<int> hand;
    std::vector<int> pile;   // the discard pile, bottom first
    // The cards each seat was seen to take from the pile this hand, in order.
    std::array<std::vector<int>, 4> taken;
    int stock = 0;           // cards left in the stock
    int turn = 1;            // the hand's turn number
    int knockLimit = 10;
    // The discard phase: the card just drawn and whether it came from the pile.
    int drawn = -2;
    bool drawnFromPile = false;
    BotRules rules;
    std::array<int, 4> scores{};
    // The layoff phase: the melds on the table, each as laid out.
    std::vector<std::vector<int>> melds;
};

struct BotError {
    std::string message;
    std::string field;   // the request's field at fault, "" for the line as a whole
};

// The move a character makes.
struct BotMove {
    BotPhase phase = BotPhase::Draw;
    std::string id;
    bool takePile = false;   // upcard and draw
    int discard = -2;        // discard
    bool knock = false, gin = false;
    int deadwood = 0;        // the discard: deadwood left after it; melds: the points of the deadwood
    std::vector<std::vector<int>> melds;   // melds
    std::vector<int> deadwoodCards;        // melds
    int layoff = -2;                       // layoff: -2 when nothing is laid off
    std::vector<int> onto, extended;       // layoff: the table meld before and after
    std::string reason;
};

// Limits of the protocol, so that a request cannot make the program hold or do
// without bound what a line asks.
inline constexpr size_t kBotMaxLine = 64 * 1024;

const char* BotPhaseName(BotPhase phase);
const char* BotSeatName(int seat);

// Reads and checks one request line. Unknown fields are ignored, so a caller may
// send more than the character reads.
std::optional<BotView> ReadBotRequest(std::string_view line, BotError& error);
std::optional<BotView> ReadBotRequest(const JsonValue& request, BotError& error);

// The request line that describes a view (the fields ReadBotRequest reads).
JsonValue BotRequestJson(const BotView& view);
// The reply line for a move, and the one for an error.
JsonValue BotReplyJson(const BotMove& move);
std::string BotErrorLine(const BotError& error, const std::string& id = {});
// Reads a reply back (used by callers of the protocol written in C++, and the tests).
std::optional<BotMove> ReadBotReply(std::string_view line, BotPhase phase, std::string& error);

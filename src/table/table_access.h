#pragma once
// What a screen reader is told about the table: South's cards in hand order, the
// piles, every seat's name, cards and score, who went out, the prompt and the
// status line. Gathered from the same contents the table is painted from, so what
// is read is what is drawn; the window's accessibility interface only serves it.
#include "table/table_contents.h"

#include <string>
#include <vector>

enum class AccessKind {
    Card,      // one of South's cards
    Stock,
    Discard,   // the top of the discard pile
    Seat,      // a seat's name, cards held and score
    Knocker,   // the knock button while South may knock, or who went out
    Prompt,
    Status,
};

struct AccessItem {
    AccessKind kind = AccessKind::Card;
    std::string name;          // what is read first
    std::string description;   // what it is, when the name alone does not say
    bool selected = false;     // a card raised out of the fan
    bool focused = false;      // the keyboard's place in the hand
    bool pressable = false;    // a key or a click acts on it now
    int x = 0, y = 0, w = 0, h = 0;   // where it lies on the table (empty when not drawn)
};

// The facts beside the table's contents that only the window and the game know.
struct AccessFacts {
    std::string prompt;
    std::string status;
    bool handScoreShown = false;
};

// "Seven of Hearts", "Ace of Spades", "Joker"; empty for no card.
std::string CardName(int card);

// The table's items in reading order: South's cards left to right, the stock, the
// discard pile, the seats (South, West, North, East), the knocker, the prompt and
// the status line. The prompt and the status line always close the list (empty
// when nothing shows), so a reader finds them there at any moment.
std::vector<AccessItem> GetTableAccessItems(const TableContents& contents, const AccessFacts& facts);

// The place of the first item of a kind in a list, -1 when there is none.
int IndexOfAccessItem(const std::vector<AccessItem>& items, AccessKind kind);

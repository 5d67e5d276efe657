#pragma once
// How a hand lies face up while its result is read: meld after meld, each meld's
// cards together and overlapped no further than leaves every rank index in sight,
// the laid-off cards and then the deadwood apart. A meld is never split across
// rows; when one row is too narrow the groups wrap into rows whose indices all
// stay in sight. Plain layout: the painter draws what comes out.
#include <functional>
#include <string>
#include <vector>

enum class MeldKind { Meld, Layoff, Deadwood };

struct MeldGroup {
    MeldKind kind = MeldKind::Meld;
    std::vector<int> cards;
    std::vector<int> laidOn;   // of a meld's cards, those another seat laid off onto it
};

// The groups of a seat at the hand's end, from the hand store's text forms: the
// melds (";" between melds; laid-off cards are appended as one more meld), the
// deadwood, and the cards the seat laid off. Empty groups are left out.
std::vector<MeldGroup> MeldGroupsOf(const std::string& melds, const std::string& deadwood, const std::string& layoffs);

// The knocker's melds with the cards the other seats laid off on them, each where it
// goes: a set takes its rank, a run its suit at either end (runRank gives a card's
// place in a run, as the game's aces count), and one laid card can make room for
// the next. The cards that fit no meld are returned.
std::vector<int> LayOffOntoMelds(std::vector<MeldGroup>& groups, std::vector<int> laidOff, const std::function<int(int)>& runRank);

struct MeldArea {
    enum class Align { Left, Centre, Right };
    int left = 0, top = 0, width = 0, height = 0;
    Align align = Align::Left;
    // Rows sit at the area's bottom (South) rather than its top.
    bool fromBottom = false;
};

struct MeldCardSize {
    int w = 71, h = 96;
    // The card's corner index, which must stay in sight: width and height.
    int indexW = 16, indexH = 31;
};

struct PlacedCard {
    int card = -2;
    int x = 0, y = 0;
    MeldKind kind = MeldKind::Meld;
    int group = 0;   // index into the groups laid out
    int row = 0;
};

// Places every card of the groups in the area, in drawing order (left to right,
// top row first). The cards keep the groups' order.
std::vector<PlacedCard> LayOutMelds(const std::vector<MeldGroup>& groups, const MeldArea& area, const MeldCardSize& size);

// ---- The table at the hand's end ----
// Where a seat's hand lies while the result is read: South along the bottom right
// of its face, North beside its frame (below it when there is no room beside it),
// West and East below their frames, clear of the piles' column.
MeldArea EndOfHandArea(int seat);
// The card's corner index at the table's card size.
MeldCardSize EndOfHandCardSize();
// A seat's hand as it lies at the hand's end: its groups from the hand store and
// the board's layoffs, placed in its area. When the hand store has no melds that
// account for the cards held, the cards lie as held, as one plain group.
std::vector<PlacedCard> EndOfHandCards(int seat);
// The free band between the hands above and below, where the result window stands
// so that no hand is hidden: its top and bottom in table pixels.
struct Band {
    int top = 0, bottom = 0;
};
Band EndOfHandResultBand();

#pragma once
// What the table shows, gathered from the game in one place: each seat's hand and
// face frame, the stock and the discard pile, the deck while it is dealt or cut,
// the turn arrow, and the places the prompt balloon and the status label keep
// clear of. The main window lays these out and draws them and reads nothing else,
// so every rule of what is face up, raised, marked or tagged is decided here.
// The score pad has its own presenter (rules/score_pad.h).
#include "session/clsChat.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Why a card is washed in a colour; the window picks the colours.
enum class CardWash {
    None,
    Hint,       // named by the coach's hint, or the pickup the coach hints at
    PickedUp,   // the card the seat whose turn it is just took
    Dragged,    // carried to a new place in a hand sorted by hand
    Chosen,     // the pickup the person chose, or the pile to click
    Layoff,     // given away to another seat's meld at the hand's end
    Empty,      // the white outline of an empty discard place
};

inline constexpr int kCardBack = -2;      // a card drawn face down
inline constexpr int kCardOutline = -1;   // only an outline where a card would lie

struct TableCard {
    int card = kCardBack;   // 0..54 face up, kCardBack, kCardOutline
    int x = 0, y = 0;
    bool shadow = true;
    CardWash wash = CardWash::None;
    bool keyboardEdge = false;   // the keyboard's place in South's hand
    bool deadwood = false;       // what the hand was scored on at its end
    bool raised = false;         // chosen: it stands out of South's fan
};

// A mark round a card where shadows are off and a wash would not show: its
// corners run from (x - 1, y) to (x + card width, y + card height).
struct CardRing {
    bool shown = false;
    int x = 0, y = 0;
    CardWash colour = CardWash::None;
};

enum class HandLook {
    None,    // nothing lies there (no seat, or a replay runs)
    Backs,   // two backs stand for a hidden hand
    Fan,     // South's own fan
    Rows,    // another seat's cards open in rows
    Melds,   // as melds, laid-off cards and deadwood while the result is read
};

// The name of a seat whose cards lie open, on a plate just above its first row:
// the plate's bottom is 4 pixels above `reference`; it starts at `x`, or ends
// there when `fromRight`.
struct NamePlate {
    bool shown = false;
    std::string name;
    int x = 0;
    bool fromRight = false;
    int reference = 0;
};

struct HandContents {
    HandLook look = HandLook::None;
    std::vector<TableCard> cards;   // in drawing order
    NamePlate plate;
};

struct FaceFrame {
    bool shown = false;
    int x = 0, y = 0, w = 0, h = 0;
    std::string name;
    std::string face;         // the portrait's name under "Faces\"
    bool happy = false;       // the smiling portrait
    bool dimmed = false;      // not this seat's turn, with dimmed faces on
    bool taunting = false;    // the speech bubble
    int nameR = 0, nameG = 0, nameB = 128;   // the rating's colour
    std::string tag;          // "Dealing", "D" or the count of cards held
    bool dealerPicture = false;
    int tagX = 0, tagY = 0, pictureX = 0, pictureY = 0;
    int tagW = 0, tagH = 0;
    bool missingFace = false; // a changed character whose picture went away (when looked for)
};

struct SeatContents {
    int seat = -2;
    bool playing = false;
    // While the result is read the frames stay put and the melds lie over them;
    // otherwise the hand is held behind the frame.
    bool frameUnderHand = false;
    HandContents hand;
    FaceFrame frame;
};

struct PileContents {
    bool shown = false;                // not while the deck is cut or a replay runs
    std::vector<TableCard> stock;      // the backs, then the marked top back again
    CardRing stockRing;
    bool stockLabel = false;           // "Stock", during the lesson that names it
    int labelX = 0, labelY = 0;        // the stock's top left: the label stands left of it
    std::vector<TableCard> discard;    // up to three, the top last; or the empty place
    CardRing discardRing;
};

struct TurnArrow {
    bool shown = false;
    int seat = -2;
    int frameX = 0, frameY = 0, frameW = 0, frameH = 0;
};

// Where the prompt balloon and the status label may stand.
struct PromptRoom {
    bool known = false;        // the seats and piles are laid out
    bool viewPrompt = true;
    bool westPlays = false, eastPlays = false;
    int westFrameRight = 0, eastFrameLeft = 0;
    int northFrameBottom = 0;
    int pilesTop = 0, pilesBottom = 0, pilesCentre = 0;
    int raisedCardTop = 0;     // the top of a raised card of South's
};

// The coach's advice, in a balloon beside the card or pile it names.
enum class HintTarget { None, Card, Stock, Discard };
struct HintBalloon {
    bool shown = false;
    std::string text;                  // as the balloon words it (HintBalloonText)
    HintTarget target = HintTarget::None;
    int card = -2;                     // the card of South's named (HintTarget::Card)
    int targetX = 0, targetY = 0, targetW = 0, targetH = 0;   // where that card or pile lies
    // The balloon over South's cards runs from their left edge to East's frame's
    // right edge, its bottom this far above the cards' top (over a raised card).
    int fanLeft = 0, fanTop = 0, spanRight = 0, lift = 0;
    // Beside a pile it stays between the side seats' frames.
    int westFrameRight = 0, eastFrameLeft = 0;
    int tableWidth = 0;
};

// Where the balloon stands and what its tail points at, for a text of the size
// `measure` gives at a most width (the window measures in its font).
struct HintBalloonBox {
    int x = 0, y = 0, w = 0, h = 0;
    int tipX = 0, tipY = 0;   // the tail's point, on the edge of the card or pile named
};
HintBalloonBox PlaceHintBalloon(const HintBalloon& b, const std::function<std::pair<int, int>(int maxWidth)>& measure,
                                int gap);

// The coach's hint as the balloon words it: "Tad suggests" becomes "I suggest" and
// the coach's name at the start becomes "I", both in quotes; an empty hint, or one
// that is only a reason (beginning with ","), shows nothing ("").
std::string HintBalloonText(const std::string& hint, const std::string& coachName);
// The balloon while the coach is hinting (not shown otherwise).
HintBalloon GetHintBalloon();

struct TableContents {
    bool game = false;          // the game's objects are there
    bool background = true;     // the felt is laid (not while starting up)
    bool play = false;          // seats, piles and pad are drawn (a hand is set up)
    int cardW = 71, cardH = 96;
    bool shadows = false;
    bool largeIndices = false;  // faces with their rank and suit printed large
    bool playout = false;       // effects are spared while the computer plays out
    bool blending = false;      // translucency is available
    int tableWidth = 0;
    // Drawing order: East, North, West, the piles, South.
    std::vector<SeatContents> seats;
    PileContents piles;
    std::vector<TableCard> dealt;   // the cards of the deal still landing
    std::vector<TableCard> cut;     // the deck spread while it is cut
    TurnArrow arrow;
    PromptRoom room;
    int carriedCard = kCardBack;    // the card carried under the pointer, if any
    clsChat::View chat;             // the message log, when shown
    HintBalloon hint;               // the coach's advice, while hinting
};

// What the window measures for the gatherer: the tag box that fits a tag's text,
// the dealer picture's size and the gap between frame, tag and picture.
struct TableMeasures {
    std::function<std::pair<int, int>(const std::string&)> tagBox;
    int dealerW = 0, dealerH = 0, gap = 0;
};

// What the window itself knows: whether the hand's result is being read, and the
// status line's text (a status line asking for the pickup or a discard marks the pile).
struct TableViewFacts {
    bool handScoreShown = false;
    std::string status;
    TableMeasures measures;
    // A missing face is reported once; after that its pictures are not looked for.
    bool lookForMissingFaces = true;
};

// The table as the game stands; only `game` is set without the game's objects.
TableContents GetTableContents(const TableViewFacts& facts);

// The parts, for a look at one of them alone.
HandContents GetHandContents(int seat, bool handScoreShown);
SeatContents GetSeatContents(int seat, const TableViewFacts& facts);
PileContents GetPileContents(const std::string& status);

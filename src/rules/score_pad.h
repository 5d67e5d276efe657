#pragma once
// What the score pad on the table shows, worked out from the game: the table's
// painter only lays it out.
#include <string>
#include <vector>

enum class PadColour { DarkBlue, Green, Red };

struct ScorePadLine {
    std::string name;     // cut to 8 characters
    // With partners the pair's score stands on its first line only, and the
    // painter writes it between the pair's two lines.
    std::string score;
    PadColour colour = PadColour::DarkBlue;
    bool highlighted = false;   // the seat whose turn it is
};

struct HintBarButton {
    std::string caption;   // "Hint", "Undo", "Menu"
    int left = 0, top = 0, width = 0;
};

struct ScorePadContents {
    bool visible = false;                 // nothing before the first game has started, nor with the pad switched off
    std::string heading = "Score";
    std::vector<ScorePadLine> lines;      // one per playing seat, 18 pixels apart
    bool partnershipRule = false;         // the two red lines between partnerships
    int knockLimit = 0;
    bool largeKnocker = false;            // the local player may knock, or somebody went out
    std::string deadwoodLine;             // "Deadwood: +n" in a two-player game
    std::string deadwoodUnderKnocker;     // "+n" with more players
    std::string handCounter;              // "Hand #n", or "Hn of m" in a game of few hands
    std::string dealNumber;               // "Deal #: 1234567N", or empty
    std::string statusWord;               // "Demo", "Playout Hand" ... or empty
    // Where the pad, its knocker and the hint bar lie on the table.
    int left = 0, top = 0, width = 0, height = 0;
    int knockerLeft = 0, knockerTop = 0, knockerWidth = 0, knockerHeight = 0;
    std::vector<HintBarButton> hintBar;   // in drawing order
    int hintBarHeight = 0;
};

ScorePadContents GetScorePadContents();

// The hand counter: "Hand #" and the hand's number, or, in a game limited to
// fewer than 99 hands, "H" + the number + " of " + the limit.
std::string HandCounterText(int hand, int maxHands);

// What decides whether the knocker is lit.
struct KnockerFacts {
    std::string state;          // the engine's game state
    bool goneOut = false;       // somebody knocked or went gin this hand
    bool southsTurn = false;
    int raised = 0;             // South's cards raised as the discard
    bool canKnock = false;      // South's deadwood without the raised card is within the limit
};
// Lit while a hand that somebody went out of is being ended and scored, and while
// South may knock with the one raised card; dark again from the next deal on.
bool IsKnockerLit(const KnockerFacts& facts);
// The facts as the game stands.
KnockerFacts CurrentKnockerFacts();

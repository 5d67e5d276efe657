#pragma once
// What the score pad on the table shows, worked out from the game: the table's
// painter only lays it out.
#include <string>
#include <vector>

enum class PadColour { DarkBlue, Green, Red };

struct ScorePadLine {
    std::string name;     // cut to 8 characters
    std::string score;    // empty on the second line of a partnership
    PadColour colour = PadColour::DarkBlue;
    bool highlighted = false;   // the seat whose turn it is
};

struct ScorePadContents {
    bool visible = false;                 // nothing before the first game has started
    std::string heading = "Score";
    std::vector<ScorePadLine> lines;      // one per playing seat, 18 pixels apart
    bool partnershipRule = false;         // the two red lines between partnerships
    int knockLimit = 0;
    bool largeKnocker = false;            // the local player may knock, or somebody went out
    std::string deadwoodLine;             // "Deadwood: +n" in a two-player game
    std::string deadwoodUnderKnocker;     // "+n" with more players
    std::string handCounter;              // "Hand #n"
    std::string dealNumber;               // "Deal #: 1234567N", or empty
    std::string statusWord;               // "Demo", "Playout Hand" ... or empty
};

ScorePadContents GetScorePadContents();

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

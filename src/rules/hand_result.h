#pragma once
// The result of one finished hand: who won it, whether the knocker was undercut
// or went gin, the bonuses, the layoffs shown and the points of every seat, worked
// out from plain facts. The scorecard gathers the facts, books what comes back
// (scores, boxes, statistics, seats out of the game) and writes the hand-score
// window's lines from it with HandResultLines. Standard library only.
//
// Seats are 0 South, 1 West, 2 North, 3 East; -2 is "nobody".

#include <array>
#include <string>

inline constexpr int kHandResultLines = 8;

struct HandFacts {
    // The seat that went out; -2, or a seat not at the table, scores a drawn hand.
    int knocker = -2;
    std::array<bool, 4> playing{};
    std::array<int, 4> deadwood{};   // after the layoffs; read for playing seats only
    // "NumPlay": 0 two players (the winner scores), 3 every one for himself (the
    // losers take penalty points); three players and partners score no points here.
    int playerConfig = 0;
    int undercutBonus = 10;          // "UnderPts"
    int ginBonus = 10;               // "GinPts"
    // With every one for himself a gin pays its bonus only when the stock had not run out.
    bool stockRanOut = false;
    std::array<std::string, 4> layoffs;   // the cards each seat laid off, as the board lists them
};

// How one seat's hand ended; each names one result line.
enum class SeatOutcome {
    NotPlaying,
    NoLine,               // three players or partners: the seat has no line of its own
    Lost,                 // "... lost with N deadwood"
    KnockedButLost,       // two players: the knocker, undercut
    KnockedButUndercut,   // every one for himself: the knocker, undercut, pays the undercut bonus as a penalty
    Undercuts,            // two players: the defender who undercut, with the undercut bonus
    KnockedAndWon,        // won with deadwood
    WentGin,              // two players: knocked with no deadwood, with the gin bonus
    WonByGin,             // every one for himself: knocked with no deadwood
    TiesWith,             // every one for himself: one of several winners level on deadwood
    TiesByGin,            // the same with no deadwood
};

struct HandResult {
    bool draw = false;
    int knocker = -2;                  // -2 for a drawn hand
    std::array<bool, 4> winner{};
    int numWinners = 0;
    // The winner kept as the last hand's: the knocker, or the last defender that
    // undercut or tied, in seat order; -2 for a drawn hand.
    int lastWinner = -2;
    bool undercut = false;             // a defender had less deadwood than the knocker, or as little
    bool gin = false;                  // a gin bonus was paid
    std::array<SeatOutcome, 4> outcome{};
    std::array<bool, 4> ginCounted{};  // the seat's gin counts as one in its statistics
    std::array<bool, 4> boxWon{};      // the seat wins a box (a hand) towards the box bonus
    std::array<int, 4> deadwood{};     // as the facts gave them
    std::array<int, 4> points{};       // this hand's points per seat (bonuses included)
    std::array<int, 4> bonus{};        // the part of `points` that is an undercut or gin bonus
    bool pointsScored = false;         // two players or every one for himself: points go onto the scores
    int undercutBonus = 0;             // the bonuses in force, for the lines
    int ginBonus = 0;
    // With two at the table the defender's layoffs are shown: that seat (across
    // from the knocker) and its cards; -2 and "" otherwise.
    int layoffSeat = -2;
    std::string layoffs;
};

HandResult ScoreHandResult(const HandFacts& facts);

// The hand-score window's lines: one per playing seat, South's first, each with
// the points scored when points are scored ("no points" for 0); a drawn hand has
// one line only; the defender's layoffs take line 2 when two are at the table.
// `lostGame` marks seats whose score went past the game's end with every one for
// himself: their line says so.
std::array<std::string, kHandResultLines> HandResultLines(const HandResult& r, const std::array<std::string, 4>& names,
                                                          const std::array<bool, 4>& lostGame);

/*
 * Turns a finished hand's facts into a HandResult and then into the window's text. ScoreHandResult
 * copies the deadwood, treats a knocker who is not at the table as a draw, finds the winners, and
 * then scores points only for two players or every one for himself. Both scorers read the winner
 * flags, undercut, numWinners and lastWinner, so FindWinners must run before them. HandResultLines
 * gives each playing seat a line in seat order and writes one sentence per outcome.
 */
#include "rules/hand_result.h"

#include <string_view>

namespace {

constexpr int kNobody = -2;

constexpr const char* kDrawLine =
    "There are not enough cards left in the Stock to continue play so this hand has ended in a draw.";

bool Plays(const std::array<bool, 4>& playing, int seat) {
    // The range test comes first, so -2 or any other out-of-range seat never indexes the array.
    return seat >= 0 && seat <= 3 && playing[static_cast<size_t>(seat)];
}

// Who won. The knocker wins unless a defender has less deadwood, or as much:
// ties go to the defender. Defenders are looked at in seat order, each against the
// best so far, so with several defenders the last of the level ones is kept, and
// one with less deadwood than every one before clears them.
void FindWinners(const HandFacts& f, HandResult& r) {
    const int knocker = r.knocker;
    int best = knocker;
    // Relies on the knocker being a playing seat in 0..3, which ScoreHandResult checks. For
    // example, if the knocker is seat 0 with 5 deadwood and seats 1 and 3 each have 5, seat 1
    // takes the win from the knocker, and seat 3 then joins it, giving numWinners 2. A seat 2 with
    // 3 would instead clear them and stand alone.
    r.winner[static_cast<size_t>(knocker)] = true;
    r.numWinners = 1;
    for (int s = 0; s < 4; ++s) {
        if (s == knocker || !f.playing[static_cast<size_t>(s)]) continue;
        const int bestDeadwood = f.deadwood[static_cast<size_t>(best)];
        // The test is against the best so far, so once any winner holds 0 deadwood no later seat
        // can replace or join it.
        if (bestDeadwood < 1) continue;   // gin cannot be undercut
        const int d = f.deadwood[static_cast<size_t>(s)];
        if (d < bestDeadwood) {
            r.winner.fill(false);
            r.winner[static_cast<size_t>(s)] = true;
            r.numWinners = 1;
            r.undercut = true;
            best = s;
        } else if (d == bestDeadwood) {
            if (best == knocker) {
                r.winner[static_cast<size_t>(knocker)] = false;
                r.winner[static_cast<size_t>(s)] = true;
                r.undercut = true;
            } else {
                r.winner[static_cast<size_t>(s)] = true;
                ++r.numWinners;
            }
            best = s;
        }
    }
    // Every winner shares the same deadwood, because a seat joins only when it is level with the
    // best.
    r.lastWinner = best;
}

// Two players: the winner scores the other seat's deadwood less his own, and a bonus
// for undercutting or for gin.
void ScoreTwoPlayers(const HandFacts& f, HandResult& r) {
    for (int s = 0; s < 4; ++s) {
        const auto i = static_cast<size_t>(s);
        if (!f.playing[i]) continue;
        if (!r.winner[i]) {
            r.outcome[i] = s == r.knocker ? SeatOutcome::KnockedButLost : SeatOutcome::Lost;
            continue;
        }
        // Only the seat across is counted: seat 3 scores against seat 1. If that seat is absent
        // its deadwood counts as 0.
        const int opponent = (s + 2) % 4;
        // For example, a winner with 4 deadwood against an opponent's 20 scores 16 before any
        // bonus.
        r.points[i] = (f.playing[static_cast<size_t>(opponent)] ? f.deadwood[static_cast<size_t>(opponent)] : 0) - f.deadwood[i];
        r.boxWon[i] = true;
        // Whenever undercut is set, FindWinners has already cleared the knocker, so this branch
        // only reaches defenders. A defender that undercuts with 0 deadwood gets the undercut
        // bonus, not the gin bonus.
        if (s != r.knocker && r.undercut) {
            r.bonus[i] = f.undercutBonus;
            r.outcome[i] = SeatOutcome::Undercuts;
        } else if (f.deadwood[i] > 0) {
            r.outcome[i] = SeatOutcome::KnockedAndWon;
        } else {
            r.gin = true;
            r.bonus[i] = f.ginBonus;
            r.outcome[i] = SeatOutcome::WentGin;
            r.ginCounted[i] = true;
        }
        r.points[i] += r.bonus[i];
    }
}

// Every one for himself: the winners score nothing, every loser takes his deadwood
// less the winner's as penalty points; an undercut knocker pays the undercut bonus
// and, unless the stock ran out, a gin anywhere costs every loser the gin bonus.
void ScoreEveryOneForHimself(const HandFacts& f, HandResult& r) {
    // Tied winners all hold the same deadwood, so the last winner's deadwood stands for all of
    // them.
    const int winnerDeadwood = f.deadwood[static_cast<size_t>(r.lastWinner)];
    for (int s = 0; s < 4; ++s) {
        const auto i = static_cast<size_t>(s);
        if (!f.playing[i]) continue;
        if (!r.winner[i]) {
            // For example, a loser with 25 deadwood against a winner's 5 takes 20 penalty points.
            r.points[i] = f.deadwood[i] - winnerDeadwood;
            if (s == r.knocker && r.undercut) {
                r.bonus[i] = f.undercutBonus;
                r.outcome[i] = SeatOutcome::KnockedButUndercut;
            } else {
                r.outcome[i] = SeatOutcome::Lost;
            }
            continue;
        }
        r.boxWon[i] = true;
        if (r.numWinners == 1) {
            // A defender that undercut alone is written as having knocked and won.
            if (f.deadwood[i] == 0 && !r.undercut) {
                r.outcome[i] = SeatOutcome::WonByGin;
                r.ginCounted[i] = true;
            } else {
                r.outcome[i] = SeatOutcome::KnockedAndWon;
            }
        } else if (f.deadwood[i] == 0) {
            r.outcome[i] = SeatOutcome::TiesByGin;
            r.ginCounted[i] = true;
        } else {
            r.outcome[i] = SeatOutcome::TiesWith;
        }
    }
    bool someoneGin = false;
    // Every playing seat is checked, losers included; a defender with 0 deadwood loses to a gin
    // knocker but still counts here.
    for (int s = 0; s < 4; ++s) someoneGin = someoneGin || (f.playing[static_cast<size_t>(s)] && f.deadwood[static_cast<size_t>(s)] == 0);
    if (!f.stockRanOut && someoneGin) {
        r.gin = true;
        for (size_t i = 0; i < 4; ++i)
            if (f.playing[i] && !r.winner[i]) r.bonus[i] += f.ginBonus;
    }
    // Winners never receive a bonus here, so their points stay 0.
    for (size_t i = 0; i < 4; ++i) r.points[i] += r.bonus[i];
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains `from` cannot
    // loop; " 10 points" does not match, because a '1' stands before the '0'.
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
}

}  // namespace

HandResult ScoreHandResult(const HandFacts& f) {
    HandResult r;
    r.undercutBonus = f.undercutBonus;
    r.ginBonus = f.ginBonus;
    int numPlaying = 0;
    for (size_t i = 0; i < 4; ++i) {
        // Playing seats start as NoLine, and only the two scorers overwrite them, so other
        // playerConfig values leave them without a line of their own.
        r.outcome[i] = f.playing[i] ? SeatOutcome::NoLine : SeatOutcome::NotPlaying;
        if (!f.playing[i]) continue;
        r.deadwood[i] = f.deadwood[i];
        ++numPlaying;
    }
    // Nobody can have won through a seat that is not at the table: a drawn hand.
    if (!Plays(f.playing, f.knocker)) {
        r.draw = true;
        return r;
    }
    r.knocker = f.knocker;
    FindWinners(f, r);
    if (f.playerConfig == 0) {
        r.pointsScored = true;
        ScoreTwoPlayers(f, r);
    } else if (f.playerConfig == 3) {
        r.pointsScored = true;
        ScoreEveryOneForHimself(f, r);
    }
    // The defender is taken as the seat across from the knocker; for example, knocker 1 gives seat
    // 3.
    if (numPlaying == 2) {
        r.layoffSeat = (r.knocker + 2) % 4;
        r.layoffs = f.layoffs[static_cast<size_t>(r.layoffSeat)];
    }
    return r;
}

std::array<std::string, kHandResultLines> HandResultLines(const HandResult& r, const std::array<std::string, 4>& names,
                                                          const std::array<bool, 4>& lostGame) {
    std::array<std::string, kHandResultLines> lines;
    std::array<int, 4> lineOf{-1, -1, -1, -1};
    for (int s = 0, n = 0; s < 4; ++s)
        if (r.outcome[static_cast<size_t>(s)] != SeatOutcome::NotPlaying) lineOf[static_cast<size_t>(s)] = n++;
    if (r.draw) {
        lines[static_cast<size_t>(lineOf[0] >= 0 ? lineOf[0] : 0)] = kDrawLine;
        return lines;
    }
    for (size_t i = 0; i < 4; ++i) {
        if (lineOf[i] < 0) continue;
        const std::string& name = names[i];
        const std::string dw = std::to_string(r.deadwood[i]);
        std::string text;
        switch (r.outcome[i]) {
            case SeatOutcome::NotPlaying:
            case SeatOutcome::NoLine: break;
            case SeatOutcome::Lost: text = name + " lost with " + dw + " deadwood"; break;
            case SeatOutcome::KnockedButLost: text = name + " knocked but lost with " + dw + " deadwood"; break;
            case SeatOutcome::KnockedButUndercut:
                text = name + " knocked but was Undercut with " + dw + " deadwood for a " + std::to_string(r.undercutBonus) +
                       " point penalty";
                break;
            case SeatOutcome::Undercuts:
                text = name + " undercuts with " + dw + " deadwood for a " + std::to_string(r.undercutBonus) + "-point bonus";
                break;
            case SeatOutcome::KnockedAndWon: text = name + " knocked and won with " + dw + " deadwood"; break;
            case SeatOutcome::WentGin:
                text = name + " knocked and went Gin for a " + std::to_string(r.ginBonus) + "-point bonus";
                break;
            case SeatOutcome::WonByGin: text = name + " knocked and won by going Gin"; break;
            case SeatOutcome::TiesWith: text = name + " undercut and ties with " + dw + " deadwood"; break;
            case SeatOutcome::TiesByGin: text = name + " undercut and ties by going Gin"; break;
        }
        if (r.pointsScored) {
            // For example, "and scored 0 points. " becomes "and scored no points. ", while
            // negative scores are left as they are.
            text += "\r\nand scored " + std::to_string(r.points[i]) + " points. ";
            ReplaceAll(text, " 0 points", " no points");
            if (lostGame[i]) text += name + " has too many points, and has lost the game!";
        }
        lines[static_cast<size_t>(lineOf[i])] = std::move(text);
    }
    if (r.layoffSeat >= 0 && r.layoffs.size() > 1)
        lines[2] = names[static_cast<size_t>(r.layoffSeat)] + "'s Layoffs: " + r.layoffs;
    return lines;
}

// Scoring of one finished hand: who won, the points, the result lines shown in
// the hand-score window, and how the table reacts (a sound, one computer seat).
#include "rules/clsScorecard.h"

#include "core/clsBoard.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace {

constexpr const char* kDrawLine =
    "There are not enough cards left in the Stock to continue play so this hand has ended in a draw.";

// Sound slots of the hand's outcome for the local player.
constexpr int kSoundUndercut = 4;
constexpr int kSoundWon = 7;
constexpr int kSoundLost = 8;
constexpr int kSoundGin = 12;

clsPlayer* Players() { return HasGame() ? Game().Player.get() : nullptr; }

bool IsPlaying(int seat) {
    const clsPlayer* p = Players();
    return p ? !p->IsNotPlaying(seat) : (seat == SOUTH || seat == NORTH);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
}

}  // namespace

const std::string& clsScorecard::CountKey() {
    if (m_strCountKey.empty()) {
        // Apart from the game's own generator, so that making a key never changes a deal.
        static std::mt19937_64 keys(std::random_device{}() ^
                                    static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(keys()));
        m_strCountKey = text;
    }
    return m_strCountKey;
}

void clsScorecard::ScoreHand() {
    m_flgHandScored = true;
    for (std::string& line : m_strScoreText) line.clear();
    // The hand is over: nobody may knock in it any more, whoever enabled the knocker last.
    m_flgKnockerEnabled = false;
    bool stockRanOut = HasGame() && Game().Stock && Game().Stock->IsStockRanOut();
    int knocker = NOBODY;
    if (!stockRanOut || m_flgPlayerHasGoneOut)
        knocker = HasGame() && Game().Indicator ? Game().Indicator->GetPosition() : NOBODY;
    // The hand-score window reads the lines through GetScoreText when it opens.
    ScoreHandGin(knocker);
}

void clsScorecard::ScoreHandGin(int knocker) {
    clsPlayer* player = Players();
    const clsHand* hand = HasGame() ? Game().Hand.get() : nullptr;
    const bool stockRanOut = HasGame() && Game().Stock && Game().Stock->IsStockRanOut();

    // 1. A clean slate; deadwood as it stands after the layoffs.
    std::array<int, 4> deadwood{NOBODY, NOBODY, NOBODY, NOBODY};
    std::array<bool, 4> playing{};
    std::array<int, 4> points{};
    for (std::string& line : m_strScoreText) line.clear();
    m_iScoredHandNum = m_iHandNumInGame;
    m_flgHandWinner.fill(false);
    m_iHandPoints.fill(0);
    m_iNumHandWinners = 0;
    m_flgPlayerUndercut = false;
    m_flgPlayerWentGin = false;
    int numPlaying = 0;
    for (int s = 0; s < 4; ++s) {
        playing[s] = IsPlaying(s);
        if (!playing[s]) continue;
        deadwood[s] = hand ? hand->GetDeadwoodPoints(s) : 0;
        ++numPlaying;
    }
    // Nobody can have won through a seat that is not at the table: score it as a draw.
    const bool draw = knocker < 0 || knocker > 3 || !playing[knocker];
    if (draw) knocker = NOBODY;

    // 2. The winner, or several winners level on deadwood.
    int best = NOBODY;
    if (!draw) {
        best = knocker;
        m_flgHandWinner[knocker] = true;
        m_iNumHandWinners = 1;
        for (int s = 0; s < 4; ++s) {
            if (s == knocker || !playing[s]) continue;
            int bestDeadwood = deadwood[best];
            if (bestDeadwood < 1) continue;   // gin cannot be undercut
            if (deadwood[s] < bestDeadwood) {
                m_flgHandWinner.fill(false);
                m_flgHandWinner[s] = true;
                m_iNumHandWinners = 1;
                m_flgPlayerUndercut = true;
                best = s;
            } else if (deadwood[s] == bestDeadwood) {
                if (best == knocker) {
                    // Ties go to the defender.
                    m_flgHandWinner[knocker] = false;
                    m_flgHandWinner[s] = true;
                    m_flgPlayerUndercut = true;
                } else {
                    m_flgHandWinner[s] = true;
                    ++m_iNumHandWinners;
                }
                best = s;
            }
        }
    }
    m_iWhoWonLastHand = best;

    // 3. One line per playing seat, South's first.
    std::array<int, 4> lineOf{-1, -1, -1, -1};
    for (int s = 0, n = 0; s < 4; ++s)
        if (playing[s]) lineOf[s] = n++;

    if (draw) {
        m_strScoreText[static_cast<size_t>(lineOf[SOUTH] >= 0 ? lineOf[SOUTH] : 0)] = kDrawLine;
        ReactToHand();
        // The dealer is not stepped back here: the next hand's dealer choice already keeps
        // the dealer of a hand whose stock ran out, and stepping back as well would hand the
        // deal to the seat before (an empty chair in a two-player game).
        return;
    }

    auto name = [&](int s) { return GetName(s); };
    auto dw = [&](int s) { return std::to_string(deadwood[s]); };
    auto line = [&](int s) -> std::string& { return m_strScoreText[static_cast<size_t>(lineOf[s])]; };
    auto countGin = [&](int s) {
        if (s == SOUTH && m_flgCountStatistics) AddToSettingNumber("Statistics", StatKey("-Gins"), 1);
    };
    const int config = m_iPlayerConfigOption;

    if (config == 0) {
        // 4. Two players: the winner scores the difference and any bonus.
        for (int s = 0; s < 4; ++s) {
            if (!playing[s]) continue;
            if (!m_flgHandWinner[s]) {
                line(s) = name(s) + (s == knocker ? " knocked but lost with " : " lost with ") + dw(s) + " deadwood";
                continue;
            }
            int opponent = (s + 2) % 4;
            points[s] = (playing[opponent] ? deadwood[opponent] : 0) - deadwood[s];
            SetBoxesWon(s, GetBoxesWon(s) + 1);
            if (s != knocker && m_flgPlayerUndercut) {
                points[s] += m_iUndercutBonus;
                line(s) = name(s) + " undercuts with " + dw(s) + " deadwood for a " + std::to_string(m_iUndercutBonus) +
                          "-point bonus";
            } else if (deadwood[s] > 0) {
                line(s) = name(s) + " knocked and won with " + dw(s) + " deadwood";
            } else {
                m_flgPlayerWentGin = true;
                points[s] += m_iGinBonus;
                line(s) = name(s) + " knocked and went Gin for a " + std::to_string(m_iGinBonus) + "-point bonus";
                countGin(s);
            }
        }
    } else if (config == 3) {
        // 5. Every one for himself: losers take penalty points.
        const int winnerDeadwood = deadwood[best];
        for (int s = 0; s < 4; ++s) {
            if (!playing[s]) continue;
            if (!m_flgHandWinner[s]) {
                points[s] = deadwood[s] - winnerDeadwood;
                if (s == knocker && m_flgPlayerUndercut) {
                    points[s] += m_iUndercutBonus;
                    line(s) = name(s) + " knocked but was Undercut with " + dw(s) + " deadwood for a " +
                              std::to_string(m_iUndercutBonus) + " point penalty";
                } else {
                    line(s) = name(s) + " lost with " + dw(s) + " deadwood";
                }
                continue;
            }
            SetBoxesWon(s, GetBoxesWon(s) + 1);
            if (m_iNumHandWinners == 1) {
                if (deadwood[s] == 0 && !m_flgPlayerUndercut) {
                    line(s) = name(s) + " knocked and won by going Gin";
                    countGin(s);
                } else {
                    line(s) = name(s) + " knocked and won with " + dw(s) + " deadwood";
                }
            } else if (deadwood[s] == 0) {
                line(s) = name(s) + " undercut and ties by going Gin";
                countGin(s);
            } else {
                line(s) = name(s) + " undercut and ties with " + dw(s) + " deadwood";
            }
        }
        bool someoneGin = false;
        for (int s = 0; s < 4; ++s) someoneGin = someoneGin || (playing[s] && deadwood[s] == 0);
        if (!stockRanOut && someoneGin) {
            m_flgPlayerWentGin = true;
            for (int s = 0; s < 4; ++s)
                if (playing[s] && !m_flgHandWinner[s]) points[s] += m_iGinBonus;
        }
    }

    // 6. Points onto the scores (three players and partners score nothing).
    if (config == 0 || config == 3) {
        for (int s = 0; s < 4; ++s) {
            if (!playing[s]) continue;
            std::string& text = line(s);
            text += "\r\nand scored " + std::to_string(points[s]) + " points. ";
            ReplaceAll(text, " 0 points", " no points");
            m_iHandPoints[static_cast<size_t>(s)] = static_cast<int16_t>(points[s]);
            AddScore(s, points[s], true);
            if (config == 3 && GetScore(s) > m_iGameEndScore) {
                text += name(s) + " has too many points, and has lost the game!";
                if (player) {
                    player->SetOutOfGame(s, true);
                    player->SetNotPlaying(s, true);
                }
            }
        }
    }

    // 7. The local player hears the outcome.
    if (playing[SOUTH]) {
        if (m_flgHandWinner[SOUTH])
            PlaySoundSlot(m_flgPlayerUndercut ? kSoundUndercut : m_flgPlayerWentGin ? kSoundGin : kSoundWon);
        else
            PlaySoundSlot(m_flgPlayerUndercut ? kSoundUndercut : kSoundLost);
    }

    // 8. One computer seat reacts.
    ReactToHand();

    // 9. Two at the table: show what the defender laid off.
    if (numPlaying == 2 && HasGame() && Game().Board) {
        int across = (knocker + 2) % 4;
        std::string layoffs = Game().Board->GetLayoffs(across);
        if (layoffs.size() > 1) m_strScoreText[2] = name(across) + "'s Layoffs: " + layoffs;
    }
}

void clsScorecard::ReactToHand() {
    clsPlayer* player = Players();
    if (!player) return;
    int seat = NORTH;
    if (m_iPlayerConfigOption != 0 && player->IsNotPlaying(NORTH)) {
        int firstOther = NOBODY;
        for (int s : {WEST, EAST})
            if (firstOther == NOBODY && !player->IsNotPlaying(s)) firstOther = s;
        // With nobody but South left, drawing seats at random would never end: North answers.
        if (firstOther != NOBODY) {
            seat = firstOther;
            for (int tries = 0; tries < 64; ++tries) {
                int s = RandomInt(0, 3, 0);
                if (s != SOUTH && !player->IsNotPlaying(s)) {
                    seat = s;
                    break;
                }
            }
        }
    }
    int taunt = player->CalcHappyAndTaunt(seat);
    if (taunt != NOBODY) player->ShowTaunt(taunt, seat, NOBODY);
}

std::string clsScorecard::GetScoreText(int line) const {
    if (line < 0 || line >= NUM_SCORE_LINES) return "";
    return m_strScoreText[static_cast<size_t>(line)];
}

bool clsScorecard::GetHandWinner(int pos) const {
    return pos >= 0 && pos <= 3 && m_flgHandWinner[static_cast<size_t>(pos)];
}

int clsScorecard::GetHandPoints(int pos) const {
    return pos >= 0 && pos <= 3 ? m_iHandPoints[static_cast<size_t>(pos)] : 0;
}

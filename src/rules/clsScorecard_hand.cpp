// Scoring of one finished hand: who won, the points, the result lines shown in
// the hand-score window, and how the table reacts (a sound, one computer seat).
#include "rules/clsScorecard.h"

#include "core/clsBoard.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/hand_result.h"
#include "table/clsIndicator.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace {

// Sound slots of the hand's outcome for the local player.
constexpr int kSoundUndercut = 4;
constexpr int kSoundWon = 7;
constexpr int kSoundLost = 8;
constexpr int kSoundGin = 12;

clsSeatState* Players() {
    clsSeatState* seats = HasGame() ? Game().Seats() : nullptr;
    if (!seats) ReportMissing("clsScorecard hand scoring");
    return seats;
}

bool IsPlaying(int seat) {
    const clsSeatState* p = Players();
    return p ? !p->IsNotPlaying(seat) : (seat == SOUTH || seat == NORTH);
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
    const clsStock* stock = Need(&GameObjects::Stock, "clsScorecard::ScoreHand");
    bool stockRanOut = stock && stock->IsStockRanOut();
    int knocker = NOBODY;
    if (!stockRanOut || m_flgPlayerHasGoneOut) {
        const clsIndicator* turn = Need(&GameObjects::Indicator, "clsScorecard::ScoreHand");
        knocker = turn ? turn->GetPosition() : NOBODY;
    }
    // The hand-score window reads the lines through GetScoreText when it opens.
    ScoreHandGin(knocker);
}

HandFacts clsScorecard::GatherHandFacts(int knocker) const {
    const clsHand* hand = Need(&GameObjects::Hand, "clsScorecard::GatherHandFacts");
    const clsBoard* board = Need(&GameObjects::Board, "clsScorecard::GatherHandFacts");
    const clsStock* stock = Need(&GameObjects::Stock, "clsScorecard::GatherHandFacts");
    HandFacts f;
    f.knocker = knocker;
    f.playerConfig = m_iPlayerConfigOption;
    f.undercutBonus = m_iUndercutBonus;
    f.ginBonus = m_iGinBonus;
    f.stockRanOut = stock && stock->IsStockRanOut();
    for (int s = 0; s < 4; ++s) {
        const auto i = static_cast<size_t>(s);
        f.playing[i] = IsPlaying(s);
        if (f.playing[i]) f.deadwood[i] = hand ? hand->GetDeadwoodPoints(s) : 0;
        if (board) f.layoffs[i] = board->GetLayoffs(s);
    }
    return f;
}

void clsScorecard::ScoreHandGin(int knocker) {
    const HandResult r = ScoreHandResult(GatherHandFacts(knocker));

    m_iScoredHandNum = m_iHandNumInGame;
    m_flgHandWinner = r.winner;
    m_iNumHandWinners = r.numWinners;
    m_flgPlayerUndercut = r.undercut;
    m_flgPlayerWentGin = r.gin;
    m_iWhoWonLastHand = r.lastWinner;
    m_iHandPoints.fill(0);
    std::array<bool, 4> lostGame{};
    std::array<std::string, 4> names;
    for (int s = 0; s < 4; ++s) names[static_cast<size_t>(s)] = GetName(s);

    if (!r.draw) {
        for (int s = 0; s < 4; ++s) {
            const auto i = static_cast<size_t>(s);
            if (r.boxWon[i]) SetBoxesWon(s, GetBoxesWon(s) + 1);
            if (r.ginCounted[i] && s == SOUTH && m_flgCountStatistics) AddToSettingNumber("Statistics", StatKey("-Gins"), 1);
        }
        if (r.pointsScored) ApplyHandPoints(r, lostGame);
    }
    WriteHandLines(r, names, lostGame);
    if (r.draw) {
        ReactToHand();
        // The dealer is not stepped back here: the next hand's dealer choice already keeps
        // the dealer of a hand whose stock ran out, and stepping back as well would hand the
        // deal to the seat before (an empty chair in a two-player game).
        return;
    }
    // The local player hears the outcome, then one computer seat reacts.
    if (r.outcome[SOUTH] != SeatOutcome::NotPlaying) {
        if (r.winner[SOUTH]) PlaySoundSlot(r.undercut ? kSoundUndercut : r.gin ? kSoundGin : kSoundWon);
        else PlaySoundSlot(r.undercut ? kSoundUndercut : kSoundLost);
    }
    ReactToHand();
}

void clsScorecard::ApplyHandPoints(const HandResult& r, std::array<bool, 4>& lostGame) {
    clsSeatState* player = Players();
    for (int s = 0; s < 4; ++s) {
        const auto i = static_cast<size_t>(s);
        if (r.outcome[i] == SeatOutcome::NotPlaying) continue;
        m_iHandPoints[i] = static_cast<int16_t>(r.points[i]);
        AddScore(s, r.points[i], true);
        if (m_iPlayerConfigOption == 3 && GetScore(s) > m_iGameEndScore) {
            lostGame[i] = true;
            if (player) {
                player->SetOutOfGame(s, true);
                player->SetNotPlaying(s, true);
            }
        }
    }
}

void clsScorecard::WriteHandLines(const HandResult& r, const std::array<std::string, 4>& names,
                                  const std::array<bool, 4>& lostGame) {
    const auto lines = HandResultLines(r, names, lostGame);
    static_assert(kHandResultLines == NUM_SCORE_LINES);
    for (size_t i = 0; i < lines.size(); ++i) m_strScoreText[i] = lines[i];
}

void clsScorecard::ReactToHand() {
    clsSeatState* player = Players();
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

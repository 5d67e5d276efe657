#include "rules/clsScorecard.h"

#include "core/game_objects.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "table/clsPlayer.h"

int clsScorecard::Slot(int pos, bool teams) {
    if (pos == TEAM_NORTH_SOUTH) return 2;
    if (pos == TEAM_WEST_EAST) return 1;
    if (pos < 0 || pos > 3) return -1;
    if (teams) return (pos == 0 || pos == 2) ? 2 : 1;
    return pos;
}

void clsScorecard::SetPlayerConfigOption(int n) {
    if (n < 0 || n > 3 || n == m_iPlayerConfigOption) return;
    m_iPlayerConfigOption = n;
    if (HasGame() && Game().Player) Game().Player->SetNotPlayingFlags();
}

bool clsScorecard::Is3Player() const {
    return HasGame() && Game().Player && Game().Player->GetNumPlaying() == 3;
}

int clsScorecard::GetScore(int pos) const {
    int s = Slot(pos, m_flgIsTeams);
    return s < 0 ? 0 : m_iScores[static_cast<size_t>(s)];
}

void clsScorecard::SetScore(int pos, int n) {
    int s = Slot(pos, m_flgIsTeams);
    if (s >= 0) m_iScores[static_cast<size_t>(s)] = static_cast<int16_t>(n);
}

void clsScorecard::AddScore(int pos, int n) { SetScore(pos, GetScore(pos) + n); }

int clsScorecard::GetBoxesWon(int pos) const {
    int s = Slot(pos, m_flgIsTeams);
    return s < 0 ? 0 : m_iBoxesWon[static_cast<size_t>(s)];
}

void clsScorecard::SetBoxesWon(int pos, int n) {
    int s = Slot(pos, m_flgIsTeams);
    if (s >= 0) m_iBoxesWon[static_cast<size_t>(s)] = static_cast<int16_t>(n);
}

void clsScorecard::ResetScore() {
    m_iScores.fill(0);
    m_iBoxesWon.fill(0);
    m_iEndScoreHistory.fill(0);
    m_iHandNumInGame = 1;
    m_iMaxHandsPlayed = 0;
}

void clsScorecard::SetEndScoreHistory() {
    for (int s = 0; s < 4; ++s) m_iEndScoreHistory[static_cast<size_t>(s)] = m_iScores[static_cast<size_t>(s)];
}

int clsScorecard::GetEndScoreHistory(int pos) const {
    int s = Slot(pos, m_flgIsTeams);
    return s < 0 ? 0 : m_iEndScoreHistory[static_cast<size_t>(s)];
}

int clsScorecard::GetWinPos() const {
    const clsPlayer* player = HasGame() ? Game().Player.get() : nullptr;
    if (m_iPlayerConfigOption == 0) {
        int south = GetScore(SOUTH), north = GetScore(NORTH);
        int boxS = GetBoxesWon(SOUTH) * m_iBoxBonus, boxN = GetBoxesWon(NORTH) * m_iBoxBonus;
        if (m_iBoxBonus > 0 && boxS != boxN) {
            if (south < m_iGameEndScore && north < m_iGameEndScore) return NOBODY;
            if (south + boxS == north + boxN) return NOBODY;
            return south + boxS > north + boxN ? SOUTH : NORTH;
        }
        if (south >= m_iGameEndScore && south > north) return SOUTH;
        if (north >= m_iGameEndScore && north > south) return NORTH;
        return NOBODY;
    }
    if (m_iPlayerConfigOption == 3 && player) {
        int remaining = NOBODY, count = 0;
        for (int s = 0; s < 4; ++s)
            if (!player->IsOutOfGame(s)) { remaining = s; ++count; }
        return count == 1 ? remaining : NOBODY;
    }
    return NOBODY;
}

void clsScorecard::ScoreHand() {}

std::string clsScorecard::GetName(int pos) const {
    const clsPlayer* player = HasGame() ? Game().Player.get() : nullptr;
    if (!player) return SeatName(pos);
    if (pos == TEAM_NORTH_SOUTH || pos == TEAM_WEST_EAST) {
        std::string a = player->GetName(pos == TEAM_NORTH_SOUTH ? SOUTH : WEST);
        std::string b = player->GetName(pos == TEAM_NORTH_SOUTH ? NORTH : EAST);
        if (a.size() >= 9 && b.size() >= 9) { a.resize(8); b.resize(8); }
        return a + " and " + b;
    }
    if (pos < 0 || pos > 3) return "Host";
    return player->GetName(pos);
}

std::string clsScorecard::ScoreGameGin(int winPos) {
    auto scoreText = [&](int seat) {
        int box = GetBoxesWon(seat) * m_iBoxBonus;
        if (m_iBoxBonus <= 0) return std::to_string(GetScore(seat));
        return std::to_string(GetScore(seat) + box) + " (" + std::to_string(GetScore(seat)) + " pts. +" +
               std::to_string(box) + " box)";
    };
    std::string msg;
    if (m_iPlayerConfigOption == 3) {
        const clsPlayer* player = HasGame() ? Game().Player.get() : nullptr;
        if (player && player->IsOutOfGame(SOUTH))
            msg = "You have lost the Game! Your final score is " + std::to_string(GetScore(SOUTH)) + " points.";
        else
            msg = GetName(winPos) + " has won the Game with " + std::to_string(GetScore(winPos)) + " points!";
        if (HasGame() && Game().Player)
            for (int s = 0; s < 4; ++s) Game().Player->SetOutOfGame(s, false);
        return msg;
    }
    int loser = winPos == SOUTH ? NORTH : SOUTH;
    if (GetScore(loser) > 0)
        msg = GetName(winPos) + " has won the Game!\r\nThe final score is: \r\n" + scoreText(winPos) + " to " +
              scoreText(loser) + ".";
    else
        msg = GetName(winPos) + " has Skunked " + GetName(loser) + "!\r\nThe final score is: \r\n" +
              scoreText(winPos) + " to " + scoreText(loser) + ".";
    for (int seat : {winPos, loser}) {
        AddScore(seat, GetBoxesWon(seat) * m_iBoxBonus);
    }
    SetEndScoreHistory();
    return msg;
}

void clsScorecard::SetKnockLimitOption(int n) {
    if (n < 0 || n > 4 || (n == 4 && m_iGinVariation != 3)) return;
    m_iKnockLimitOption = n;
    CalcKnockLimit();
}

void clsScorecard::CalcKnockLimit() {
    int u = m_iFirstUpcardRank;
    auto oklahoma = [&](int aceValue) {
        if (u == 12) return aceValue;
        if (u < 0) return 0;   // no upcard known yet
        return u + 2 > 10 ? 10 : u + 2;
    };
    switch (m_iKnockLimitOption) {
        case 1: m_iKnockLimit = 0; break;
        case 2: m_iKnockLimit = oklahoma(0); break;
        case 3: m_iKnockLimit = oklahoma(1); break;
        case 4: m_iKnockLimit = 999; break;
        default: m_iKnockLimit = 10; break;
    }
}

bool clsScorecard::CanKnock(int pos) const {
    return HasGame() && Game().Hand && Game().Hand->GetDeadwoodPoints(pos) <= m_iKnockLimit;
}

void clsScorecard::ResetScoreHistory() {}

void clsScorecard::ResetToOldScores() {}

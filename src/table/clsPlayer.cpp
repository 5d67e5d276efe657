#include "table/clsPlayer.h"

#include "core/game_objects.h"
#include "core/seats.h"
#include "rules/clsScorecard.h"
#include "table/clsTable.h"

namespace {
bool IsSeat(int seat) { return seat >= 0 && seat <= 3; }
}

int clsPlayer::NextPlayer(int seat) const {
    for (int step = 1; step <= 4; ++step) {
        int s = WrapSeat(seat + step);
        if (!IsNotPlaying(s)) return s;
    }
    return NOBODY;
}

int clsPlayer::PreviousPlayer(int seat) const {
    for (int step = 1; step <= 4; ++step) {
        int s = WrapSeat(seat - step);
        if (!IsNotPlaying(s)) return s;
    }
    return NOBODY;
}

int clsPlayer::GetPartner(int seat) const {
    bool teams = HasGame() && Game().Scorecard && Game().Scorecard->m_flgIsTeams;
    if (!teams || !IsSeat(seat)) return NOBODY;
    return (seat + 2) % 4;
}

bool clsPlayer::IsNotPlaying(int seat) const {
    if (seat == ALL_PLAYERS) {
        for (bool f : m_notPlaying)
            if (f) return true;
        return false;
    }
    if (!IsSeat(seat)) return true;
    return m_notPlaying[static_cast<size_t>(seat)];
}

void clsPlayer::SetNotPlaying(int seat, bool flag) {
    if (IsSeat(seat)) m_notPlaying[static_cast<size_t>(seat)] = flag;
}

bool clsPlayer::IsOutOfGame(int seat) const { return IsSeat(seat) && m_outOfGame[static_cast<size_t>(seat)]; }

void clsPlayer::SetOutOfGame(int seat, bool flag) {
    if (IsSeat(seat)) m_outOfGame[static_cast<size_t>(seat)] = flag;
}

void clsPlayer::SetNotPlayingFlags() {
    clsScorecard* score = HasGame() ? Game().Scorecard.get() : nullptr;
    int config = score ? score->GetPlayerConfigOption() : 0;
    bool teams = false;
    switch (config) {
        case 1:
            m_notPlaying = {false, false, true, false};
            break;
        case 2:
            m_notPlaying = {false, false, false, false};
            teams = true;
            break;
        case 3:
            for (int s = 0; s < 4; ++s) m_notPlaying[static_cast<size_t>(s)] = IsOutOfGame(s);
            break;
        default:
            m_notPlaying = {false, true, false, true};
            break;
    }
    if (score) score->m_flgIsTeams = teams;
}

int clsPlayer::GetNumPlaying() const {
    int n = 0;
    for (bool f : m_notPlaying)
        if (!f) ++n;
    return n;
}

void clsPlayer::SetPosition(int seat, const std::string& name) {
    if (IsSeat(seat)) m_names[static_cast<size_t>(seat)] = name;
}

std::string clsPlayer::GetName(int seat) const {
    return IsSeat(seat) ? m_names[static_cast<size_t>(seat)] : std::string("Host");
}

int clsPlayer::GetFaceTop(int seat) const {
    int height = HasGame() && Game().Table ? Game().Table->m_iTableHeight : 768;
    return seat == NORTH ? 8 : seat == SOUTH ? height - GetFrameHeight() - 8 : height / 2 - GetFrameHeight() / 2;
}

int clsPlayer::GetCardsTop(int seat) const {
    int height = HasGame() && Game().Table ? Game().Table->m_iTableHeight : 768;
    return seat == NORTH ? 8 + GetFrameHeight() + 8 : seat == SOUTH ? height - 96 - 24 : height / 2 - 48;
}

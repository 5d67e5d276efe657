/*
 * Keeps the per-seat records of the four seats: names, who plays them, who sits out or is out of
 * the game. NextPlayer and PreviousPlayer walk round the table past seats marked as not playing.
 * Seat numbers outside 0..3 are ignored by every setter here.
 */
#include "core/seat_state.h"
// Reading the scoring object's player configuration (GetPartner, SetNotPlayingFlags)
// lives with the scoring object in rules/clsScorecard.cpp, so the seats need
// nothing but themselves.

#include "core/seats.h"

#include <utility>

namespace {
bool IsSeat(int seat) { return seat >= 0 && seat <= 3; }
}

// Tries the four seats after this one, wrapping round. The fourth step lands on the seat itself,
// so a lone player gets its own seat back. For example, from 3 with seat 0 sitting out, it returns
// 1; with every seat out, it returns NOBODY.
int clsSeatState::NextPlayer(int seat) const {
    for (int step = 1; step <= 4; ++step) {
        int s = WrapSeat(seat + step);
        if (!IsNotPlaying(s)) return s;
    }
    return NOBODY;
}

int clsSeatState::PreviousPlayer(int seat) const {
    for (int step = 1; step <= 4; ++step) {
        int s = WrapSeat(seat - step);
        if (!IsNotPlaying(s)) return s;
    }
    return NOBODY;
}

// ALL_PLAYERS asks whether any seat sits out, and any other number outside 0..3 counts as not
// playing.
bool clsSeatState::IsNotPlaying(int seat) const {
    if (seat == ALL_PLAYERS) {
        for (bool f : m_notPlaying)
            if (f) return true;
        return false;
    }
    if (!IsSeat(seat)) return true;
    return m_notPlaying[static_cast<size_t>(seat)];
}

void clsSeatState::SetNotPlaying(int seat, bool flag) {
    if (IsSeat(seat)) m_notPlaying[static_cast<size_t>(seat)] = flag;
}

bool clsSeatState::IsOutOfGame(int seat) const { return IsSeat(seat) && m_outOfGame[static_cast<size_t>(seat)]; }

void clsSeatState::SetOutOfGame(int seat, bool flag) {
    if (IsSeat(seat)) m_outOfGame[static_cast<size_t>(seat)] = flag;
}

int clsSeatState::GetNumPlaying() const {
    int n = 0;
    for (bool f : m_notPlaying)
        if (!f) ++n;
    return n;
}

void clsSeatState::SetPosition(int seat, const std::string& name) {
    if (IsSeat(seat)) m_names[static_cast<size_t>(seat)] = name;
}

// Only the names and styles move; the playing and out-of-game flags stay with the seat.
void clsSeatState::SwapPositions(int a, int b) {
    if (!IsSeat(a) || !IsSeat(b)) return;
    std::swap(m_names[static_cast<size_t>(a)], m_names[static_cast<size_t>(b)]);
    std::swap(m_iStyle[static_cast<size_t>(a)], m_iStyle[static_cast<size_t>(b)]);
}

std::string clsSeatState::GetName(int seat) const { return NameOf(seat); }

// A static "Host" keeps the returned reference valid for numbers outside 0..3.
const std::string& clsSeatState::NameOf(int seat) const {
    static const std::string host = "Host";
    return IsSeat(seat) ? m_names[static_cast<size_t>(seat)] : host;
}

#pragma once
// Seats: 0 South (always the person at this machine), 1 West, 2 North, 3 East.
#include <string>

constexpr int SOUTH = 0, WEST = 1, NORTH = 2, EAST = 3;
constexpr int TEAM_WEST_EAST = 100, TEAM_NORTH_SOUTH = 200;
// NOBODY is "no seat"; a card that is not there is NO_CARD (cards.h), the same
// number by history but a different question.
constexpr int ALL_PLAYERS = -1, NOBODY = -2;

// "South" ... "East", "West/East", "North/South", "All players"; seats 4 to 19
// are people watching: "Watching <seat>" names the local seat they look over
// (watchedLocalSeat), or the seat their number wraps to when that is NOBODY.
// 20 and above are in the lobby; anything else is the host.
std::string SeatName(int seat, int watchedLocalSeat = NOBODY);
int WrapSeat(int value);

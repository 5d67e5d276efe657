#pragma once
// Seats: 0 South (always the person at this machine), 1 West, 2 North, 3 East.
#include <string>

constexpr int SOUTH = 0, WEST = 1, NORTH = 2, EAST = 3;
constexpr int TEAM_WEST_EAST = 100, TEAM_NORTH_SOUTH = 200;
constexpr int ALL_PLAYERS = -1, NOBODY = -2;

std::string SeatName(int seat);
int WrapSeat(int value);

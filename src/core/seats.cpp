/*
 * Seat arithmetic and seat names, where real seats wrap modulo 4 and other numbers name teams,
 * watchers, the lobby or the host.
 */
#include "core/seats.h"


// A remainder that is never negative: -1 gives 3, and -6 gives 2.
int WrapSeat(int value) { return ((value + 4) % 4 + 4) % 4; }

namespace {
std::string BaseSeatName(int seat) {
    switch (seat) {
        case 0: return "South";
        case 1: return "West";
        case 2: return "North";
        case 3: return "East";
        default: return "Host";
    }
}
}  // namespace

std::string SeatName(int seat, int watchedLocalSeat) {
    switch (seat) {
        case SOUTH: case WEST: case NORTH: case EAST: return BaseSeatName(seat);
        case TEAM_WEST_EAST: return "West/East";
        case TEAM_NORTH_SOUTH: return "North/South";
        case ALL_PLAYERS: return "All players";
        default: break;
    }
    // A watcher with no local seat given is named by its own number wrapped: 5 gives "Watching
    // West".
    if (seat >= 4 && seat <= 19)
        return "Watching " + BaseSeatName(WrapSeat(watchedLocalSeat == NOBODY ? seat : watchedLocalSeat));
    if (seat >= 20) return "Lobby ";
    return "Host";
}

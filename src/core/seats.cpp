#include "core/seats.h"

#include "core/game_objects.h"
#include "session/clsNetwork.h"
#include "table/clsPlayer.h"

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

std::string SeatName(int seat) {
    switch (seat) {
        case SOUTH: case WEST: case NORTH: case EAST: return BaseSeatName(seat);
        case TEAM_WEST_EAST: return "West/East";
        case TEAM_NORTH_SOUTH: return "North/South";
        case ALL_PLAYERS: return "All players";
        default: break;
    }
    if (seat >= 4 && seat <= 19) {
        int watched = NOBODY;
        if (HasGame() && Game().Player) watched = Game().Player->GetGlobalWatchPos();
        if (watched == NOBODY) watched = WrapSeat(seat);
        if (HasGame() && Game().Network) watched = Game().Network->PosGlobalToLocal(watched);
        return "Watching " + BaseSeatName(WrapSeat(watched));
    }
    if (seat >= 20) return "Lobby ";
    return "Host";
}

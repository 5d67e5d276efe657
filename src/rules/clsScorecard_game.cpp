// The end of a game (winner, box bonuses, final message, the local player's
// statistics), the standings and the names and score lines shown with them.
#include "rules/clsScorecard.h"

#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "stats/profile.h"

namespace {

// Gives the seat state, or null when there is no game; callers then treat South and North as the
// only seats.
const clsSeatState* Players() { return HasGame() ? Game().Seats() : nullptr; }

constexpr const char* kStats = "Statistics";

// Team ids do not count as seats here.
bool IsSeat(int pos) { return pos >= 0 && pos <= 3; }

}  // namespace

// A statistics key is the trimmed offline name followed by the suffix.
std::string clsScorecard::StatKey(std::string_view suffix) { return Trim(GetMyOfflineName()) + std::string(suffix); }

// ---- End of game ----

int clsScorecard::GetWinPos() const {
    const clsSeatState* player = Players();
    // Two players: the game is decided between South and North.
    if (m_iPlayerConfigOption == 0) {
        int south = GetScore(SOUTH), north = GetScore(NORTH);
        int boxS = GetBoxesWon(SOUTH) * m_iBoxBonus, boxN = GetBoxesWon(NORTH) * m_iBoxBonus;
        // With a box bonus and unequal box totals, the game ends once either score reaches EndPts,
        // but the winner is decided on points plus boxes. Example: EndPts 100, bonus 10, South 104
        // with 2 boxes and North 90 with 4 give 124 against 130, so North wins.
        if (m_iBoxBonus > 0 && boxS != boxN) {
            if (south < m_iGameEndScore && north < m_iGameEndScore) return NOBODY;
            // Equal totals with boxes counted leave the game open.
            if (south + boxS == north + boxN) return NOBODY;
            return south + boxS > north + boxN ? SOUTH : NORTH;
        }
        // Otherwise a score must reach EndPts and lead strictly; a tie keeps the game going.
        if (south >= m_iGameEndScore && south > north) return SOUTH;
        if (north >= m_iGameEndScore && north > south) return NORTH;
        return NOBODY;
    }
    // Configuration 3: the game ends when exactly one seat is still in.
    if (m_iPlayerConfigOption == 3 && player) {
        int remaining = NOBODY, count = 0;
        for (int s = 0; s < 4; ++s)
            if (!player->IsOutOfGame(s)) {
                remaining = s;
                ++count;
            }
        return count == 1 ? remaining : NOBODY;
    }
    // Configurations 1 and 2 never return a winner from this method.
    return NOBODY;
}

std::string clsScorecard::ScoreGameGin(int winPos) {
    // Anything but a seat or a team id gives no message.
    if (!IsSeat(winPos) && winPos != TEAM_NORTH_SOUTH && winPos != TEAM_WEST_EAST) return "";
    const clsSeatState* player = Players();
    auto scoreText = [&](int seat) {
        int score = GetScore(seat);
        // Without a box bonus only the score is shown; with one, the text shows the total and then
        // the breakdown, such as "124 (104 pts. +20 box)".
        if (m_iBoxBonus <= 0) return std::to_string(score);
        int box = GetBoxesWon(seat) * m_iBoxBonus;
        return std::to_string(score + box) + " (" + std::to_string(score) + " pts. +" + std::to_string(box) + " box)";
    };
    std::string msg;
    if (m_iPlayerConfigOption == 3) {
        if (player && player->IsOutOfGame(SOUTH))
            msg = "You have lost the Game! Your final score is " + std::to_string(GetScore(SOUTH)) + " points.";
        else
            msg = GetName(winPos) + " has won the Game with " + std::to_string(GetScore(winPos)) + " points!";
        // The out-of-game marks are cleared once the message is built, so the next game starts
        // with every seat in.
        if (HasGame() && Game().Player)
            for (int s = 0; s < 4; ++s) Game().Seats()->SetOutOfGame(s, false);
    } else {
        // The opponent is the other of South and North; any winner other than South, team ids
        // included, makes South the loser.
        int loser = winPos == SOUTH ? NORTH : SOUTH;
        // The final score is written before the box points are added below, because scoreText
        // already adds the boxes and would count them twice afterwards.
        const std::string finalScore = "\r\nThe final score is: \r\n" + scoreText(winPos) + " to " + scoreText(loser) + ".";
        // A loser at zero points or below is skunked.
        if (GetScore(loser) > 0) {
            msg = GetName(winPos) + " has won the Game!" + finalScore;
        } else {
            msg = GetName(winPos) + " has Skunked " + GetName(loser) + "!" + finalScore;
            // Skunks are counted under the name seated at South rather than the offline name.
            if (winPos == SOUTH && m_flgCountStatistics) AddToSettingNumber(kStats, GetName(SOUTH) + "-Skunks", 1);
        }
        // Box bonuses are folded into the scores and booked in the current hand's history, and
        // then the end scores are snapshotted.
        for (int seat : {winPos, loser}) AddScore(seat, GetBoxesWon(seat) * m_iBoxBonus, true);
        SetEndScoreHistory();
    }
    // Skipped when this game was already counted, so replaying it does not count it twice.
    if (m_flgCountStatistics) UpdateGameStatistics(winPos);
    return msg;
}

void clsScorecard::UpdateGameStatistics(int winPos) {
    const clsSeatState* player = Players();
    // A win for South or for the North/South team counts as a win.
    const bool won = winPos == SOUTH || winPos == TEAM_NORTH_SOUTH;
    const bool fourEach = m_iPlayerConfigOption == 3;
    const int south = GetScore(SOUTH);

    AddToSettingNumber(kStats, StatKey(won ? "-Wins" : "-Losses"), 1);
    AddToSettingNumber(kStats, StatKey("-Games"), 1);
    // The high score only rises.
    if (south > SettingNumber(kStats, StatKey("-HighScore"))) RaiseSettingNumber(kStats, StatKey("-HighScore"), south);
    AddToSettingNumber(kStats, StatKey("-CumScore"), south);
    // Configuration 0 counts North alone; the others sum the three other seats.
    int opponents = m_iPlayerConfigOption == 0 ? GetScore(NORTH) : GetScore(WEST) + GetScore(NORTH) + GetScore(EAST);
    AddToSettingNumber(kStats, StatKey("-OppCumScore"), opponents);
    // The opponent count is 3 in configuration 3 and 1 in all the others.
    AddToSettingNumber(kStats, StatKey("-OppNum"), fourEach ? 3 : 1);
    // Margins are recorded only for games won.
    if (!won) return;
    for (int s : {WEST, NORTH, EAST}) {
        // Seats sitting out are skipped; without seat state only North counts.
        if (player ? player->IsNotPlaying(s) : s != NORTH) continue;
        int margin = south - GetScore(s);
        if (margin > SettingNumber(kStats, StatKey("-BestMargin")))
            RaiseSettingNumber(kStats, StatKey("-BestMargin"), margin);
    }
}

// ---- Standings ----

bool clsScorecard::SeatExists(int seat) const {
    const clsSeatState* player = Players();
    if (!IsSeat(seat)) return false;
    // Without seat state only South and North take part.
    return player ? !player->IsNotPlaying(seat) : (seat == SOUTH || seat == NORTH);
}

int clsScorecard::CountExistingSeats() const {
    int n = 0;
    for (int s = 0; s < 4; ++s)
        if (SeatExists(s)) ++n;
    return n;
}

bool clsScorecard::StandsAbove(int a, int b) const {
    // In configuration 3 the lower score stands higher; in the others the higher score does.
    return GetPlayerConfigOption() == 3 ? GetScore(a) < GetScore(b) : GetScore(a) > GetScore(b);
}

int clsScorecard::GetWinner(bool flgHumansOnly) const {
    // North/South wins only with a strictly higher score, so a tie goes to West/East.
    if (m_flgIsTeams) return GetScore(TEAM_NORTH_SOUTH) > GetScore(TEAM_WEST_EAST) ? TEAM_NORTH_SOUTH : TEAM_WEST_EAST;
    const clsSeatState* player = Players();
    auto robot = [&](int s) { return player ? player->IsRobot(s) : s != SOUTH; };
    // Players from version 6.61 on let a person level with a leading computer take the lead.
    const bool personWinsTies = player && player->GetMinVersion() >= 6.61;
    int best = NOBODY;
    for (int s = 0; s < 4; ++s) {
        if (!SeatExists(s) || (flgHumansOnly && robot(s))) continue;
        // StandsAbove is strict, so among level scores the lowest-numbered seat stays ahead unless
        // the tie rule below applies.
        if (best == NOBODY || StandsAbove(s, best))
            best = s;
        else if (GetScore(s) == GetScore(best) && personWinsTies && !robot(s) && robot(best))
            best = s;
    }
    return best;
}

int clsScorecard::GetLoser(bool flgHumansOnly) const {
    if (m_flgIsTeams) return GetWinner(flgHumansOnly) == TEAM_NORTH_SOUTH ? TEAM_WEST_EAST : TEAM_NORTH_SOUTH;
    const clsSeatState* player = Players();
    int worst = NOBODY;
    for (int s = 0; s < 4; ++s) {
        if (!SeatExists(s) || (flgHumansOnly && (player ? player->IsRobot(s) : s != SOUTH))) continue;
        // The current worst is replaced when it stands above s; on level scores the first seat
        // found stays the loser.
        if (worst == NOBODY || StandsAbove(worst, s)) worst = s;
    }
    return worst;
}

int clsScorecard::GetSecondPlace(bool flgHumansOnly) const {
    // With teams, or with fewer than three seats, second place is the last place.
    if (m_flgIsTeams || CountExistingSeats() < 3) return GetLoser(flgHumansOnly);
    int winner = GetWinner(flgHumansOnly);
    if (flgHumansOnly) return winner;
    // The seat that follows the winner in the standings.
    int second = NOBODY;
    for (int s = 0; s < 4; ++s) {
        // The winner is left out, so the best of the remaining seats is second.
        if (!SeatExists(s) || s == winner) continue;
        if (second == NOBODY || StandsAbove(s, second)) second = s;
    }
    return second;
}

int clsScorecard::GetPlace(int pos) const {
    if (m_flgIsTeams) {
        int team = SlotOf(pos);
        if (team < 0) return 0;
        // With teams, the winning team's seats and id place 1st and the others place 2nd.
        return team == SlotOf(GetWinner(false)) ? 1 : 2;
    }
    if (!IsSeat(pos)) return 0;
    if (pos == GetWinner(false)) return 1;
    int seats = CountExistingSeats();
    // With two seats, any seat not first is second.
    if (pos == GetSecondPlace(false) || seats == 2) return 2;
    // With three seats, a seat that is neither first nor second is third.
    if (seats == 3) return 3;
    // With four seats the loser is 4th and the remaining seat is 3rd.
    return pos == GetLoser(false) ? 4 : 3;
}

// ---- Names and score lines ----

std::string clsScorecard::GetName(int pos) const {
    const clsSeatState* player = Players();
    // Without seat state the plain seat name is used.
    if (!player) return SeatName(pos);
    if (pos == TEAM_NORTH_SOUTH || pos == TEAM_WEST_EAST) {
        std::string a = player->GetName(pos == TEAM_NORTH_SOUTH ? SOUTH : WEST);
        std::string b = player->GetName(pos == TEAM_NORTH_SOUTH ? NORTH : EAST);
        // Both names are cut to 8 characters only when both are 9 or longer; if either name is
        // shorter, both stay whole.
        if (CharacterCount(a) >= 9 && CharacterCount(b) >= 9) {
            a = CutToCharacters(a, 8);
            b = CutToCharacters(b, 8);
        }
        return a + " and " + b;
    }
    // A value that is neither a team id nor a seat is named "Host".
    if (!IsSeat(pos)) return "Host";
    return player->GetName(pos);
}

int clsScorecard::StripRating(std::string_view text) {
    size_t open = text.find('(');
    // With no "(", the whole text is read as the number.
    if (open == std::string_view::npos) return static_cast<int>(ToNumber(text));
    size_t close = text.find(')', open + 1);
    // Example: "Ann (1520) x" reads 1520. With no ")", everything after "(" is read.
    std::string_view inside = text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
    return static_cast<int>(ToNumber(inside));
}

std::string clsScorecard::GetGameScoreText1() const {
    // With teams, "Us" is the North/South total.
    if (m_flgIsTeams) return "Us: " + std::to_string(GetScore(TEAM_NORTH_SOUTH));
    return "S: " + std::to_string(GetScore(SOUTH));
}

std::string clsScorecard::GetGameScoreText2() const {
    if (m_flgIsTeams) return "Them: " + std::to_string(GetScore(TEAM_WEST_EAST));
    std::string text;
    // Only seats that take part are listed, each followed by a space except East.
    if (SeatExists(WEST)) text += "W: " + std::to_string(GetScore(WEST)) + " ";
    if (SeatExists(NORTH)) text += "N: " + std::to_string(GetScore(NORTH)) + " ";
    if (SeatExists(EAST)) text += "E: " + std::to_string(GetScore(EAST));
    return text;
}

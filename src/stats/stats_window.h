#pragma once
// What the "Detailed Player Statistics" window shows: the stored record of the
// current player and of up to three other players of this computer, as values
// or percentages, each with its rating title. The window (frmStats) only lays
// this out; the titles, shares and the "lost most to" choice are worked out here.
#include "stats/ratings.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr int kStatsColumns = 4;
constexpr int kStatsPersonalities = 8;
inline constexpr const char* kNoProfile = "<none>";

// One player's counters as the settings hold them (see ReadPlayerRecord for the
// defaults of missing entries).
struct PlayerRecord {
    std::string name;
    long hands = 1;          // "-Hands": a missing count reads 1, so the gin share has no zero below it
    long games = 0;          // "-Games"
    long wins = 0, losses = 0;
    long highScore = 0, cumScore = 0, oppCumScore = 0, oppNum = 0, bestMargin = 0;
    long gins = 0, skunks = 0;
    long assisted = 0;       // games played with practice help
    std::array<long, kStatsPersonalities> lostTo{-1, -1, -1, -1, -1, -1, -1, -1};   // -1: never recorded
};

// The personality (0..7) the player lost most games to: the largest count above
// 0, the higher number on equal counts; -1 when there is none.
int LostMostTo(const std::array<long, kStatsPersonalities>& lostTo);
// A share as the window writes it ("0%" when there is nothing to divide by).
std::string Percent(long part, long whole);

struct StatsColumn {
    std::string name = kNoProfile;
    bool shown = false;                // false for a "<none>" column: its values are hidden
    std::vector<std::string> values;   // one per row of StatsView::rows, the rating last
    std::string rating;
    RatingColor color;
    long assisted = 0;
    std::string assistedText;          // beside the record: how many games had practice help
};

struct StatsView {
    std::string caption = "Detailed Player Statistics";
    std::vector<std::string> rows;     // "Games won:" ... "Rating:"
    std::array<StatsColumn, kStatsColumns> columns;
    bool percents = true;
    std::string toggleCaption;         // "&Values" in percentage mode, "&Percents" in values mode
};

// A column from a record; persName names a personality by its number.
StatsColumn BuildStatsColumn(const PlayerRecord& record, bool percents,
                             const std::function<std::string(int)>& persName);
// The whole window from the records of its columns (a name of "<none>" leaves a column hidden).
StatsView BuildStatsView(const std::array<PlayerRecord, kStatsColumns>& records, bool percents,
                         const std::function<std::string(int)>& persName);

// ---- Reading the settings store ----

// A player's counters from the "Statistics" section.
PlayerRecord ReadPlayerRecord(const std::string& name);
// The players of this computer: the current offline player first, then every
// other profile in the order the store lists them ("Profile" keys with "-Info",
// then players with a "-Hands" count), each once.
std::vector<std::string> AddProfileNamesToList();
// The four column names: the current player, then the other players with hands played.
std::array<std::string, kStatsColumns> ChooseStatsColumns();
// The window as the store holds it now, personalities named by the computer players.
StatsView LoadStatsView(bool percents);

// Removes a player's profile entries and every statistic kept for that name,
// and the same for its "[1]" form when that exists. Nothing for an empty name.
void DeletePlayerData(const std::string& name);
// "Reset": asks first; true when the current player's record was erased.
bool ResetMyStatistics();

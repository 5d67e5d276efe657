/*
 * Reads each player's counters from the "Statistics" section of the settings store and turns them
 * into the statistics window's columns of text. LoadStatsView takes four names from
 * ChooseStatsColumns, reads a PlayerRecord for each real one and passes them to BuildStatsView,
 * which builds one column per record with values, rating title and colour. Column names come from
 * AddProfileNamesToList, which merges profile keys and statistics keys case-insensitively.
 * DeletePlayerData and ResetMyStatistics remove a player's stored keys.
 */
#include "stats/stats_window.h"

#include "ai/clsAIShared.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/text_util.h"
#include "platform/settings_store.h"
#include "stats/profile.h"

#include <cmath>

namespace {

constexpr const char* kStats = "Statistics";
constexpr const char* kProfile = "Profile";

long Rounded(long sum, long count) {
    if (count == 0) return 0;
    // Rounded by lround: 250 over 3 is 83.33, giving 83; zero count gives 0.
    return std::lround(static_cast<double>(sum) / static_cast<double>(count));
}

// Every statistic suffix kept for a player, also those of older versions that
// nothing reads any more but a reset still clears.
// The text before a key's suffix when the key ends with it ("Ann-Hands" -> "Ann").
std::string NameBefore(const std::string& key, std::string_view suffix) {
    // The key must be longer than the suffix, so a bare "-Hands" yields "", which callers skip;
    // the suffix matches in any case.
    if (key.size() <= suffix.size()) return {};
    if (!EqualsNoCase(std::string_view(key).substr(key.size() - suffix.size()), suffix)) return {};
    return key.substr(0, key.size() - suffix.size());
}

}  // namespace

int LostMostTo(const std::array<long, kStatsPersonalities>& lostTo) {
    int best = -1;
    for (int n = 0; n < kStatsPersonalities; ++n) {
        if (lostTo[n] < 0) continue;   // never recorded
        // With >=, equal counts go to the later personality: {3, 5, 5, -1, ...} gives 2.
        if (best < 0 || lostTo[n] >= lostTo[best]) best = n;
    }
    return best >= 0 && lostTo[best] > 0 ? best : -1;
}

std::string Percent(long part, long whole) {
    if (whole == 0) return "0%";
    // 2 of 3 is 66.67, written "67%".
    return std::to_string(std::lround(100.0 * static_cast<double>(part) / static_cast<double>(whole))) + "%";
}

StatsColumn BuildStatsColumn(const PlayerRecord& r, bool percents, const std::function<std::string(int)>& persName) {
    StatsColumn c;
    c.name = r.name;
    c.shown = r.name != kNoProfile;
    if (!c.shown) return c;
    const long decided = r.wins + r.losses;
    // The shares divide by a count that reads 1 when it was never stored.
    const long gamesForShare = r.games == 0 ? 1 : r.games;
    auto n = [](long v) { return std::to_string(v); };
    // 7 wins and 3 losses show as "70% of 10" or "7 of 10".
    c.values.push_back((percents ? Percent(r.wins, decided) : n(r.wins)) + " of " + n(decided));
    c.values.push_back(percents ? Percent(r.assisted, r.games) : n(r.assisted));
    c.values.push_back(n(r.games));
    c.values.push_back(n(r.highScore));
    c.values.push_back(n(Rounded(r.cumScore, r.games)));
    c.values.push_back(n(Rounded(r.oppCumScore, r.oppNum)));
    c.values.push_back(n(r.bestMargin));
    c.values.push_back(percents ? Percent(r.gins, r.hands) : n(r.gins));
    c.values.push_back(percents ? Percent(r.skunks, gamesForShare) : n(r.skunks));
    const int lost = LostMostTo(r.lostTo);
    c.values.push_back(lost >= 0 && persName ? Trim(persName(lost)) : std::string(kNoProfile));
    // The title counts wins and losses, not games played.
    c.rating = RatingTitle(decided, r.wins);
    c.values.push_back(c.rating);
    c.color = RatingTitleColor(c.rating);
    c.assisted = r.assisted;
    c.assistedText = r.assisted == 0 ? std::string("no games with practice help")
                                     : n(r.assisted) + (r.assisted == 1 ? " game" : " games") + " with practice help";
    return c;
}

StatsView BuildStatsView(const std::array<PlayerRecord, kStatsColumns>& records, bool percents,
                         const std::function<std::string(int)>& persName) {
    StatsView v;
    v.percents = percents;
    v.toggleCaption = percents ? "&Values" : "&Percents";
    v.rows = {"Games won:",      "With Practice Help", "Games Played",     "High Score",   "Average Score",
              "Oppnt's Avg Score", "Best Win Margin",  "You Went Gin",     "Skunked Opponent", "Lost Most To",
              "Rating:"};
    for (int i = 0; i < kStatsColumns; ++i) v.columns[i] = BuildStatsColumn(records[i], percents, persName);
    return v;
}

// ---- Reading the settings store ----

PlayerRecord ReadPlayerRecord(const std::string& name) {
    PlayerRecord r;
    r.name = name;
    // Keys use the trimmed name, while the record keeps the name as given.
    const std::string key = Trim(name);
    auto get = [&](const char* suffix, long def) { return SettingNumber(kStats, key + suffix, def); };
    r.hands = get("-Hands", 1);
    r.games = get("-Games", 0);
    r.wins = get("-Wins", 0);
    r.losses = get("-Losses", 0);
    r.highScore = get("-HighScore", 0);
    r.cumScore = get("-CumScore", 0);
    r.oppCumScore = get("-OppCumScore", 0);
    r.oppNum = get("-OppNum", 0);
    r.bestMargin = get("-BestMargin", 0);
    r.gins = get("-Gins", 0);
    r.skunks = get("-Skunks", 0);
    r.assisted = get("-Assisted", 0);
    // -1 marks a personality never recorded, which LostMostTo skips.
    for (int n = 0; n < kStatsPersonalities; ++n) r.lostTo[n] = get(("-LostTo" + std::to_string(n)).c_str(), -1);
    return r;
}

std::vector<std::string> AddProfileNamesToList() {
    std::vector<std::string> names;
    auto add = [&](const std::string& raw) {
        const std::string name = Trim(raw);
        // "[1]" names are a player's online twin, never a player of their own.
        if (name.empty() || name.rfind("[1]", 0) == 0) return;
        // The first spelling seen is kept and later ones differing only in case are dropped.
        for (const std::string& n : names)
            if (EqualsNoCase(n, name)) return;
        names.push_back(name);
    };
    add(GetMyOfflineName());
    if (!HasGame()) return names;
    const SettingsStore& store = Host().Settings();
    for (const std::string& key : store.Keys(kProfile)) {
        const size_t at = key.find("-Info");
        if (at != std::string::npos) add(key.substr(0, at));
    }
    // Players who never saved a profile still have their games counted.
    for (const std::string& key : store.Keys(kStats)) add(NameBefore(key, "-Hands"));
    return names;
}

std::array<std::string, kStatsColumns> ChooseStatsColumns() {
    std::array<std::string, kStatsColumns> columns;
    columns.fill(kNoProfile);
    const std::string me = Trim(GetMyOfflineName());
    // The current player always takes the first column, even with no hands recorded.
    columns[0] = me;
    int next = 1;
    for (const std::string& name : AddProfileNamesToList()) {
        if (next >= kStatsColumns) break;
        if (EqualsNoCase(Trim(name), me)) continue;
        // A missing "-Hands" reads 0 here (unlike ReadPlayerRecord's 1), so players without it get
        // no column.
        if (SettingNumber(kStats, Trim(name) + "-Hands", 0) == 0) continue;
        columns[next++] = name;
    }
    return columns;
}

StatsView LoadStatsView(bool percents) {
    std::array<PlayerRecord, kStatsColumns> records;
    const std::array<std::string, kStatsColumns> names = ChooseStatsColumns();
    for (int i = 0; i < kStatsColumns; ++i) {
        if (names[i] == kNoProfile) records[i].name = kNoProfile;
        else records[i] = ReadPlayerRecord(names[i]);
    }
    auto persName = [](int n) -> std::string {
        if (HasGame() && Game().AIShared) return Game().AIShared->GetName(n);
        return {};
    };
    return BuildStatsView(records, percents, persName);
}

void DeletePlayerData(const std::string& rawName) {
    const std::string name = Trim(rawName);
    if (name.empty()) return;
    DeletePlayerKeys(name, false);
    const std::string online = "[1]" + name;
    // The online twin's keys are removed only when its "-Rating" entry exists; ratings are kept in
    // both calls.
    if (HasGame() && Host().Settings().Find(kProfile, online + "-Rating")) DeletePlayerKeys(online, false);
}

bool ResetMyStatistics() {
    const std::string name = Trim(GetMyOfflineName());
    // Declining returns false and erases nothing.
    if (!ConfirmYesNo("Do you really wish to reset all offline game statistics for " + name + "?")) return false;
    DeletePlayerData(name);
    return true;
}

#include "table/info_windows.h"

#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/text_util.h"
#include "rules/clsScorecard.h"
#include "stats/profile.h"

std::string LastHistoryLines(const std::string& history, int maxLines) {
    std::string text = history;
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
    // Backwards from the end, one CR LF more than the lines kept (the last one
    // ends the last line): the text after that one is what is shown.
    size_t at = text.size();
    for (int found = 0; found <= maxLines; ++found) {
        if (at < 2) return text;
        at = text.rfind("\r\n", at - 2);
        if (at == std::string::npos) return text;
    }
    return text.substr(at + 2);
}

HistoryWindowText BuildHistoryWindow() {
    HistoryWindowText t;
    const std::string history = HasGame() && Game().Board ? Game().Board->GetPlayHistory() : std::string();
    t.history = LastHistoryLines(history);
    const std::string name = Trim(GetMyOfflineName());
    const long wins = SettingNumber("Statistics", name + "-Wins", 0);
    const long losses = SettingNumber("Statistics", name + "-Losses", 0);
    t.result = "Won " + std::to_string(wins) + " out of " + std::to_string(wins + losses) + " games.";
    return t;
}

std::string GameInfoText() {
    if (!HasGame() || !Game().Scorecard) return {};
    return Game().Scorecard->GetGameInfoString();
}

LastPlayInfo LastPlayText() {
    if (!HasGame() || !Game().Board) return {};
    return Game().Board->DrawLastPlay();
}

/*
 * Turns the game's state into the text of the history, game-info, last-play and passed-cards
 * windows. LastHistoryLines cuts a CR LF history down to its last lines. PassedCardsFrom replays a
 * play history over a model of the discard pile to find which cards each seat let go by. The Build
 * functions read the current game and return empty or default views when there is no game.
 */
#include "table/info_windows.h"

#include "core/cards.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "core/runtime.h"
#include "core/text_util.h"
#include "rules/clsScorecard.h"
#include "stats/profile.h"
#include "table/clsPlayer.h"

#include <algorithm>
#include <sstream>

// Example with maxLines 2 and "a\r\nb\r\nc\r\n": the CR LFs are found at 7, 4 and 1, so
// "b\r\nc\r\n" is returned. With fewer lines than asked for, the whole text comes back.
std::string LastHistoryLines(const std::string& history, int maxLines) {
    std::string text = history;
    // The closing CR LF makes the last line count like the others; without it the search would
    // take one line too many.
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
    // Wins and losses are counted per trimmed offline name, so a name with stray spaces reads the
    // same counters.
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

PassedCardsView PassedCardsFrom(const std::string& history, int upcard, const std::function<std::string(int)>& nameOf) {
    PassedCardsView view;
    std::vector<int> pile;
    if (upcard >= 0) pile.push_back(upcard);
    // Rows are kept in the order seats first appear, one row per seat.
    auto rowOf = [&](int seat) -> PassedCardsRow& {
        for (PassedCardsRow& r : view.rows)
            if (r.seat == seat) return r;
        view.rows.push_back({seat, nameOf ? nameOf(seat) : SeatName(seat), {}});
        return view.rows.back();
    };
    auto pass = [&](int seat, bool atOffer) {
        if (pile.empty()) return;
        PassedCardsRow& row = rowOf(seat);
        // Skips a card already at the end of the row, so a card seen several times in a row is
        // listed once.
        if (!row.cards.empty() && row.cards.back().card == pile.back()) return;
        row.cards.push_back({pile.back(), atOffer});
    };
    std::istringstream lines(history);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string turn, name;
        if (!(words >> turn >> name)) continue;
        int seat = NOBODY;
        for (int s = SOUTH; s <= EAST; ++s)
            if (SeatName(s) == name) seat = s;
        if (seat == NOBODY) continue;
        // Every seat with a history line gets a row, even if it never passed a card.
        rowOf(seat);
        for (std::string word; words >> word;) {
            if (word == "Pass") {
                pass(seat, true);
                continue;
            }
            if (word != "Draw" && word != "Pkup" && word != "Discard") continue;
            std::string cardText;
            // Draw and Pkup also read their card word: for a draw, the card taken from the stock
            // is ignored and the pile's top counts as passed; for a pickup, the pile's top is
            // removed.
            words >> cardText;
            const int card = TextToCard(cardText);
            if (word == "Draw") {
                pass(seat, false);
            } else if (word == "Pkup") {
                if (!pile.empty()) pile.pop_back();
            } else if (card >= 0) {
                pile.push_back(card);
            }
        }
    }
    if (view.rows.empty()) view.note = "Nobody has moved in this hand yet.";
    return view;
}

PassedCardsView BuildPassedCards() {
    // An upcard of -2 leaves the pile empty, so only the note is set.
    if (!HasGame() || !Game().Board || !Game().Stock) return PassedCardsFrom("", -2, nullptr);
    const clsPlayer* players = Game().Player.get();
    return PassedCardsFrom(Game().Board->GetPlayHistory(), Game().Stock->GetOriginalDiscard(), [players](int seat) {
        return players ? players->GetName(seat) : SeatName(seat);
    });
}

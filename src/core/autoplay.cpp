#include "core/autoplay.h"

#include "ai/clsBot.h"

#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/games.h"
#include "core/headless_host.h"
#include "core/random.h"
#include "core/referee.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "platform/sysinfo.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsTable.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// "Game 3: North won, South 104, North 120 in 9 hands". Four players score penalty points,
// so the line says why the winner won: the fewest points when South went over the end score
// (which ends the game for the table), or South as the only one left.
std::string SummaryLine(long game, const GameResult& result, int hands) {
    const clsScorecard& score = *Game().Scorecard;
    const bool four = score.GetPlayerConfigOption() == 3;
    std::ostringstream line;
    line << "Game " << game << ": " << SeatName(result.winner) << " won";
    if (!four) {
        line << ", ";
    } else if (result.out[SOUTH]) {
        line << " with the fewest points when South went over " << score.m_iGameEndScore << ": ";
    } else {
        line << " as the only one not over " << score.m_iGameEndScore << ": ";
    }
    const char* separator = "";
    for (int s = 0; s < 4; ++s) {
        if (!four && (s == WEST || s == EAST)) continue;
        line << separator << SeatName(s) << " " << score.GetScore(s) << (four && result.out[s] ? " (out)" : "");
        separator = ", ";
    }
    line << " in " << hands << " hands";
    return line.str();
}

bool ParseInt(const std::string& text, long& value) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        value = std::stol(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

}  // namespace

int RunAutoplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    long games = 0, seed = 0, players = 2, deal = 0;
    bool seeded = false;
    // Characters asked for by seat (South, West, North, East); empty keeps the seat's own.
    std::array<std::string, 4> characters;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](long& v) {
            if (i + 1 >= args.size() || !ParseInt(args[i + 1], v)) {
                err << "crestgin: " << a << " needs a whole number\n";
                return false;
            }
            ++i;
            return true;
        };
        if (a == "--autoplay") {
            if (!value(games)) return 2;
        } else if (a == "--seed") {
            if (!value(seed)) return 2;
            seeded = true;
        } else if (a == "--players") {
            if (!value(players)) return 2;
        } else if (a == "--deal") {
            if (!value(deal)) return 2;
        } else if (a == "--south" || a == "--west" || a == "--north" || a == "--east") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "crestgin: " << a << " needs a character's name\n";
                return 2;
            }
            int seat = a == "--south" ? SOUTH : a == "--west" ? WEST : a == "--north" ? NORTH : EAST;
            characters[static_cast<size_t>(seat)] = args[++i];
        } else {
            err << "crestgin: unknown argument for --autoplay: " << a << "\n";
            return 2;
        }
    }
    if (games < 1 || (players != 2 && players != 4)) {
        err << "crestgin: --autoplay needs a number of games (1 or more) and --players 2 or 4\n";
        return 2;
    }
    // Ten cards each leave four players 11 in the stock, and a hand ends drawn once it
    // holds fewer than 3: after 9 draws, two or three turns a seat. Seven each (a deal the
    // rules offer) leave 23, so four-player hands are won, not drawn, unless asked otherwise.
    if (deal == 0) deal = players == 4 ? 7 : 10;
    if (deal != 5 && deal != 7 && deal != 10) {
        err << "crestgin: --deal takes 5, 7 or 10 cards\n";
        return 2;
    }
    if (!seeded) seed = static_cast<long>(TickCount() & 0x7fffffff);
    if (seed == 0) seed = 1;

    const ThrowawayFolder folder("autoplay");
    Tally tally;
    int exitCode = 0;
    auto started = std::chrono::steady_clock::now();
    {
        HeadlessHost host(folder.Path(), {}, {});
        // The folder goes when the run ends, so a line per hand in its start-up log
        // would be written and never read: a tenth of the time of a run.
        host.startupLog = false;
        // Nobody reads the coach's reasons for the computer's moves here.
        host.reasons = false;
        GameScope scope(host);
        GameObjects& g = Game();
        g.CreateAll();
        g.Opts->ResetOptions("");
        // The same options a person sets for the game: two players, or four each for himself.
        g.Opts->SetOpt("NumPlay", players == 4 ? "4vs" : "2");
        g.Opts->SetOpt("NumDeal", std::to_string(deal));
        g.Seats()->SetNotPlayingFlags();
        clsEngRummy& eng = *g.Eng;
        eng.m_sngDelaySecs = 0;
        eng.m_flgPlayoutGame = true;
        eng.m_flgDemoMode = true;
        eng.m_flgFirstGame = false;
        g.Table->m_flgCutDeck = false;
        g.Table->m_iShowDealCards = 0;
        g.Seats()->SetStyle(SOUTH, 0);
        for (int s = 0; s < 4; ++s) {
            const std::string& name = characters[static_cast<size_t>(s)];
            if (name.empty()) continue;
            if (!g.Bot || g.Bot->FindPerson(name) < 0) {
                err << "crestgin: no character is called " << name << "; the characters are "
                    << (g.Bot ? g.Bot->GetAvailableBotNames() : std::string()) << "\n";
                exitCode = 2;
                break;
            }
            g.Seats()->SetPosition(s, name);
        }
        if (exitCode == 2) return exitCode;
        SeedRandom(static_cast<int32_t>(seed));
        host.human = [] { throw Breach{"the game waited for a person"}; };

        Referee referee(tally);
        host.afterMove = [&](std::string_view what, int seat) { referee.Check(what, seat); };
        for (long n = 1; n <= games; ++n) {
            referee.StartGame();
            int handsBefore = tally.hands;
            try {
                NewGame();
            } catch (const Breach& b) {
                err << "BREACH in game " << n << ", seed " << seed << ", hand " << g.Scorecard->GetHandNumInGame()
                    << ", turn " << eng.GetRummyTurn() << ": " << b.what << "\n";
                err << "Hands: S " << g.Hand->GetCardsString(SOUTH) << " W " << g.Hand->GetCardsString(WEST) << " N "
                    << g.Hand->GetCardsString(NORTH) << " E " << g.Hand->GetCardsString(EAST) << "\n";
                err << g.Board->GetPlayHistory() << "\n";
                exitCode = 1;
                break;
            }
            const GameResult& result = referee.Result();
            if (result.winner < 0 || result.winner > 3) {
                err << "BREACH in game " << n << ", seed " << seed << ": the game ended without a winner\n";
                exitCode = 1;
                break;
            }
            ++tally.wins[result.winner];
            out << SummaryLine(n, result, tally.hands - handsBefore) << "\n";
            // The next game starts as a fresh one would: the scorer's history and seats reset.
            eng.m_flgNewGame = false;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "{\"games\": " << games << ", \"hands\": " << tally.hands << ", \"seconds\": " << seconds
        << ", \"hands_per_second\": " << (seconds > 0 ? tally.hands / seconds : 0.0) << ", \"wins\": {\"South\": "
        << tally.wins[0] << ", \"West\": " << tally.wins[1] << ", \"North\": " << tally.wins[2] << ", \"East\": "
        << tally.wins[3] << "}, \"gins\": " << tally.gins << ", \"undercuts\": " << tally.undercuts
        << ", \"draws\": " << tally.draws << ", \"seed\": " << seed << ", \"players\": " << players
        << ", \"deal\": " << deal
        << ", \"ok\": " << (exitCode == 0 ? "true" : "false") << "}\n";
    return exitCode;
}

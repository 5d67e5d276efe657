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
#include "core/runtime.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "platform/sysinfo.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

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
    long games = 0, seed = 0, players = 2;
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
    if (!seeded) seed = static_cast<long>(TickCount() & 0x7fffffff);
    if (seed == 0) seed = 1;

    // A program folder of its own for the run: nothing of the player's is touched.
    fs::path home = fs::temp_directory_path() / ("crestgin-autoplay-" + std::to_string(::getpid()));
    Tally tally;
    int exitCode = 0;
    auto started = std::chrono::steady_clock::now();
    {
        HeadlessHost host(home, {}, {});
        GameScope scope(host);
        GameObjects& g = Game();
        g.CreateAll();
        g.Opts->ResetOptions("");
        g.Scorecard->SetPlayerConfigOption(players == 4 ? 3 : 0);
        g.Player->SetNotPlayingFlags();
        clsEngRummy& eng = *g.Eng;
        eng.m_sngDelaySecs = 0;
        eng.m_flgPlayoutGame = true;
        eng.m_flgDemoMode = true;
        eng.m_flgFirstGame = false;
        g.Table->m_flgCutDeck = false;
        g.Table->m_iShowDealCards = 0;
        g.Player->SetStyle(SOUTH, 0);
        for (int s = 0; s < 4; ++s) {
            const std::string& name = characters[static_cast<size_t>(s)];
            if (name.empty()) continue;
            if (!g.Bot || g.Bot->FindPerson(name) < 0) {
                err << "crestgin: no character is called " << name << "; the characters are "
                    << (g.Bot ? g.Bot->GetAvailableBotNames() : std::string()) << "\n";
                exitCode = 2;
                break;
            }
            g.Player->SetPosition(s, name);
        }
        if (exitCode == 2) {
            std::error_code ec;
            fs::remove_all(home, ec);
            return exitCode;
        }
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
            int winner = NOBODY;
            int best = -100000;
            for (int s = 0; s < 4; ++s) {
                if (players == 2 && (s == WEST || s == EAST)) continue;
                int v = g.Scorecard->GetScore(s);
                bool better = players == 2 ? v > best : (best == -100000 || v < best);
                if (better) best = v, winner = s;
            }
            if (int pos = g.Scorecard->GetWinPos(); pos >= 0 && pos <= 3) winner = pos;
            if (winner >= 0) ++tally.wins[winner];
            std::ostringstream line;
            line << "Game " << n << ": " << SeatName(winner) << " won, ";
            for (int s = 0; s < 4; ++s)
                if (!(players == 2 && (s == WEST || s == EAST)))
                    line << SeatName(s) << " " << g.Scorecard->GetScore(s) << (s == 3 || (players == 2 && s == 2) ? "" : ", ");
            line << " in " << (tally.hands - handsBefore) << " hands";
            out << line.str() << "\n";
            // The next game starts as a fresh one would: the scorer's history and seats reset.
            eng.m_flgNewGame = false;
        }
    }
    std::error_code ec;
    fs::remove_all(home, ec);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "{\"games\": " << games << ", \"hands\": " << tally.hands << ", \"seconds\": " << seconds
        << ", \"hands_per_second\": " << (seconds > 0 ? tally.hands / seconds : 0.0) << ", \"wins\": {\"South\": "
        << tally.wins[0] << ", \"West\": " << tally.wins[1] << ", \"North\": " << tally.wins[2] << ", \"East\": "
        << tally.wins[3] << "}, \"gins\": " << tally.gins << ", \"undercuts\": " << tally.undercuts
        << ", \"draws\": " << tally.draws << ", \"seed\": " << seed << ", \"players\": " << players
        << ", \"ok\": " << (exitCode == 0 ? "true" : "false") << "}\n";
    return exitCode;
}

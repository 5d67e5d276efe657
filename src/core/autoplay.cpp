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

struct Breach {
    std::string what;
};

struct Tally {
    int hands = 0, gins = 0, undercuts = 0, draws = 0;
    std::array<int, 4> wins{};
};

// How a game ended, as the game itself named it.
struct GameResult {
    int winner = NOBODY;
    std::array<bool, 4> out{};   // four players: the seats that went over the end score
};

// The seat with the fewest points among West, North and East, the earlier seat on a tie.
int FewestPointsBesideSouth(const clsScorecard& score) {
    int best = NOBODY;
    for (int s : {WEST, NORTH, EAST})
        if (best == NOBODY || score.GetScore(s) < score.GetScore(best)) best = s;
    return best;
}

// Every rule a finished move must leave intact; throws a Breach naming the first one broken.
class Referee {
public:
    explicit Referee(Tally& tally) : m_tally(tally) {}

    void Check(std::string_view what, int seat) {
        GameObjects& g = Game();
        if (what == "gameover") return CheckGameOver(seat);
        if (m_decided != NOBODY)
            Fail("a hand went on after the game was decided for " + SeatName(m_decided));
        if (what == "endhand") return CheckHandScore();
        CheckCardsInOnePlace();
        int dealt = g.Scorecard->GetDealCardsOption();
        bool drawn = what == "draw" || what == "pickup";
        for (int s = 0; s < 4; ++s) {
            int n = g.Hand->CountCards(s);
            int want = g.Player->IsNotPlaying(s) ? 0 : dealt + (drawn && s == seat ? 1 : 0);
            // With the last card dealt to a player, the first seat holds one more until its first discard.
            if (g.Scorecard->IsDealLastToPlayer() && g.Eng->GetRummyTurn() == 0 && what == "deal") want = n;
            if (n != want) Fail(SeatName(s) + " holds " + std::to_string(n) + " cards, " + std::to_string(want) + " expected");
        }
        if (what == "pickup") m_takenFromPile[seat] = g.Stock->m_iLastPickup;
        if (what == "draw") m_takenFromPile[seat] = NO_CARD;
        if (what == "Discard" || what == "Knock") {
            int thrown = g.Stock->GetDiscard(g.Stock->GetDiscardCount());
            if (thrown != NO_CARD && thrown == m_takenFromPile[seat])
                Fail(SeatName(seat) + " threw back " + CardToText(thrown) + ", just taken from the pile");
            m_takenFromPile[seat] = NO_CARD;
            if (g.Scorecard->m_flgPlayerHasGoneOut) {
                g.Hand->CalcMelds(seat, false);
                if (g.Hand->GetDeadwoodPoints(seat) > g.Scorecard->GetKnockLimit())
                    Fail(SeatName(seat) + " knocked with " + std::to_string(g.Hand->GetDeadwoodPoints(seat)) +
                         " deadwood over the limit of " + std::to_string(g.Scorecard->GetKnockLimit()));
            }
        }
    }

    void StartGame() {
        m_before.fill(0);
        m_takenFromPile.fill(NO_CARD);
        m_decided = NOBODY;
        m_result = GameResult{};
    }

    const GameResult& Result() const { return m_result; }

    void HandStarts() {
        for (int s = 0; s < 4; ++s) m_before[s] = Game().Scorecard->GetScore(s);
    }

private:
    [[noreturn]] void Fail(const std::string& what) { throw Breach{what}; }

    void CheckCardsInOnePlace() {
        GameObjects& g = Game();
        std::array<int, 52> seen{};
        auto count = [&](int c, const char* where) {
            if (c < 0 || c > 51) Fail(std::string("a non-card ") + std::to_string(c) + " in " + where);
            ++seen[c];
        };
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < clsHand::MAX_CARDS; ++i)
                if (int c = g.Hand->GetCard(s, i); c != NO_CARD) count(c, "a hand");
        for (int p = 1; p <= g.Stock->GetStockCount(); ++p) count(g.Stock->GetStockCard(p), "the stock");
        for (int p = 1; p <= g.Stock->GetDiscardCount(); ++p) count(g.Stock->GetDiscard(p), "the discard pile");
        for (int c = 0; c < 52; ++c)
            if (seen[c] != 1) Fail(CardToText(c) + " is in " + std::to_string(seen[c]) + " places");
    }

    void CheckHandScore() {
        GameObjects& g = Game();
        clsScorecard& score = *g.Scorecard;
        ++m_tally.hands;
        bool draw = g.Stock->IsStockRanOut() && !score.m_flgPlayerHasGoneOut;
        if (draw) ++m_tally.draws;
        if (score.GetPlayerWentGin()) ++m_tally.gins;
        if (score.GetPlayerUndercut()) ++m_tally.undercuts;
        std::array<int, 4> delta{};
        for (int s = 0; s < 4; ++s) delta[s] = score.GetScore(s) - m_before[s];
        if (score.GetPlayerConfigOption() == 3) {
            CheckPenalties(delta, draw);
        } else if (score.GetPlayerConfigOption() == 0) {
            int gainers = 0;
            for (int s = 0; s < 4; ++s) {
                if (delta[s] < 0) Fail(SeatName(s) + " lost points in a two-player hand");
                gainers += delta[s] > 0;
            }
            if (draw && gainers) Fail("points were scored in a drawn hand");
            if (!draw) {
                int knocker = g.Indicator->GetPosition();
                int winner = score.m_iWhoWonLastHand;
                int other = winner == SOUTH ? NORTH : SOUTH;
                int dwWinner = g.Hand->GetDeadwoodPoints(winner), dwOther = g.Hand->GetDeadwoodPoints(other);
                int expected = dwOther - dwWinner;
                if (winner != knocker) expected += score.m_iUndercutBonus;
                else if (dwWinner == 0) expected += score.m_iGinBonus;
                if (winner < 0 || delta[winner] != expected)
                    Fail("the hand scored " + std::to_string(winner >= 0 ? delta[winner] : -1) + " for " + SeatName(winner) +
                         ", the deadwood " + std::to_string(dwWinner) + " against " + std::to_string(dwOther) + " gives " +
                         std::to_string(expected));
            }
        }
        m_decided = DecidedFor();
        HandStarts();
    }

    // Four each for himself: points are penalties. The winners of the hand score nothing;
    // every other seat at the table takes its deadwood less the winner's, the knocker who
    // was undercut the undercut bonus on top, and all of them the gin bonus when somebody
    // went gin before the stock ran low. A seat over the end score is out of the game.
    void CheckPenalties(const std::array<int, 4>& delta, bool draw) {
        GameObjects& g = Game();
        clsScorecard& score = *g.Scorecard;
        clsPlayer& player = *g.Player;
        std::array<bool, 4> atTable{};
        for (int s = 0; s < 4; ++s) atTable[s] = !player.IsOutOfGameAtStartOfHand(s);
        for (int s = 0; s < 4; ++s) {
            if (!atTable[s] && delta[s] != 0) Fail(SeatName(s) + " scored while out of the game");
            bool over = score.GetScore(s) > score.m_iGameEndScore;
            if (atTable[s] && player.IsOutOfGame(s) != over)
                Fail(SeatName(s) + " has " + std::to_string(score.GetScore(s)) + (over ? " but is still in" : " but is out"));
        }
        if (draw) {
            for (int s = 0; s < 4; ++s)
                if (delta[s] != 0) Fail("points were scored in a drawn hand");
            return;
        }
        int knocker = g.Indicator->GetPosition();
        int best = score.m_iWhoWonLastHand;
        if (best < 0 || best > 3 || !atTable[best] || !score.GetHandWinner(best))
            Fail("the hand named no winner at the table");
        const int bestDeadwood = g.Hand->GetDeadwoodPoints(best);
        bool gin = false;
        for (int s = 0; s < 4; ++s) gin = gin || (atTable[s] && g.Hand->GetDeadwoodPoints(s) == 0);
        gin = gin && !g.Stock->IsStockRanOut();
        for (int s = 0; s < 4; ++s) {
            if (!atTable[s]) continue;
            int dw = g.Hand->GetDeadwoodPoints(s);
            int expected = 0;
            if (score.GetHandWinner(s)) {
                if (dw != bestDeadwood) Fail(SeatName(s) + " won the hand with more deadwood than " + SeatName(best));
            } else {
                // Only the knocker loses a tie on deadwood, and nobody beats a gin knock.
                if (dw < bestDeadwood || (dw == bestDeadwood && s != knocker && bestDeadwood > 0))
                    Fail(SeatName(s) + " lost the hand with " + std::to_string(dw) + " deadwood against " +
                         std::to_string(bestDeadwood));
                expected = dw - bestDeadwood;
                if (s == knocker && score.GetPlayerUndercut()) expected += score.m_iUndercutBonus;
                if (gin) expected += score.m_iGinBonus;
            }
            if (delta[s] != expected)
                Fail(SeatName(s) + " took " + std::to_string(delta[s]) + " points, " + std::to_string(expected) + " expected");
        }
    }

    // The seat the game must now name as its winner, NOBODY while it goes on.
    static int DecidedFor() {
        GameObjects& g = Game();
        const clsScorecard& score = *g.Scorecard;
        const int end = score.m_iGameEndScore;
        if (score.GetPlayerConfigOption() == 3) {
            // The person's seat going out ends the game for the table: the fewest points
            // among the others wins. Otherwise it ends when South alone is left.
            if (g.Player->IsOutOfGame(SOUTH)) return FewestPointsBesideSouth(score);
            for (int s : {WEST, NORTH, EAST})
                if (!g.Player->IsOutOfGame(s)) return NOBODY;
            return SOUTH;
        }
        // Two players: the end score reached with the lead, box points counted once they differ.
        int south = score.GetScore(SOUTH), north = score.GetScore(NORTH);
        if (south < end && north < end) return NOBODY;
        int boxS = score.GetBoxesWon(SOUTH) * score.m_iBoxBonus, boxN = score.GetBoxesWon(NORTH) * score.m_iBoxBonus;
        if (boxS != boxN) south += boxS, north += boxN;
        return south == north ? NOBODY : south > north ? SOUTH : NORTH;
    }

    void CheckGameOver(int winner) {
        int expected = m_decided;
        if (expected == NOBODY) Fail("the game ended before anybody had won it");
        if (winner != expected) Fail("the game named " + SeatName(winner) + " the winner, not " + SeatName(expected));
        m_result.winner = winner;
        for (int s = 0; s < 4; ++s) m_result.out[s] = Game().Player->IsOutOfGame(s);
        m_decided = NOBODY;
    }

    Tally& m_tally;
    std::array<int, 4> m_before{};
    std::array<int, 4> m_takenFromPile{};
    int m_decided = NOBODY;
    GameResult m_result;
};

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
        // The same options a person sets for the game: two players, or four each for himself.
        g.Opts->SetOpt("NumPlay", players == 4 ? "4vs" : "2");
        g.Opts->SetOpt("NumDeal", std::to_string(deal));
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
    std::error_code ec;
    fs::remove_all(home, ec);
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

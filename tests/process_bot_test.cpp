// The real program under --bot, fed one seat's view a line at a time, against the
// same character playing that seat inside a seeded game: every move must agree.
// A decision that read anything the seat cannot know (the other hands, the order
// of the stock) would answer differently from the view alone.
#include "core/bot_protocol.h"
#include "core/bot_seat.h"
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/games.h"
#include "core/headless_host.h"
#include "core/random.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The program started once with --bot NAME, spoken to through pipes.
class BotProcess {
public:
    BotProcess(const std::string& name, const fs::path& tmp) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::setenv("TMPDIR", tmp.c_str(), 1);
            ::execl(CRESTGIN_BIN, CRESTGIN_BIN, "--bot", name.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_in = toChild[1];
        m_out = ::fdopen(fromChild[0], "r");
    }
    ~BotProcess() { Finish(); }

    bool Running() const { return m_pid > 0 && m_out; }

    // One request line in, one reply line out ("" when the program has gone).
    std::string Ask(const std::string& line) {
        const std::string text = line + "\n";
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(m_in, text.data() + done, text.size() - done);
            if (n <= 0) return {};
            done += static_cast<size_t>(n);
        }
        std::string reply;
        for (int c; (c = std::fgetc(m_out)) != EOF && c != '\n';) reply += static_cast<char>(c);
        return reply;
    }

    // Closes its input and returns its exit code.
    int Finish() {
        if (m_in >= 0) ::close(m_in), m_in = -1;
        if (m_out) std::fclose(m_out), m_out = nullptr;
        int status = -1;
        if (m_pid > 0 && ::waitpid(m_pid, &status, 0) == m_pid) m_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_pid = -1;
        return m_code;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    FILE* m_out = nullptr;
    int m_code = -1;
};

// The request with one member added (or replaced).
std::string With(const std::string& request, const std::string& key, const std::string& valueText) {
    JsonValue v, value;
    std::string error;
    ParseJson(request, v, error);
    ParseJson(valueText, value, error);
    v.Add(key, value);
    return WriteJson(v);
}

std::string Joined(const std::vector<int>& cards) {
    std::string s;
    for (int c : cards) s += (s.empty() ? "" : ",") + CardToText(c);
    return s;
}

struct Case {
    const char* character;
    int players, deal;
    const char* aces;      // the option's value: N, Y or B
    const char* variant;   // Stand, Simp or Oak
    int seed, games;
};

// Seats the case's character at North of a fresh seeded game (as --autoplay sets
// one up), watches every decision of that seat through the program and counts
// what was compared, by phase.
class FairPlay {
public:
    FairPlay(const Case& c, BotProcess& bot) : m_case(c), m_bot(bot) {}

    std::vector<std::string> mismatches;
    std::map<std::string, int> compared;

    void Play() {
        HeadlessGame game;
        GameObjects& g = Game();
        g.CreateAll();
        g.Opts->ResetOptions("");
        g.Opts->SetOpt("GameVar", m_case.variant);
        g.Opts->SetOpt("NumPlay", m_case.players == 4 ? "4vs" : "2");
        g.Opts->SetOpt("NumDeal", std::to_string(m_case.deal));
        g.Opts->SetOpt("AcesHigh", m_case.aces);
        g.Seats()->SetNotPlayingFlags();
        clsEngRummy& eng = *g.Eng;
        eng.m_sngDelaySecs = 0;
        eng.m_flgPlayoutGame = true;
        eng.m_flgDemoMode = true;
        eng.m_flgFirstGame = false;
        g.Seats()->SetStyle(SOUTH, 0);
        g.Seats()->SetPosition(NORTH, std::string(m_case.character) == "coach" ? "" : m_case.character);
        SeedRandom(m_case.seed);
        HeadlessHost& host = *game.host;
        host.decide = [this](std::string_view what, int seat) -> std::optional<int> {
            if (seat == NORTH) Decide(what);
            return std::nullopt;
        };
        host.afterMove = [this](std::string_view what, int seat) { Moved(what, seat); };
        for (int n = 0; n < m_case.games && mismatches.size() < 5; ++n) {
            NewGame();
            eng.m_flgNewGame = false;
        }
    }

private:
    struct Pending {
        bool asked = false;
        BotView view;
        BotMove move;
        std::string request;
    };

    void Mismatch(const std::string& what, const Pending& p) {
        mismatches.push_back(std::string(m_case.character) + " seed " + std::to_string(m_case.seed) + ": " + what +
                             "\n  request: " + p.request);
    }

    bool Ask(Pending& p) {
        p.request = WriteJson(BotRequestJson(p.view));
        const std::string reply = m_bot.Ask(p.request);
        std::string error;
        const std::optional<BotMove> move = ReadBotReply(reply, p.view.phase, error);
        if (!move) {
            Mismatch("the reply \"" + reply + "\" is no move: " + error, p);
            return false;
        }
        p.move = *move;
        p.asked = true;
        return true;
    }

    void Decide(std::string_view what) {
        const clsEngRummy& eng = *Game().Eng;
        if (what == "pickup" && !m_draw.asked) {
            m_draw = {};
            m_draw.view = SeatViewOfGame(NORTH, eng.IsUpcardOffer() ? BotPhase::Upcard : BotPhase::Draw);
            Ask(m_draw);
        } else if (what == "discard" && !m_discard.asked) {
            m_discard = {};
            m_discard.view = SeatViewOfGame(NORTH, BotPhase::Discard);
            Ask(m_discard);
        }
    }

    void Moved(std::string_view what, int seat) {
        GameObjects& g = Game();
        if (seat == NORTH && (what == "pickup" || what == "draw" || what == "pass")) {
            if (m_draw.asked) {
                ++compared[BotPhaseName(m_draw.view.phase)];
                if (m_draw.move.takePile != (what == "pickup"))
                    Mismatch(std::string("the game's ") + std::string(what) + ", the program's " + (m_draw.move.takePile ? "take" : "no take"),
                             m_draw);
            }
            m_draw = {};
        } else if (what == "Discard" || what == "Knock") {
            // A computer seat knocks with an ordinary discard once it has gone out.
            const bool knock = what == "Knock" || g.Scorecard->m_flgPlayerHasGoneOut;
            if (seat != NORTH) {
                // Nobody lays off against gin, nor from a seat out of the game.
                if (knock && g.Hand->GetDeadwoodPoints(seat) > 0 && !g.Seats()->IsNotPlaying(NORTH)) AskLayoffs(seat);
                return;
            }
            if (m_discard.asked) {
                ++compared["discard"];
                const int thrown = g.Stock->GetDiscard(g.Stock->GetDiscardCount());
                if (m_discard.move.discard != thrown || m_discard.move.knock != knock ||
                    m_discard.move.gin != (knock && g.Hand->GetDeadwoodPoints(NORTH) == 0))
                    Mismatch("the game threw " + CardToText(thrown) + (knock ? " knocking" : "") + ", the program " +
                                 CardToText(m_discard.move.discard) + (m_discard.move.knock ? " knocking" : "") +
                                 (m_discard.move.gin ? " gin" : ""),
                             m_discard);
            }
            m_discard = {};
            if (knock) CompareMelds();
        } else if (what == "endhand" && m_layoffs.asked) {
            std::string laid = g.Board->GetLayoffs(NORTH);
            if (laid == "0") laid.clear();
            // With more defenders the table changes between rounds; the view then holds
            // only while nobody else lays off.
            bool alone = true;
            for (int s = 0; s < 4; ++s)
                if (s != NORTH && s != m_knocker && !g.Board->GetLayoffs(s).empty() && g.Board->GetLayoffs(s) != "0") alone = false;
            if (alone) {
                ++compared["layoff"];
                if (laid != m_laid) Mismatch("the game laid off \"" + laid + "\", the program \"" + m_laid + "\"", m_layoffs);
            }
            m_layoffs = {};
        }
    }

    void CompareMelds() {
        Pending p;
        p.view = SeatViewOfGame(NORTH, BotPhase::Melds);
        if (!Ask(p)) return;
        ++compared["melds"];
        std::string melds;
        for (const auto& m : p.move.melds) melds += (melds.empty() ? "" : ";") + Joined(m);
        const clsHand& hand = *Game().Hand;
        if (melds != hand.GetMeldString(NORTH) || p.move.deadwood != hand.GetDeadwoodPoints(NORTH))
            Mismatch("the game melds " + hand.GetMeldString(NORTH) + ", the program " + melds, p);
    }

    // The layoffs the program makes one at a time, the table and the hand changed by each.
    void AskLayoffs(int knocker) {
        m_knocker = knocker;
        m_laid.clear();
        m_layoffs = {};
        BotView view = SeatViewOfGame(NORTH, BotPhase::Layoff, knocker);
        for (int guard = 0; guard < 17; ++guard) {
            Pending p;
            p.view = view;
            if (!Ask(p)) return;
            if (guard == 0) m_layoffs = p;
            if (p.move.layoff == NO_CARD) break;
            m_laid += (m_laid.empty() ? "" : ",") + CardToText(p.move.layoff);
            view.hand.erase(std::find(view.hand.begin(), view.hand.end(), p.move.layoff));
            for (auto& m : view.melds)
                if (m == p.move.onto) {
                    m = p.move.extended;
                    break;
                }
        }
    }

    Case m_case;
    BotProcess& m_bot;
    Pending m_draw, m_discard, m_layoffs;
    std::string m_laid;
    int m_knocker = -2;
};

TEST(BotFairPlay, EverySeatMoveFromTheViewAloneIsTheCharactersMoveInTheGame) {
    // Each character (and the coach) under the rules that change play: the aces,
    // the variant (Oklahoma's knock limit comes from the upcard), four players.
    const std::vector<Case> cases = {
        {"Pella", 2, 10, "N", "Stand", 11, 3}, {"Rook", 2, 10, "Y", "Stand", 12, 3},
        {"Nadia", 2, 10, "B", "Oak", 13, 3},   {"Orla", 2, 10, "N", "Simp", 14, 3},
        {"Tad", 2, 10, "N", "Oak", 15, 3},     {"Lumi", 2, 10, "B", "Stand", 16, 3},
        {"Pip", 4, 7, "N", "Stand", 17, 2},    {"Gusto", 2, 10, "Y", "Oak", 18, 3},
        {"coach", 4, 10, "N", "Stand", 19, 2},
    };
    // BOT_FAIR_PLAY_GAMES plays that many games a case instead (the soak run).
    const char* games = std::getenv("BOT_FAIR_PLAY_GAMES");
    TempDir tmp;
    std::map<std::string, int> compared;
    for (Case c : cases) {
        SCOPED_TRACE(c.character);
        if (games) c.games = std::max(1, std::atoi(games));
        BotProcess bot(c.character, tmp.path());
        ASSERT_TRUE(bot.Running());
        FairPlay play(c, bot);
        play.Play();
        for (const std::string& m : play.mismatches) ADD_FAILURE() << m;
        for (const auto& [phase, n] : play.compared) compared[phase] += n;
        EXPECT_EQ(bot.Finish(), 0);
    }
    // Every phase of the protocol was put to the test.
    for (const char* phase : {"upcard", "draw", "discard", "melds", "layoff"}) EXPECT_GT(compared[phase], 0) << phase;
}

}  // namespace

TEST(BotProcess, EveryBadLineGetsAnErrorNamingItsFieldAndTheNextLineIsAnswered) {
    const std::string good =
        R"({"id": "g", "seat": "North", "phase": "draw", "hand": ["AS","2S","3S","5H","6H","9C","TC","JD","QD","KD"],)"
        R"( "pile": ["9D","4C"], "stock": 30, "turn": 3, "knock_limit": 10})";
    struct Case {
        std::string line, reply;   // the whole reply, or the start of an error's
    };
    const std::vector<Case> cases = {
        {good, R"({"id": "g", "phase": "draw", "draw": "stock", "reason": "since the 4C will not help you make a meld"})"},
        {"{\"seat\": \"North\"", R"({"error": "not JSON: )"},
        {"[]", R"({"error": "a request is a JSON object", "field": ""})"},
        {R"({"id": "p", "seat": "North", "phase": "bid"})", R"({"id": "p", "error": "phase should be)"},
        {R"({"seat": "North", "phase": "draw", "hand": ["AS","AS","3S","5H","6H","9C","TC","JD","QD","KD"], "pile": ["9D"], "stock": 30, "knock_limit": 10})",
         R"x({"error": "the AS is seen twice (in hand)", "field": "hand"})x"},
        {R"({"seat": "North", "phase": "draw", "hand": ["AS","2S","3S","5H","6H","9C","TC","JD","QD","KD","KC","KH"], "pile": ["9D"], "stock": 28, "knock_limit": 10})",
         R"({"error": "the hand holds 12 cards; in the draw phase of a 10-card deal it holds 10", "field": "hand"})"},
        {R"({"seat": "North", "phase": "draw", "hand": ["AS","2S","3S","5H","6H","9C","TC","JD","QD","KD"], "pile": ["9D","KD"], "stock": 30, "knock_limit": 10})",
         R"x({"error": "the KD is seen twice (in pile)", "field": "pile"})x"},
        {std::string(kBotMaxLine + 1, ' '), R"({"error": "the line is longer than 65536 bytes", "field": ""})"},
        {"{\"x\": \"" + std::string(200000, 'x') + "\"}", R"({"error": "the line is longer than 65536 bytes", "field": ""})"},
        // Unknown fields are passed over.
        {With(good, "comment", "\"anything\""), R"({"id": "g", "phase": "draw", "draw": "stock")"},
        {good, R"({"id": "g", "phase": "draw", "draw": "stock", "reason": "since the 4C will not help you make a meld"})"},
    };
    TempDir tmp;
    BotProcess bot("Lumi", tmp.path());
    ASSERT_TRUE(bot.Running());
    for (const Case& c : cases) {
        const std::string reply = bot.Ask(c.line);
        EXPECT_EQ(reply.substr(0, c.reply.size()), c.reply) << c.line.substr(0, 200);
    }
    // The end of the input ends the program, and well.
    EXPECT_EQ(bot.Finish(), 0);
}

TEST(BotProcess, AnUnknownCharacterIsRefused) {
    TempDir tmp;
    BotProcess bot("Nobody", tmp.path());
    EXPECT_EQ(bot.Finish(), 2);
}

// The difficulty level: which characters sit where, the coach and the handicap;
// the window caption that names it.
#include "table/clsTable.h"

#include "ai/clsAIShared.h"
#include "ai/clsBot.h"
#include "core/clsEngRummy.h"
#include "core/commands.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "options/clsOpts.h"
#include "rules/clsScorecard.h"
#include "session/clsNetwork.h"
#include "table/clsPlayer.h"

#include <cmath>
#include <vector>

namespace {
// Character indices for West, North and East at one level, and the coach style that setDifficulty
// copies to m_iHelpStyle and to the shared AI.
struct LevelSeats {
    int west, north, east, coach;
};
// Characters by level; Novice's North is replaced by 1 when two play.
constexpr LevelSeats kLevels[5] = {{2, 0, 1, 4}, {0, 2, 4, 4}, {3, 4, 2, 4}, {6, 7, 5, 7}, {7, 6, 5, 6}};
// The player-config option value under which both HandicapFor and calcDifficulty negate the
// handicap factor.
constexpr int kConfig4vs = 3;

}  // namespace

// Returns a fifth of the game-end score, rounded, and gives it only at the two extreme levels:
// level 0 returns its negative, level 4 returns it as it is, and levels 1 to 3 return 0. For
// example, with a 500-point game and an ordinary config, f is 0.2 and h is 100, so level 0 gives
// -100 and level 4 gives 100. Under kConfig4vs both signs flip. A game-end score of 0 always
// yields 0.
int clsTable::HandicapFor(int level, int gameEnd, int playerConfig) {
    const double f = playerConfig == kConfig4vs ? -0.2 : 0.2;
    const long h = std::lround(gameEnd * f);
    return level == 0 ? static_cast<int>(-h) : level == 4 ? static_cast<int>(h) : 0;
}

// Tells the confirmation text what applying a level will do now. A just-started game restarts its
// score, a hand in play outside the tutorial is replayed, and otherwise nothing happens at once.
clsTable::LevelChangeEffect clsTable::DifficultyEffect() const {
    // The same tests setDifficulty and AfterSeatsChanged act on.
    if (JustStarted()) return LevelChangeEffect::ScoreRestarts;
    if (!IsInTutorial() && IsHandInPlay()) return LevelChangeEffect::HandReplayed;
    return LevelChangeEffect::Nothing;
}

// Builds the question from a sentence for the level, the absolute handicap and a closing sentence
// about score and hand. Only levels 0 and 4 mention the handicap, and a level outside 0 to 4 adds
// no level sentence.
std::string clsTable::DifficultyQuestion(int level, const std::string& names, int handicap, bool twoPlayers,
                                         LevelChangeEffect effect) {
    const std::string h = std::to_string(std::abs(handicap));
    std::string q = "Change to " + names;
    switch (level) {
        case 0:
            q += " for the easiest level of difficulty?  Others will be handicapped " + h +
                 " points to make it a little easier! Proceed to the Beginner level?";
            break;
        case 1: q += " for an easy (Novice) level of difficulty?"; break;
        case 2: q += " for an average (Apprentice) level of difficulty?"; break;
        case 3:
            q += " for a challenging level of difficulty?  Players will use advanced strategies that may confuse a "
                 "recreational player. Proceed to the Challenger level?";
            break;
        case 4:
            q += " for the hardest difficulty? Players will use advanced strategies that may confuse a recreational "
                 "player. Handicapped by " + h + " for extra challenge! ";
            break;
        default: break;
    }
    // With one opponent the plural words become singular, so "Players will use" reads "Player will
    // use".
    if (twoPlayers) {
        ReplaceAll(q, "opponents", "opponent");
        ReplaceAll(q, "Players", "Player");
        ReplaceAll(q, "players", "player");
    }
    // The handicap only ever takes effect when the score starts again.
    const char* later = handicap != 0 ? "  The handicap counts from the next game." : "";
    std::string effectText;
    switch (effect) {
        case LevelChangeEffect::ScoreRestarts:
            effectText = "  The game's score starts again and this hand is replayed from its deal.";
            break;
        case LevelChangeEffect::HandReplayed:
            effectText = std::string("  This hand is replayed from its deal; the game's score stays as it is.") + later;
            break;
        case LevelChangeEffect::Nothing: effectText = later; break;
    }
    // Trailing spaces, such as the one ending level 4's sentence, are dropped because each effect
    // text brings its own two leading spaces.
    if (!effectText.empty()) {
        while (!q.empty() && q.back() == ' ') q.pop_back();
        q += effectText;
    }
    return q;
}

// Applies a level from -1 to 4 and returns false when a needed object is missing, the level is out
// of range or the person declines. Level -1 seats three distinct random characters, skips the
// prompt, keeps the coach style and sets a zero handicap. Old names are captured first so the
// prompt can be rewritten after the seats change.
bool clsTable::setDifficulty(int level, bool flgPrompt) {
    if (!NeedAll("clsTable::setDifficulty", &GameObjects::Eng, &GameObjects::Bot, &GameObjects::AIShared, &GameObjects::Player,
                 &GameObjects::Scorecard))
        return false;
    if (level < -1 || level > 4) return false;
    clsBot& bot = *Game().Bot;
    clsPlayer& player = *Game().Player;
    clsScorecard& pad = *Game().Scorecard;
    std::string oldNames[4];
    for (int s = WEST; s <= EAST; ++s) oldNames[s] = player.GetName(s);
    if (!clsBot::CurrentSkin().empty() || m_flgCustomized) bot.ResetPersonalities(false, -2);
    else bot.ResetPersonalities(true, -2);

    const bool twoPlayers = player.GetNumPlaying() == 2;
    int west, north, east;
    if (level < 0) {
        west = RandomInt(0, 7, 0);
        do north = RandomInt(0, 7, 0);
        while (north == west);
        do east = RandomInt(0, 7, 0);
        while (east == west || east == north);
    } else {
        west = kLevels[level].west;
        north = level == 1 && twoPlayers ? 1 : kLevels[level].north;
        east = kLevels[level].east;
        // In a four-player team game level 0 trades West's and North's entries, so North, the
        // partner seat in calcDifficulty's team scoring, gets the character listed for West.
        if (level == 0 && player.GetNumPlaying() == 4 && pad.m_flgIsTeams) std::swap(west, north);
    }
    const int handicap = level < 0 ? 0 : HandicapFor(level, pad.GetGameEndScore(), pad.GetPlayerConfigOption());
    if (flgPrompt && level >= 0) {
        std::vector<std::string> names;
        for (auto [seat, c] : {std::pair{WEST, west}, std::pair{NORTH, north}, std::pair{EAST, east}})
            if (!player.IsNotPlaying(seat)) names.push_back(bot.GetSkinnedName(c));
        std::string list;
        // Joins the names as "A", "A and B" or "A, B, and C". With three names, i=1 gets ", " and
        // i=2 gets ", and ", while with two names i=1 gets " and ".
        for (size_t i = 0; i < names.size(); ++i) {
            if (i > 0) list += i + 1 < names.size() ? ", " : names.size() == 2 ? " and " : ", and ";
            list += names[i];
        }
        // DifficultyEffect is read before any seat changes, so it reflects the game as it stands
        // now.
        if (!ConfirmYesNo(DifficultyQuestion(level, list, handicap, twoPlayers, DifficultyEffect()),
                          "Confirm difficulty level change"))
            return false;
    }
    // Only the preset levels reset each chosen character and set the coach; a random draw leaves
    // the coach style alone.
    if (level >= 0) {
        for (int c : {west, north, east}) bot.ResetPersonalities(false, c);
        m_iHelpStyle = kLevels[level].coach;
        Game().AIShared->m_iHelpStyle = m_iHelpStyle;
    }
    // This is set before setAIPlayers so that the calcDifficulty run inside AfterSeatsChanged
    // already counts the new handicap.
    pad.SetHandicapPoints(handicap);
    // setAIPlayers takes its arguments in the order West, East, North.
    setAIPlayers(west, east, north);

    // The prompt may name a character who has just left the table.
    const std::string prompt = CurrentPrompt();
    // Only the first seat whose old name appears in the prompt is rewritten; a seat with an empty
    // old name is skipped.
    for (int s = WEST; s <= EAST; ++s) {
        if (oldNames[s].empty() || prompt.find(oldNames[s]) == std::string::npos) continue;
        std::string renamed = prompt;
        ReplaceAll(renamed, oldNames[s], player.GetName(s));
        ShowPrompt(renamed);
        break;
    }
    if (JustStarted()) pad.ResetScore();
    if (Game().Network && Game().Network->IsSolo()) calcDifficulty();
    // No redraw happens while the engine is still in start-up.
    if (!Game().Eng->IsState(gamestate::kStartup)) RefreshTable();
    return true;
}

// Seats three distinct random characters without changing the handicap or coach style; each later
// draw repeats until it differs from the earlier picks.
void clsTable::SeatRandomPlayers() {
    if (!Need(&GameObjects::Bot, "clsTable::SeatRandomPlayers")) return;
    Game().Bot->ResetPersonalities(true, -2);
    const int west = RandomInt(0, 7, 0);
    int north, east;
    do north = RandomInt(0, 7, 0);
    while (north == west);
    do east = RandomInt(0, 7, 0);
    while (east == west || east == north);
    setAIPlayers(west, east, north);
}

// A seat whose style is -4 only records the name in m_strEarlierRobot. Otherwise the name is
// placed, and the style is set only when FindPerson finds it; it gets -2 when no Bot exists. Seats
// outside West to East are ignored.
void clsTable::SetAIPlayer(int seat, const std::string& name) {
    if (!Need(&GameObjects::Player, "clsTable::SetAIPlayer") || seat < WEST || seat > EAST) return;
    clsPlayer& player = *Game().Player;
    if (player.GetStyle(seat) == -4) {
        m_strEarlierRobot[static_cast<size_t>(seat)] = name;
    } else {
        player.SetPosition(seat, name);
        const int slot = Game().Bot ? Game().Bot->FindPerson(name) : -2;
        if (slot >= 0) player.SetStyle(seat, slot);
    }
    AfterSeatsChanged();
}

// The character index gives the skinned name and also becomes the seat's style.
void clsTable::setAIPlayers(int west, int east, int north) {
    if (!NeedAll("clsTable::setAIPlayers", &GameObjects::Player, &GameObjects::Bot)) return;
    clsPlayer& player = *Game().Player;
    for (auto [seat, c] : {std::pair{WEST, west}, std::pair{NORTH, north}, std::pair{EAST, east}}) {
        const std::string name = Game().Bot->GetSkinnedName(c);
        if (player.GetStyle(seat) == -4) {
            m_strEarlierRobot[static_cast<size_t>(seat)] = name;
        } else {
            player.SetPosition(seat, name);
            player.SetStyle(seat, c);
        }
    }
    AfterSeatsChanged();
}

void clsTable::setAIPlayers(const std::string& west, const std::string& east, const std::string& north) {
    if (!NeedAll("clsTable::setAIPlayers", &GameObjects::Player, &GameObjects::Bot)) return;
    clsPlayer& player = *Game().Player;
    clsBot& bot = *Game().Bot;
    for (auto [seat, name] : {std::pair{WEST, &west}, std::pair{NORTH, &north}, std::pair{EAST, &east}}) {
        // A name that is blank after Trim leaves its seat unchanged.
        if (Trim(*name).empty()) continue;
        if (player.GetStyle(seat) == -4) {
            m_strEarlierRobot[static_cast<size_t>(seat)] = *name;
            continue;
        }
        player.SetPosition(seat, *name);
        if (const int slot = bot.FindPerson(*name); slot >= 0) player.SetStyle(seat, slot);
    }
    AfterSeatsChanged();
}

// Every seat change ends here. It recomputes the level unless starting up, marks a live hand for
// rebid outside the tutorial, restarts a just-started game's score, redraws, and saves
// personalities except in the start-up state.
void clsTable::AfterSeatsChanged() {
    if (!Need(&GameObjects::Eng, "clsTable seats changed")) return;
    const std::string& state = Game().Eng->m_strGameState;
    const bool starting = gamestate::IsStartingUp(state);
    if (!starting) calcDifficulty();
    if (!IsInTutorial() && IsHandInPlay()) Game().Eng->m_flgRebidHand = true;
    if (JustStarted() && Game().Scorecard) Game().Scorecard->ResetScore();
    RefreshTable();
    if (state != gamestate::kStartup && Game().Bot) Game().Bot->SavePersonalities();
}

// Estimates the level from the occupants: start at 2.25, adjust per seat for skill and aggression,
// add the handicap, map to 0 to 4, then update the caption. For example, with no teams, three
// opponents of skill 2 and aggression other than 2 give 2.25 + 3 x 0.5 = 3.75, which is level 4.
int clsTable::calcDifficulty() {
    // The menus and the caption ask for the level at any time, start-up included: the set level answers then.
    if (!HasGame() || !Game().Player || !Game().Scorecard || !Game().AIShared || !Game().Bot) return m_iDifficultyLevel;
    if (Game().Network && !Game().Network->IsSolo()) return m_iDifficultyLevel;
    const clsPlayer& player = *Game().Player;
    const clsScorecard& pad = *Game().Scorecard;
    const clsAIShared& shared = *Game().AIShared;
    const bool teams = pad.m_flgIsTeams;
    const int playing = player.GetNumPlaying();
    double d = 2.25;
    for (int s = WEST; s <= EAST; ++s) {
        // With two playing, the West pass reads North's seat instead.
        const int seat = playing == 2 && s == WEST ? NORTH : s;
        const bool opponent = s == WEST || s == EAST || !teams;
        // An absent seat gets skill -2, which matches no skill rule and blocks the aggression
        // rule. North counts as absent when four play without teams.
        const bool absent = player.IsNotPlaying(seat) || (seat == NORTH && playing == 4 && !teams);
        int slot = player.GetStyle(seat);
        // A -4 style is resolved through the name kept in m_strEarlierRobot; any other negative
        // style uses the seat's shared personality.
        if (slot == -4) slot = Game().Bot->FindPerson(m_strEarlierRobot[static_cast<size_t>(seat)]);
        else if (slot < 0) slot = shared.GetPers(seat);
        const int S = absent ? -2 : shared.GetSkill(slot);
        const int A = shared.GetAggress(slot);
        // For a partner the skill rules run the other way: a skilled partner lowers the estimate
        // and a weak one raises it.
        if (S == 2 && opponent) d += teams ? 0.75 : 0.5;
        if (S == 0 && opponent) d -= 0.5;
        if (S == 2 && !opponent) d -= 0.5;
        if (S == 0 && !opponent) d += 0.75;
        if (A == 2 && S != -2 && opponent) d -= 0.25;
    }
    // A game-end score of 0 counts as 500 here.
    const int end = pad.GetGameEndScore() == 0 ? 500 : pad.GetGameEndScore();
    const double f = pad.GetPlayerConfigOption() == kConfig4vs ? -0.2 : 0.2;
    // handicap / (f x end), kept in whole fifths so that quarters add up exactly.
    d += pad.GetHandicapPoints() * 5.0 / (f < 0 ? -end : end);
    int level;
    // Values from 2.5 to below 3.5 become 3, and 3.5 and up become 4. Lower values are floored, so
    // 1.75 gives 1, and negatives clamp to 0.
    if (d >= 2.5 && d <= 3.25) level = 3;
    else if (d >= 3.5) level = 4;
    else level = std::max(0, static_cast<int>(std::floor(d)));
    m_iDifficultyLevel = level;
    UpdateCaption();
    return level;
}

namespace {
// The preset the rules in force are: a built-in or saved one they match, or the
// name a custom variation was left with; a preset whose rules were changed since
// is no longer named.
std::string CaptionPresetName() {
    clsOpts* opts = Game().Opts.get();
    if (!opts) return " Custom]";
    std::string preset = opts->GetCurPresetName();
    if (preset.empty() && opts->GetPresetOpts(opts->m_strCachedPresetName).empty()) preset = opts->m_strCachedPresetName;
    return preset.empty() ? std::string(" Custom]") : preset + "]";
}
}  // namespace

// Builds the title and version, or a shutting-down notice, then in brackets either "Tutorial"
// during a lesson or the level word, "playing" and the preset name. With no table the level word
// is that of level 2.
std::string ComputeCaption() {
    std::string c;
    const clsEngRummy* eng = Game().Eng.get();
    if (eng && eng->m_flgShuttingDown) c = std::string("Shutting down ") + "Gin";
    else c = std::string(kTitle) + " v" + VersionNumber();
    c += " [";
    if (eng && eng->m_iTutorialStep > 0) return c + "Tutorial]";
    int level = Game().Table ? Game().Table->m_iDifficultyLevel : 2;
    c += clsTable::DifficultyWord(level) + "playing ";
    c += CaptionPresetName();
    return c;
}

void UpdateCaption() {
    std::string c = ComputeCaption();
    // The automatic test is marked on the caption until it ends; a new level or
    // preset meanwhile keeps the mark.
    constexpr const char* kAutoplayMark = " - Autoplay test";
    // The mark is taken from the live host caption, so it stays only while that caption still
    // carries it.
    if (Host().Caption().find(kAutoplayMark) != std::string::npos) c += kAutoplayMark;
    if (Host().Caption() != c) Host().SetCaption(c);
}

void RefreshCaption() {
    // Nothing happens during a playout game; otherwise the level is recomputed before the caption
    // is rebuilt.
    if (!HasGame() || !Game().Eng || Game().Eng->m_flgPlayoutGame) return;
    if (Game().Table) Game().Table->calcDifficulty();
    UpdateCaption();
}

/*
 * Decides when a computer character reacts after a turn and shows the reaction, as a spoken taunt
 * file or as a text balloon under its face. TauntAfterTurn picks the seat, CalcHappyAndTaunt rolls
 * against the taunt frequency and sets the mood, and ShowTaunt tries TauntSoundFile before
 * GetTauntText. Both lookups try the seat's own name first, then a substitute: the coach's name
 * for South or a custom face, or the built-in character's name. m_iPosTaunting marks the speaking
 * seat while the table is redrawn.
 */
#include "sound/taunts.h"

#include "addons/search_path.h"
#include "ai/clsAIShared.h"
#include "ai/clsBot.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/seats.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/text_util.h"
#include "core/waits.h"
#include "rules/clsScorecard.h"
#include "sound/sound_form.h"
#include "sound/sound_players.h"
#include "table/clsPlayer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCustomFace = 8;

double Frequency() {
    SoundForm* form = HasGame() ? GetSoundForm() : nullptr;
    // No sound form gives frequency 0, which turns every taunt off.
    return form ? form->TauntFrequency() : 0.0;
}

// The built-in character a seat's player is (its personality slot's name), or "".
std::string BuiltInName(int seat) {
    if (!HasGame() || !Game().Player || !Game().Bot) return {};
    const int index = Game().Bot->FindPerson(Game().Player->GetName(seat));
    return index >= 0 ? clsBot::GetOriginalName(index) : std::string();
}

std::string CoachName() {
    if (!HasGame() || !Game().AIShared) return {};
    return Game().AIShared->GetName(Game().AIShared->m_iHelpStyle);
}

bool IsCustomFace(int seat) {
    // A seat whose name matches no known personality counts as a custom face.
    return HasGame() && Game().Bot && Game().Player && Game().Bot->FindPerson(Game().Player->GetName(seat)) < 0;
}

std::string TauntSoundFile(const std::string& name, int seat, int number, int personality) {
    std::string file = FindGameFile("Taunts\\" + name + std::to_string(number) + ".wav");
    if (!file.empty()) return file;
    std::string other;
    // South's custom face borrows the coach's voice, and other custom faces use the personality
    // passed in when it is 0 or more.
    if (seat == 0 && IsCustomFace(seat)) other = CoachName();
    else if (IsCustomFace(seat) && personality >= 0 && Game().AIShared) other = Game().AIShared->GetName(personality);
    else {
        other = BuiltInName(seat);
        // A character renamed by the skin has no voice of its own.
        if (Game().Bot && !other.empty()) {
            const int index = Game().Bot->FindPerson(name);
            if (index >= 0 && Game().Bot->GetSkinnedName(index) != other) other.clear();
        }
    }
    if (other.empty()) return {};
    return FindGameFile("Taunts\\" + other + std::to_string(number) + ".wav");
}

}  // namespace

std::string BreakTauntText(const std::string& text) {
    // For example, a 40-character text whose last blank at or before index 25 sits at 20 becomes
    // the first 20 characters, CRLF, then the rest after the blank; with no such blank the text
    // stays whole.
    if (text.size() <= 25) return text;
    const size_t blank = text.rfind(' ', 25);
    if (blank == std::string::npos) return text;
    return text.substr(0, blank) + "\r\n" + text.substr(blank + 1);
}

std::string GetTauntText(int seat, int number, const std::string& nameIn) {
    if (!HasGame() || !Game().Player) return {};
    // NOBODY is read as South.
    if (seat == NOBODY) seat = 0;
    std::string name = nameIn;
    if (name.empty()) name = Game().Player->GetName(seat);
    if (Frequency() <= 0.0 || name.empty()) return {};
    // Knock, gin and pass have fixed words and need no taunt file.
    if (number == 13) return "Pass...";
    if (number == 12) return "Gin!";
    if (number == 11) return "Knock!";
    std::string file;
    std::string builtIn = BuiltInName(seat);
    // South, a seat still under its built-in name, or play with no skin applied reads the sound
    // form's taunt file; a renamed character under a skin reads Taunts.txt.
    if (seat == 0 || name == builtIn || AppliedSkinFolder().empty()) {
        SoundForm* form = GetSoundForm();
        file = FindGameFile("Taunts\\" + (form ? form->TauntTextFileName() : std::string("Taunts.txt")));
    } else {
        file = FindGameFile("Taunts\\Taunts.txt");
    }
    if (file.empty()) return {};
    std::string text = ReadKeyValue(file, name + std::to_string(number));
    if (text.empty()) {
        // A missing "<name><number>" entry falls back to the coach's entry for South or a custom
        // face, and otherwise to the built-in name's.
        const std::string other = (seat == 0 || IsCustomFace(seat)) ? CoachName() : builtIn;
        if (!other.empty()) text = ReadKeyValue(file, other + std::to_string(number));
    }
    // The miss goes into the message log; the balloon simply stays away.
    if (text.empty()) AddChatLine("Cannot find the specified taunt.");
    return text;
}

int clsSeatState::CalcHappyAndTaunt(int seat) {
    // The happy flags are cleared on every call, even when no taunt follows.
    m_aflgHappy.fill(false);
    if (seat < 0 || seat > 3) return NOBODY;
    const double frequency = Frequency();
    if (frequency <= 0.0) return NOBODY;
    const clsScorecard* score = HasGame() ? Game().Scorecard.get() : nullptr;
    // A hand winner reacts with 3 (won), anyone else with 2 (lost).
    const int taunt = score && score->GetHandWinner(seat) ? 3 : 2;
    RefreshTable();
    double threshold = frequency;
    // An undercut or gin adds 0.1: frequency 0.3 becomes 0.4, so a draw of 0.35 now taunts. The
    // draw is capped at 0.999999, so a threshold of 1 or more always passes.
    if (score && (score->GetPlayerUndercut() || score->GetPlayerWentGin())) threshold += 0.1;
    const double r = std::min(static_cast<double>(RandomValue(0)), 0.999999);
    if (r > threshold) return NOBODY;
    SetHappy(seat, taunt == 3);
    // South's mood is set, but South never taunts itself.
    return seat == 0 ? NOBODY : taunt;
}

void clsPlayer::ShowTaunt(int number, int seat, int personality) {
    if (!HasGame() || seat < 0 || seat > 3) return;
    IHost& host = Host();
    const clsEngRummy* eng = Game().Eng.get();
    // A hidden window shows no taunts, and neither does a computer playout of the
    // whole game, which hears no sounds and passes its pauses by.
    if (host.IsMainWindowMinimized() || !host.IsMainWindowVisible() ||
        (eng && (eng->m_flgReplayToRound || eng->m_flgPlayout || eng->m_flgPlayoutGame)))
        return;
    m_iPosTaunting = seat;
    RefreshTable();
    const std::string sound = TauntSoundFile(GetName(seat), seat, number, personality);
    // A spoken taunt holds the game until it ends and shows no balloon.
    if (!sound.empty()) {
        PlayWaveFileSync(sound);
    } else if (std::string text = GetTauntText(seat, number, GetName(seat)); !text.empty() && seat != GetMyPos()) {
        // What a character says is kept in the message log as well as shown.
        std::string said = text;
        ReplaceAll(said, "\r\n", " ");
        AddChatLine("(" + GetName(seat) + ") " + said);
        text = BreakTauntText(text);
        int width = 0, height = 0;
        host.MeasureTauntBalloon(text, width, height);
        // The balloon is centred under the face and pulled back inside the table; the right edge
        // is fixed first, so a balloon wider than the table ends at 0.
        int left = GetFaceX(seat) + GetFrameWidth() / 2 - width / 2;
        const int top = GetFaceY(seat) + GetFrameHeight();
        const int tableWidth = host.TableWidth();
        if (left + width > tableWidth) left = tableWidth - width;
        if (left < 0) left = 0;
        host.ShowTauntBalloon(text, left, top, seat);
        const double pace = eng ? static_cast<double>(eng->m_sngDelaySecs) : 1.0;
        // About 0.05 s per character, scaled by the game's delay, with at least one second: 60
        // characters at pace 1 give round(3.1) = 3 s.
        const double seconds = std::max(1.0, std::round(0.1 + pace * static_cast<double>(text.size()) * 0.05));
        Delay(-1, seconds);
        // If the wait ends the game, the balloon is not cleared.
        if (!HasGame()) return;
        host.ShowTauntBalloon("", 0, 0, seat);
    }
    m_iPosTaunting = NOBODY;
    RefreshTable();
}

void TauntAfterTurn() {
    if (!HasGame() || !Game().Player || !Game().Eng || Game().Eng->IsPlayingOut()) return;
    clsPlayer& player = *Game().Player;
    int seat = 0;
    if (player.IsNotPlaying(0)) {
        seat = NOBODY;
        // When South sits out, up to 64 random draws look for a playing seat; if all miss, nobody
        // taunts.
        for (int tries = 0; tries < 64 && seat == NOBODY; ++tries) {
            const int s = std::clamp(static_cast<int>(RandomValue(0) * 4.0f), 0, 3);
            if (!player.IsNotPlaying(s)) seat = s;
        }
        if (seat == NOBODY) return;
    }
    const int taunt = player.CalcHappyAndTaunt(seat);
    if (taunt != NOBODY) player.ShowTaunt(taunt, seat, NOBODY);
}

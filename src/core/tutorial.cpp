#include "core/tutorial.h"

#include "addons/search_path.h"
#include "ai/clsAIShared.h"
#include "core/cards.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/games.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "core/waits.h"
#include "options/clsOpts.h"
#include "options/game_file.h"
#include "rules/clsHand.h"
#include "session/clsChat.h"
#include "session/clsNetwork.h"
#include "stats/profile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

clsEngRummy* Eng() { return HasGame() ? Game().Eng.get() : nullptr; }

bool Solo() { return !Game().Network || Game().Network->IsSolo(); }

// Where a missing lesson file should have been, for the message that says so.
std::string ExpectedPath(const char* name) { return GameFileWritable(name).string(); }

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lesson stopped, or the person asked for another game, while a page waited.
bool LessonAbandoned(const clsEngRummy& eng) { return eng.m_flgNewGame || eng.m_iTutorialStep <= 0; }

// The person's options and skin from before the lesson, which plays with its own
// and must hand the person's back when it ends.
struct OptionsBeforeLesson {
    bool held = false;
    std::string options;
    std::string skin;
};

OptionsBeforeLesson& KeptOptions() {
    static OptionsBeforeLesson kept;
    return kept;
}

void KeepPersonsOptions() {
    OptionsBeforeLesson& kept = KeptOptions();
    kept = {};
    if (!Game().Opts) return;
    kept.held = true;
    kept.options = Game().Opts->GetOptsString("", false);
    kept.skin = GetSetting("Skin", "Current", "<none>");
}

void GiveBackPersonsOptions() {
    OptionsBeforeLesson& kept = KeptOptions();
    if (!kept.held) return;
    kept.held = false;
    SaveSetting("Skin", "Current", kept.skin);
    if (Game().Opts) Game().Opts->SetOptsString(kept.options);
}

bool WaitOnPage() {
    if (!Eng()) return false;
    Eng()->m_Input.m_flgNotSelected = true;
    WaitForHuman();
    return Eng() && !LessonAbandoned(*Eng());
}

}  // namespace

std::string LessonPageText(std::string_view text, int page) {
    std::string last;
    int read = 0;
    size_t start = 0;
    while (start < text.size() && read < page + 1) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        last.assign(line);
        ++read;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return last;
}

void ToggleTutorial() {
    const clsEngRummy* eng = Eng();
    if (!eng) return;
    if (eng->m_iTutorialStep > 0) StopTutorial();
    else StartTutorial();
}

void StartTutorial() {
    clsEngRummy* eng = Eng();
    if (!eng) return;
    if (FindGameFile(kLessonHandFile).empty() || FindGameFile(kLessonFile).empty()) {
        ShowMessage("Sorry, the tutorial files are missing.  Please reinstall the game to restore them.");
        return;
    }
    if (!eng->IsStartingUp()) {
        // The game under way is kept in the autosave, to be taken up again after the lesson.
        const std::string name = AutoSaveNameFor(GetMyOfflineName());
        const fs::path file = GameFileFind(name);
        std::error_code ec;
        const bool readOnly = !file.empty() && fs::exists(file, ec) &&
                              (fs::status(file, ec).permissions() & fs::perms::owner_write) == fs::perms::none;
        if (!readOnly) {
            if (HasGame() && Game().Seats()) Game().Seats()->m_strAutoSaveFn = name;
            SaveGameFile(name);
        }
    }
    if (eng->m_iTutorialStep <= 0) KeepPersonsOptions();
    eng->m_iTutorialStep = 1;
    if (Game().AIShared) Game().AIShared->ResetPersonalities();
    eng->SetTurnSeat(SOUTH);
    if (clsChat* chat = GameChat()) {
        chat->CloseEntry();
        chat->m_flgIsVisible = true;
    }
    LayOutTable();
    if (Solo()) eng->m_flgNewGame = true;
}

void StopTutorial() {
    clsEngRummy* eng = Eng();
    if (!eng) return;
    eng->m_iTutorialStep = 0;
    GiveBackPersonsOptions();
    // The lesson's hand was to be dealt as its file has it; stopped before that
    // happened, the request must not make the next game take the lesson's place.
    eng->m_flgSuperRebid = false;
    eng->m_flgRebidHand = false;
    eng->m_flgFirstGame = true;
    eng->m_flgNewGame = true;
    if (clsChat* chat = GameChat()) {
        chat->m_flgIsVisible = false;
        chat->Reinitialize();
    }
    LayOutTable();
}

void ShowLessonPage(int page) {
    const std::string path = FindGameFile(kLessonFile);
    if (path.empty()) {
        ShowMessage("The " + ExpectedPath(kLessonFile) + " file is missing!");
        return;
    }
    const std::string text = LessonPageText(ReadWhole(path), page);
    clsChat* chat = GameChat();
    if (!chat) return;
    if (!chat->IsAtEnd()) chat->ScrollToEnd();
    if (page != 1) chat->AddChat(" ");
    chat->AddChat(text);
    RefreshTable();
}

void AdvanceTutorial() {
    clsEngRummy* eng = Eng();
    if (!eng || eng->m_iTutorialStep <= 0) return;
    ++eng->m_iTutorialStep;
    ShowLessonPage(eng->m_iTutorialStep);
}

bool TutorialIntro() {
    clsEngRummy* eng = Eng();
    if (!eng || eng->m_iTutorialStep != 1) return true;
    eng->SetTurnSeat(SOUTH);
    if (clsChat* chat = GameChat()) chat->Clear();
    Host().ShowMainWindow(true);
    if (Game().Hand) Game().Hand->SortHands();
    LayOutTable();
    ShowLessonPage(1);
    // Nothing of a replay or a playout may answer the pages for the person.
    eng->m_flgReplayHand = false;
    eng->m_flgReplayToRound = false;
    eng->m_flgPlayout = false;
    eng->m_flgPlayoutGame = false;
    if (!WaitOnPage()) return false;
    for (int page = 2; page <= 6; ++page) {
        eng->m_iTutorialStep = page;
        ShowLessonPage(page);
        if (!WaitOnPage()) return false;
    }
    eng->m_Input.m_flgNotSelected = true;
    return true;
}

void LoadTutorialHand() {
    clsEngRummy* eng = Eng();
    if (!eng || eng->m_iTutorialStep <= 0) return;
    // The lesson plays with the default rules and views, whatever the person had.
    if (Game().Opts) Game().Opts->ResetOptions("");
    const std::string path = FindGameFile(kLessonHandFile);
    if (Solo() && !path.empty()) {
        const std::string name = GetMyOfflineName();
        // A hand the reader refused is dealt afresh, and the pages still come.
        if (LoadGameFile(path, false, false) && !eng->m_flgRedealHand && !eng->m_flgNewGame) {
            eng->m_flgSuperRebid = true;
            eng->m_flgRebidHand = true;
        }
        if (GetMyOfflineName() != name) SetMyOfflineName(name);
    }
    eng->m_flgFirstGame = false;
}

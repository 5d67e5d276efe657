#pragma once
// The host without a window: scripted answers, a scripted person, no drawing and
// no pacing (time is virtual and moves only when the game waits). Used by the
// tests, the benchmarks and autoplay.

#include "core/host.h"
#include "addons/net_socket.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "sound/recording_audio.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A program folder of a command-line run's own (autoplay, --bot, --replay) in the
// temporary folder: nothing of the player's is read or touched, and the folder is
// deleted when the run ends, however it ends.
class ThrowawayFolder {
public:
    explicit ThrowawayFolder(const std::string& purpose);
    ~ThrowawayFolder();
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class HeadlessHost : public IHost {
public:
    // home: the program folder; data: the read-only game data (may be empty);
    // settingsFile: empty for a store that lives in memory only.
    HeadlessHost(std::filesystem::path home, std::filesystem::path data, std::filesystem::path settingsFile = {});

    // Script. The person acts in each round of a wait; without a script the wait
    // ends as if the person had chosen.
    std::function<void()> human;
    std::deque<bool> yesNoAnswers;       // default: yes
    std::function<std::optional<int>(std::string_view, int)> decide;
    std::function<void(std::string_view, int)> afterMove;
    std::deque<std::string> inputAnswers;
    // Acts on each option dialog shown (top level and nested); without it, or
    // when it leaves the dialog open, the dialog is cancelled.
    std::function<void(clsOptsDlg&)> optsDialog;
    std::vector<std::string> optsDialogTitles;   // every dialog shown, by title
    // Acts on the profile window; without it, or when it leaves the window open,
    // the window is cancelled.
    std::function<void(ProfileForm&)> profileDialog;
    int profileDialogs = 0;
    // Act on the character windows; a window left open is cancelled.
    std::function<void(PersonsForm&)> personsDialog;
    // The picture chooser's hook; without one the chooser answers pictureAnswer.
    std::function<void(SelectForm&)> selectDialog;
    std::function<void(DetailsForm&)> detailsDialog;
    std::function<void(EditPersForm&)> editPersDialog;
    std::function<void(PlayerSelectionForm&)> playerSelectionDialog;
    // The categories the opponents window was asked for with, in turn.
    std::vector<std::string> opponentsRequests;
    // The titles of the face choosers asked for, in turn.
    std::vector<std::string> faceFileTitles;
    // Answers of the picture-file chooser, in turn (none: cancelled).
    std::deque<std::string> pictureFileAnswers;
    int facesChanged = 0;
    std::vector<std::string> helpTopics;
    int closeRequests = 0;
    bool anotherInstance = false;
    int screenWidth = 1280, screenHeight = 1024;
    // False for a run whose program folder is thrown away afterwards.
    bool startupLog = true;
    bool reasons = true;

    // What happened, for the tests to read. Autoplay and soak runs play thousands of
    // games on one host, so each list keeps its latest entries only: between
    // kKeptRecords and twice that many, the first ones of a short test all kept.
    static constexpr size_t kKeptRecords = 2000;
    template <class T, class V>
    static void Record(std::vector<T>& list, V&& value) {
        if (list.size() >= 2 * kKeptRecords) list.erase(list.begin(), list.begin() + kKeptRecords);
        list.emplace_back(std::forward<V>(value));
    }
    std::vector<std::string> messages;
    std::vector<std::string> prompts;
    std::vector<std::string> statusTexts;
    std::vector<int> sounds;
    std::vector<std::string> soundFiles;
    std::vector<std::string> highlightedStatus;
    // The prompt and title of every one-line input asked for.
    std::vector<std::pair<std::string, std::string>> inputs;
    std::vector<std::vector<std::string>> winnerWindows;
    int scoreWindows = 0;
    int humanWaits = 0;
    int refreshes = 0;
    int activations = 0;
    std::string handedGameFile;   // the saved game the last activation handed over
    bool windowVisible = false;
    bool splashShown = false;
    int startMenus = 0;
    int pictureAnswer = -1;
    std::vector<PictureChoice> offeredPictures;
    bool minimized = false;
    std::string caption;
    std::vector<std::string> started;

    std::vector<std::pair<std::string, std::string>> textWindows;
    void ShowTextWindow(std::string_view caption, std::string_view text) override { textWindows.emplace_back(caption, text); }
    struct News {
        std::string caption, text, bannerFile, bannerPage;
    };
    std::vector<News> news;
    void ShowNews(std::string_view caption, std::string_view text, const std::string& bannerFile, const std::string& bannerPage) override {
        news.push_back({std::string(caption), std::string(text), bannerFile, bannerPage});
    }
    // Acts on each download window shown (pause, cancel...); without it the fetch just runs.
    std::function<void(DownloadDialog&)> downloadDialog;
    int downloadDialogs = 0;
    bool RunDownloadDialog(DownloadDialog& dialog) override {
        ++downloadDialogs;
        if (!downloadDialog) return false;
        downloadDialog(dialog);
        return true;
    }
    // Makes the connections a download asks for (none: no network).
    std::function<std::unique_ptr<INetSocket>()> sockets;
    std::unique_ptr<INetSocket> NewSocket() override { return sockets ? sockets() : nullptr; }

    // Runs at every pump and wait, where a window would deliver clicks.
    std::function<void()> events;

    void PumpEvents() override {
        if (events) events();
    }
    void WaitMs(int ms) override {
        m_tick += static_cast<uint32_t>(ms > 0 ? ms : 0);
        if (events) events();
    }
    uint32_t TickCount() override { return m_tick; }
    void HumanWaitSlice() override;

    bool IsMainWindowMinimized() override { return minimized; }
    bool IsMainWindowVisible() override { return windowVisible; }
    void ShowMainWindow(bool show) override { windowVisible = show; }
    std::string Caption() override { return caption; }
    void SetCaption(std::string_view c) override { caption = std::string(c); }
    void SetMenusEnabled(bool) override {}
    void SetBusyCursor(bool) override {}
    void RefreshTable() override { ++refreshes; }
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }
    void PlaceMainWindow(int l, int t, int w, int h, bool max) override;
    void GetMainWindowPlacement(int& l, int& t, int& w, int& h, bool& max) override;

    bool ShowSplash(const std::string& pictureFile) override { splashShown = !pictureFile.empty(); return splashShown; }
    void HideSplash() override { splashShown = false; }
    bool IsSplashShown() override { return splashShown; }
    // Runs when the start menu would show: the person's choice on it.
    std::function<void()> startMenu;
    void ShowStartMenu() override {
        ++startMenus;
        if (startMenu) startMenu();
    }
    int ChoosePicture(const std::string&, const std::vector<PictureChoice>& choices) override {
        offeredPictures = choices;
        return pictureAnswer;
    }
    void RunSelectDialog(SelectForm& form) override;

    void ShowMessage(std::string_view text, std::string_view) override { Record(messages, text); }
    bool ConfirmYesNo(std::string_view text, std::string_view) override;
    std::string InputText(std::string_view prompt, std::string_view title, std::string_view proposed,
                          int maxLength) override;
    void ShowPrompt(std::string_view text) override { Record(prompts, text); }
    std::string saveWarning;
    int saveWarnings = 0;   // how often a note was put up
    void SetSaveWarning(std::string_view text) override {
        saveWarnings += !text.empty() && saveWarning.empty();
        saveWarning = std::string(text);
    }
    void SetStatusText(std::string_view text, bool flgContrast) override {
        Record(statusTexts, text);
        if (flgContrast) Record(highlightedStatus, text);
    }

    // Runs when a modal window would show ("score", "winner").
    std::function<void(std::string_view)> windowShown;
    void ShowScoreWindow() override {
        ++scoreWindows;
        if (windowShown) windowShown("score");
    }
    void ShowWinnerWindow(const std::vector<std::string>& lines) override {
        Record(winnerWindows, lines);
        if (windowShown) windowShown("winner");
    }
    void CloseOpenDialogs() override {}
    // The information windows opened ("statistics", "history", "gameinfo", "last", "passed"),
    // each also reported to windowShown.
    std::vector<std::string> infoWindows;
    void ShowInfoWindow(std::string_view what) {
        Record(infoWindows, std::string(what));
        if (windowShown) windowShown(what);
    }
    void ShowStatistics() override { ShowInfoWindow("statistics"); }
    void ShowPlayHistory() override { ShowInfoWindow("history"); }
    void ShowGameInfo() override { ShowInfoWindow("gameinfo"); }
    void ShowLastPlay() override { ShowInfoWindow("last"); }
    void ShowPassedCards() override { ShowInfoWindow("passed"); }
    void RunOptsDialog(clsOptsDlg& dlg, bool nested) override;
    void RunProfileDialog(ProfileForm& form) override;
    std::string ChoosePictureFile() override {
        if (pictureFileAnswers.empty()) return {};
        std::string a = pictureFileAnswers.front();
        pictureFileAnswers.pop_front();
        return a;
    }
    std::string ChooseFaceFile(std::string_view title) override {
        faceFileTitles.emplace_back(title);
        return ChoosePictureFile();
    }
    // The opener cancels a form its hook left open.
    void ChooseOpponents(int, std::string_view category) override { opponentsRequests.emplace_back(category); }
    void RunPersonsDialog(PersonsForm& form) override {
        if (personsDialog) personsDialog(form);
    }
    void RunDetailsDialog(DetailsForm& form) override {
        if (detailsDialog) detailsDialog(form);
    }
    void RunEditPersDialog(EditPersForm& form) override {
        if (editPersDialog) editPersDialog(form);
    }
    void RunPlayerSelectionDialog(PlayerSelectionForm& form) override {
        if (playerSelectionDialog) playerSelectionDialog(form);
    }
    // Acts on the add-on manager once it is open on its tab; a manager left open is closed.
    std::function<void(PluginManager&)> pluginManagerDialog;
    std::vector<PluginTab> pluginManagerTabs;   // the tabs it was opened on, in turn
    void ShowPluginManager(PluginTab tab) override;
    void RunPluginManager(PluginManager& manager) override;
    void FacesChanged() override { ++facesChanged; }
    void ShowHelp(std::string_view topic) override { Record(helpTopics, std::string(topic)); }
    void RequestClose() override { ++closeRequests; }
    // The windows and window changes a command asked for, by name ("sound",
    // "scoreHistory", "tables", "defaultSize", "pictures").
    std::vector<std::string> windowsOpened;
    void ShowSoundOptions() override { Record(windowsOpened, "sound"); }
    void ShowScoreHistory() override { Record(windowsOpened, "scoreHistory"); }
    void ChooseTableBackground() override { Record(windowsOpened, "tables"); }
    void RestoreDefaultWindowSize() override { Record(windowsOpened, "defaultSize"); }
    bool LoadPictures() override {
        Record(windowsOpened, "pictures");
        return true;
    }

    // File dialogs answer from this list (empty: cancelled); the rest is recorded.
    std::deque<std::string> fileAnswers;
    std::vector<std::string> fileDialogs;   // "open:<folder>" or "save:<folder>"
    std::vector<std::string> printed;
    std::string clipboard;
    std::vector<std::string> openedDocuments;
    std::string desktop;
    std::string ChooseGameFile(bool save, const std::string& folder) override {
        fileDialogs.push_back(std::string(save ? "save:" : "open:") + folder);
        if (fileAnswers.empty()) return {};
        std::string a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
    // What printing answers; every file asked for is recorded in printed.
    PrintOutcome printOutcome = PrintOutcome::Printed;
    PrintOutcome PrintTextFile(const std::string& path) override {
        printed.push_back(path);
        return printOutcome;
    }
    // Every PDF asked for, as "text file > PDF file"; written unless pdfWrites is false.
    std::vector<std::string> pdfs;
    bool pdfWrites = true;
    bool SaveTextAsPdf(const std::string& textPath, const std::string& pdfPath) override {
        pdfs.push_back(textPath + " > " + pdfPath);
        return pdfWrites;
    }
    void SetClipboardText(std::string_view text) override { clipboard = std::string(text); }
    std::string ClipboardText() override { return clipboard; }
    std::vector<std::string> openedAddresses;
    void OpenAddress(const std::string& address) override { openedAddresses.push_back(address); }
    std::string ChooseOpenFile(const std::string& title, const std::string&, const std::string& folder) override {
        fileDialogs.push_back("open:" + folder + "|" + title);
        if (fileAnswers.empty()) return {};
        std::string a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
    std::string ChooseSaveFile(const std::string& title, const std::string&, const std::string& folder,
                               const std::string& proposed) override {
        fileDialogs.push_back("save:" + folder + "|" + proposed + "|" + title);
        if (fileAnswers.empty()) return {};
        std::string a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
    void OpenDocument(const std::string& path) override { openedDocuments.push_back(path); }
    std::string DesktopFolder() override { return desktop; }

    void PlaySound(int slot) override { Record(sounds, slot); }
    void PlaySoundFile(std::string_view file) override { Record(soundFiles, file); }
    // The speakers: a recording on the host's own clock unless a test plugs in others.
    IAudio& Audio() override { return audio ? *audio : m_recording; }
    RecordingAudio& Recording() { return m_recording; }
    IAudio* audio = nullptr;
    // Answers the jukebox's request list; -1 (none) by default.
    std::function<int(const std::vector<std::string>&, int)> chooseFromList;
    int ChooseFromList(std::string_view, std::string_view, const std::vector<std::string>& items, int selected) override {
        return chooseFromList ? chooseFromList(items, selected) : -1;
    }
    // The volume window: counted, and acted in by a test when it likes.
    int volumeWindows = 0;
    std::function<void()> adjustVolumes;
    void ShowVolumes() override {
        ++volumeWindows;
        if (adjustVolumes) adjustVolumes();
    }
    // Taunt balloons shown (seat and text), for the tests to read.
    std::vector<std::pair<int, std::string>> tauntBalloons;
    void ShowTauntBalloon(std::string_view text, int, int, int seat) override {
        if (!text.empty()) Record(tauntBalloons, std::pair<int, std::string>(seat, std::string(text)));
    }

    bool IsAnotherInstanceRunning() override { return anotherInstance; }
    std::string lockProblem;
    std::string InstanceLockProblem() override { return lockProblem; }
    bool ActivatePreviousInstance(const std::string& gameFile) override {
        ++activations;
        handedGameFile = gameFile;
        return anotherInstance;
    }
    void StartDetached(const std::string& program, const std::vector<std::string>&) override { started.push_back(program); }

    std::optional<int> ScriptedDecision(std::string_view what, int seat) override {
        return decide ? decide(what, seat) : std::nullopt;
    }
    void AfterMove(std::string_view what, int seat) override {
        if (afterMove) afterMove(what, seat);
    }

    SettingsStore& Settings() override { return m_settings; }
    const ProgramFolder& Folder() override { return m_folder; }
    bool KeepsStartupLog() override { return startupLog; }
    bool ReadsReasons() override { return reasons; }

private:
    ProgramFolder m_folder;
    SettingsStore m_settings;
    uint32_t m_tick = 1000;
    RecordingAudio m_recording{[this] { return m_tick; }};
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_maximized = true;
};

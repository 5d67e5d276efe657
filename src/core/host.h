#pragma once
// The one narrow way the game logic reaches the person, the screen, the speakers
// and the per-user store. The Qt program and the headless host (tests,
// benchmarks, autoplay) implement it; nothing else in the logic touches them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SettingsStore;
class IAudio;
class INetSocket;
class DownloadDialog;

// One picture offered by a chooser.
struct PictureChoice {
    std::string file;         // "\\Decks\\Blue.gif" style name under the program folder
    std::string label;        // file name without its extension
    bool shadowed = false;    // a free picture, drawn with a dark shadow
};
class ProgramFolder;
class clsOptsDlg;
class ProfileForm;
class PersonsForm;
class DetailsForm;
class EditPersForm;
class PlayerSelectionForm;
class PluginManager;
class SelectForm;

// How sending a text file to the printer ended.
enum class PrintOutcome {
    Printed,     // the pages went to the printer
    Cancelled,   // the person closed the print dialog without printing
    NoPrinter,   // there is no printer to print on
    Failed,      // the file could not be read or the printer refused the job
};

class IHost {
public:
    virtual ~IHost() = default;

    // Cooperative waiting. PumpEvents lets pending events run; WaitMs blocks up to
    // ms milliseconds while events keep flowing (the headless host does not pause).
    virtual void PumpEvents() = 0;
    virtual void WaitMs(int ms) = 0;
    virtual uint32_t TickCount() = 0;
    // Called once per round of the wait for the person's choice.
    virtual void HumanWaitSlice() {}

    // The main window.
    virtual bool IsMainWindowMinimized() = 0;
    virtual bool IsMainWindowVisible() = 0;
    virtual void ShowMainWindow(bool show) = 0;
    virtual void BringMainWindowToFront() {}
    virtual std::string Caption() = 0;
    virtual void SetCaption(std::string_view caption) = 0;
    virtual void SetMenusEnabled(bool enabled) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    virtual void RefreshTable() = 0;
    // Loads and scales the table's pictures (the headless host has none); false
    // when the core pictures could not be found.
    virtual bool LoadPictures() { return true; }
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    // Places the main window from the stored size; maximised wins when asked for.
    virtual void PlaceMainWindow(int left, int top, int width, int height, bool maximized) = 0;
    virtual void GetMainWindowPlacement(int& left, int& top, int& width, int& height, bool& maximized) = 0;

    // The start-up picture; false when there is nothing to show.
    virtual bool ShowSplash(const std::string& pictureFile) = 0;
    virtual void HideSplash() = 0;
    virtual bool IsSplashShown() = 0;
    // The start menu (its buttons may ask for the tutorial or a new game).
    virtual void ShowStartMenu() = 0;

    // A grid of pictures to choose from; the index chosen, or -1 for none.
    virtual int ChoosePicture(const std::string& title, const std::vector<PictureChoice>& choices) = 0;
    // The picture chooser over its form, until the form is done (see addons/picture_chooser.h).
    virtual void RunSelectDialog(SelectForm& form) {}

    // Messages and questions.
    virtual void ShowMessage(std::string_view text, std::string_view title) = 0;
    virtual bool ConfirmYesNo(std::string_view text, std::string_view title) = 0;
    // One line of text under a caption; empty when cancelled. maxLength 0 is no limit.
    virtual std::string InputText(std::string_view prompt, std::string_view title, std::string_view proposed,
                                  int maxLength) = 0;
    virtual void ShowPrompt(std::string_view text) = 0;
    // flgContrast lights the strip up until the pace delay has passed.
    virtual void SetStatusText(std::string_view text, bool flgContrast) = 0;
    // A note that stays until it is taken away (an empty text): the game is not being
    // saved. Status texts come and go without touching it.
    virtual void SetSaveWarning(std::string_view text) { (void)text; }

    // Modal windows owned by other parts of the program; each returns when closed.
    virtual void ShowScoreWindow() = 0;
    virtual void ShowWinnerWindow(const std::vector<std::string>& lines) = 0;
    virtual void CloseOpenDialogs() = 0;

    // Saved games: a file picked in an open (save = false) or save dialog showing
    // the folder, filter "*.TXT"; empty when the person cancels.
    virtual std::string ChooseGameFile(bool save, const std::string& folder) { return {}; }
    // Sends a text file to the printer (through the system's print dialog) and says
    // how that ended; the caller tells the person.
    virtual PrintOutcome PrintTextFile(const std::string& path) { return PrintOutcome::NoPrinter; }
    // Writes a text file as a PDF document at pdfPath, laid out as it would print;
    // false when it could not be written.
    virtual bool SaveTextAsPdf(const std::string& textPath, const std::string& pdfPath) { return false; }
    virtual void SetClipboardText(std::string_view text) {}
    virtual std::string ClipboardText() { return {}; }
    // A web or mail address in the person's browser or mail program; the caller
    // has checked that it is one.
    virtual void OpenAddress(const std::string& address) {}
    // The save dialog for a file other than a game: "" when cancelled.
    virtual std::string ChooseSaveFile(const std::string& title, const std::string& filter, const std::string& folder,
                                       const std::string& proposed) { return {}; }
    // The open dialog for a file other than a game: "" when cancelled.
    virtual std::string ChooseOpenFile(const std::string& title, const std::string& filter, const std::string& folder) {
        return {};
    }
    // Opens a document in the person's viewer, when the desktop has a way to.
    virtual void OpenDocument(const std::string& path) {}
    // The person's desktop folder, empty when there is none.
    virtual std::string DesktopFolder() { return {}; }
    // The download window over the table, modal: it starts the fetch once shown
    // and closes itself when the fetch has ended. False where the host has no
    // window for it; the caller then runs the fetch itself.
    virtual bool RunDownloadDialog(DownloadDialog& dialog) { return false; }
    // The online news, shown without holding the game up: caption, text, the
    // banner picture's file (may be empty) and the page a click on it opens.
    virtual void ShowNews(std::string_view caption, std::string_view text, const std::string& bannerFile,
                          const std::string& bannerPage) {}
    // A long text to read (the terms of service), modal.
    virtual void ShowTextWindow(std::string_view caption, std::string_view text) {}
    // A new network connection, not yet connected; null where the host has no network.
    virtual std::unique_ptr<INetSocket> NewSocket();

    // A sound file named relative to the program folder, played without waiting for its end.
    virtual void PlaySoundFile(std::string_view file) {}
    // Sound. The speakers (sound/audio.h); PlaySound tells the host which slot a
    // game event asked for, whatever is then heard.
    virtual IAudio& Audio() = 0;
    virtual void PlaySound(int slot) {}
    // A list to choose one entry from (the jukebox's requests); the index chosen, or -1.
    virtual int ChooseFromList(std::string_view title, std::string_view text, const std::vector<std::string>& items,
                               int selected) {
        return -1;
    }
    // "&Sound options...": the sound dialog, modal; returns when it closes.
    // The option dialog over the table: shows the dialog's rows and hands the
    // person's clicks and keys to it until its state says done or no longer shown.
    // nested: the window is up already and shows a nested dialog's rows.
    virtual void RunOptsDialog(clsOptsDlg& dlg, bool nested) {}
    // The profile window ("What's your name?") over the table: hands the person's
    // typing, clicks and keys to the form until it says done.
    virtual void RunProfileDialog(ProfileForm& form) {}
    // A picture file of the person's own (a full path); empty when none was chosen.
    virtual std::string ChoosePictureFile() { return {}; }
    // A face picture for a character (a full path): the title says which face is
    // asked for. Empty when none was chosen.
    virtual std::string ChooseFaceFile(std::string_view title) { return ChoosePictureFile(); }
    // The character windows over the table: the opponents, a character's details,
    // the character editor and the replacement for one seat. Each hands the
    // person's clicks and keys to its form until the form says done.
    virtual void RunPersonsDialog(PersonsForm& form) {}
    virtual void RunDetailsDialog(DetailsForm& form) {}
    virtual void RunEditPersDialog(EditPersForm& form) {}
    virtual void RunPlayerSelectionDialog(PlayerSelectionForm& form) {}
    // A portrait changed on disk or in a seat: faces loaded earlier are stale.
    virtual void FacesChanged() {}
    // The game's help at a topic ("Contents", "Rules", a window's name...).
    virtual void ShowHelp(std::string_view topic) {}
    // The chooser of the table's felt.
    virtual void ChooseTableBackground() {}
    // The opponents window, for the parts of the program below the table (the
    // options menu, the add-on manager after installing characters): replaceSeat
    // 1..3 empties that seat, category names the characters to show first.
    virtual void ChooseOpponents(int replaceSeat, std::string_view category) {}
    // The add-on manager, modal, opened on one of its tabs; it is gone again
    // when this returns.
    enum class PluginTab { Plugins, Skins, Music };
    virtual void ShowPluginManager(PluginTab tab) {}
    // Shows the add-on manager's window over its state until the manager is closed.
    virtual void RunPluginManager(PluginManager& manager) {}
    // The main window back to its default size, centred, not maximised.
    virtual void RestoreDefaultWindowSize() {}
    // The person asked to end the program from a menu: the orderly close.
    virtual void RequestClose() {}
    virtual void ShowSoundOptions() {}
    // "Adjust &volumes...": the volume sliders of the sound effects and the music, modal.
    virtual void ShowVolumes() {}
    // "Show &score history...": the game's scores hand by hand, modal.
    virtual void ShowScoreHistory() {}
    // "Detailed Player Statistics", modal.
    virtual void ShowStatistics() {}
    // The play history of the hand, modal; the command's refusal and question come first.
    virtual void ShowPlayHistory() {}
    // "Current Game Variation Summary", shown without holding the game up.
    virtual void ShowGameInfo() {}
    // The last move ("Last Play"), shown without holding the game up.
    virtual void ShowLastPlay() {}
    // The cards each seat passed in the hand.
    virtual void ShowPassedCards() {}
    // The taunt balloon under a seat's face (left and top in table pixels); an empty text hides it.
    virtual void ShowTauntBalloon(std::string_view text, int left, int top, int seat) {}
    // The width and height the balloon takes for a text.
    virtual void MeasureTauntBalloon(std::string_view text, int& width, int& height) {
        width = 8 * static_cast<int>(text.size()) + 8;
        height = 20;
    }
    // The table's width in pixels.
    virtual int TableWidth() { return ScreenWidth(); }

    // Other copies of the program.
    virtual bool IsAnotherInstanceRunning() = 0;
    // Why this copy could not tell whether another one runs (its lock file cannot be
    // made: a read-only or full settings folder), naming the file; empty when it could.
    virtual std::string InstanceLockProblem() { return {}; }
    // gameFile: a saved game for the running copy to load (a full path), or empty.
    virtual bool ActivatePreviousInstance(const std::string& gameFile) = 0;
    // Starts another program (an upgrade installer, a document) without waiting.
    virtual void StartDetached(const std::string& program, const std::vector<std::string>& args) = 0;

    // Decisions scripted for a seat ("pickup", "discard", "mood"); none lets the
    // computer player decide. Tests script every seat this way.
    virtual std::optional<int> ScriptedDecision(std::string_view what, int seat) { return std::nullopt; }
    // Called after every move of a hand (a pass, draw, discard or knock), after each
    // hand is scored ("endhand") and when a game is decided ("gameover", with the
    // winning seat or team, while the seats out of the game are still marked).
    virtual void AfterMove(std::string_view what, int seat) {}

    // Per-user store and the program folder.
    virtual SettingsStore& Settings() = 0;
    virtual const ProgramFolder& Folder() = 0;
    // Whether the start-up log is written. It tells the next start of a crash; a
    // program folder thrown away after the run (autoplay's) has no next start.
    virtual bool KeepsStartupLog() { return true; }
    // Whether anyone reads why the computer chose a move (the coach's hint, a bot's
    // reply). Building some reasons costs a meld search; a run of computer-only
    // games shows none of them.
    virtual bool ReadsReasons() { return true; }
};

// Thrown by FinalShutdown to end the process from wherever it was called; only
// the program's entry point catches it. Nothing else may.
struct ProcessEnd {
    int exitCode = 0;
};

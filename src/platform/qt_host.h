#pragma once
// The windowed host: the main window, Qt's event loop as the cooperative pump,
// message boxes, the per-user store on disk and the single-instance guard.
#include "core/game_clock.h"
#include "core/host.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

#include <QString>
#include <functional>
#include <memory>

class frmView;
class frmStartup;
class SingleInstance;
class QEventLoop;
class frmOptsDlg;
class frmGameInfo;
class frmLast;
class frmPassed;
class QLabel;
class SdlAudio;

class QtHost : public IHost {
public:
    QtHost(std::filesystem::path home, std::filesystem::path data, std::filesystem::path configDir);
    ~QtHost() override;

    frmView& View() { return *m_view; }
    // The clock every wait, flight and paint of this host is timed on; the steady
    // clock unless a test hands over one of its own (which must outlive the host).
    void SetClock(GameClock& clock);
    GameClock& Clock() { return *m_clock; }

    void PumpEvents() override;
    void WaitMs(int ms) override;
    uint32_t TickCount() override;

    bool IsMainWindowMinimized() override;
    bool IsMainWindowVisible() override;
    void ShowMainWindow(bool show) override;
    void BringMainWindowToFront() override;
    std::string Caption() override;
    void SetCaption(std::string_view caption) override;
    void SetMenusEnabled(bool enabled) override;
    void SetBusyCursor(bool busy) override;
    void RefreshTable() override;
    bool LoadPictures() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    void PlaceMainWindow(int left, int top, int width, int height, bool maximized) override;
    void GetMainWindowPlacement(int& left, int& top, int& width, int& height, bool& maximized) override;

    bool ShowSplash(const std::string& pictureFile) override;
    void HideSplash() override;
    bool IsSplashShown() override;
    void ShowStartMenu() override;
    int ChoosePicture(const std::string& title, const std::vector<PictureChoice>& choices) override;
    void RunSelectDialog(SelectForm& form) override;

    void ShowMessage(std::string_view text, std::string_view title) override;
    bool ConfirmYesNo(std::string_view text, std::string_view title) override;
    std::string InputText(std::string_view prompt, std::string_view title, std::string_view proposed, int maxLength) override;
    void ShowPrompt(std::string_view text) override;
    void SetStatusText(std::string_view text, bool flgContrast) override;
    void SetSaveWarning(std::string_view text) override;

    void ShowScoreWindow() override;
    void AfterMove(std::string_view what, int seat) override;
    void ShowWinnerWindow(const std::vector<std::string>& lines) override;
    void CloseOpenDialogs() override;
    void RunOptsDialog(clsOptsDlg& dlg, bool nested) override;
    void ShowHelp(std::string_view topic) override;
    void RunProfileDialog(ProfileForm& form) override;
    std::string ChoosePictureFile() override;
    void FacesChanged() override;
    void RequestClose() override;
    void RestoreDefaultWindowSize() override;
    void ChooseTableBackground() override;
    void ShowPluginManager(PluginTab tab) override;
    void RunPluginManager(PluginManager& manager) override;
    void ChooseOpponents(int replaceSeat, std::string_view category) override;
    std::string ChooseFaceFile(std::string_view title) override;
    void RunPersonsDialog(PersonsForm& form) override;
    void RunDetailsDialog(DetailsForm& form) override;
    void RunEditPersDialog(EditPersForm& form) override;
    void RunPlayerSelectionDialog(PlayerSelectionForm& form) override;
    // Answer the face and picture choosers instead of the file dialog (tests); unset, the dialog shows.
    std::function<std::string(std::string_view title)> faceFileAnswer;
    std::function<std::string()> pictureFileAnswer;

    std::string ChooseGameFile(bool save, const std::string& folder) override;
    PrintOutcome PrintTextFile(const std::string& path) override;
    bool SaveTextAsPdf(const std::string& textPath, const std::string& pdfPath) override;
    void SetClipboardText(std::string_view text) override;
    std::string ClipboardText() override;
    void OpenAddress(const std::string& address) override;
    std::string ChooseOpenFile(const std::string& title, const std::string& filter, const std::string& folder) override;
    std::string ChooseSaveFile(const std::string& title, const std::string& filter, const std::string& folder,
                               const std::string& proposed) override;
    void OpenDocument(const std::string& path) override;
    std::string DesktopFolder() override;
    std::unique_ptr<INetSocket> NewSocket() override;
    void ShowTextWindow(std::string_view caption, std::string_view text) override;
    bool RunDownloadDialog(DownloadDialog& dialog) override;
    void ShowNews(std::string_view caption, std::string_view text, const std::string& bannerFile,
                  const std::string& bannerPage) override;

    void PlaySoundFile(std::string_view file) override;
    IAudio& Audio() override;
    void ShowSoundOptions() override;
    void ShowVolumes() override;
    void ShowScoreHistory() override;
    void ShowStatistics() override;
    void ShowPlayHistory() override;
    void ShowGameInfo() override;
    void ShowLastPlay() override;
    void ShowPassedCards() override;
    int ChooseFromList(std::string_view title, std::string_view text, const std::vector<std::string>& items,
                       int selected) override;
    void ShowTauntBalloon(std::string_view text, int left, int top, int seat) override;
    void MeasureTauntBalloon(std::string_view text, int& width, int& height) override;
    int TableWidth() override;

    bool IsAnotherInstanceRunning() override;
    std::string InstanceLockProblem() override;
    bool ActivatePreviousInstance(const std::string& gameFile) override;
    void StartDetached(const std::string& program, const std::vector<std::string>& args) override;

    SettingsStore& Settings() override { return m_settings; }
    const ProgramFolder& Folder() override { return m_folder; }

private:
    // Runs the orderly shutdown once the person has closed the window.
    void HandleCloseRequest();
    // Tells the person, once a session, that the settings could not be written.
    void ReportSettingsWriteFailure();
    // Keys of the saved-game and score commands on the main window.
    void AddGameFileShortcuts();

    GameClock* m_clock = &SteadyClock();
    ProgramFolder m_folder;
    SettingsStore m_settings;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<frmView> m_view;
    class frmDownload* m_news = nullptr;   // owned by the main window
    std::unique_ptr<frmStartup> m_splash;
    QEventLoop* m_waitLoop = nullptr;
    frmOptsDlg* m_optsWindow = nullptr;   // the option dialog on screen, if any
    // The windows shown beside the table while the game goes on; children of the main window.
    frmGameInfo* m_gameInfo = nullptr;
    frmLast* m_lastPlay = nullptr;
    frmPassed* m_passedCards = nullptr;
    std::unique_ptr<SdlAudio> m_audio;
    QLabel* m_tauntLabel = nullptr;   // a child of the main window
    // The sound keys of the main window (next and request jukebox selection, sound options).
    void AddSoundShortcuts();
    bool m_closing = false;
    bool m_settingsFailureTold = false;
    // A hand has just been scored: the score window that follows shows its result.
    bool m_handJustEnded = false;
};

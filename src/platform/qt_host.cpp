/*
 * Implements the game's host calls on Qt. One QtHost owns the program folder, the settings store,
 * the single-instance guard, the main table view, the splash and several windows kept for reuse.
 * The game's logic calls it to wait, show messages and dialogs, choose files, place the window and
 * play sound. The logic hands control to Qt only through PumpEvents, WaitMs and dialogs run by
 * RunDialog, and after each of these HandleCloseRequest checks for a pending close and starts
 * ShutDown once. A close first quits the innermost wait and rejects every open dialog, so those
 * loops unwind. SetClock must come before any timed wait.
 */
#include "platform/qt_host.h"

#include "platform/qt_socket.h"
#include "addons/download_dialog.h"
#include "addons/frmDownloadDialog.h"
#include "addons/frmDownload.h"
#include "addons/frmPlugin.h"
#include "addons/plugin_manager.h"

#include "options/clsOptsDlg.h"
#include "options/frmOptsDlg.h"
#include "table/frmHelp.h"
#include "table/table_background.h"
#include "platform/qt_dialog_run.h"

#include "addons/qt_pictures.h"
#include "core/clsDeck.h"
#include "core/games.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/startup.h"
#include "options/game_file.h"
#include "rules/frmScore.h"
#include "rules/frmScoreHistory.h"
#include "rules/frmWinner.h"
#include "rules/score_windows.h"
#include "platform/qt_single_instance.h"
#include "platform/sdl_audio.h"
#include "platform/qt_game_look.h"
#include "sound/frmSounds.h"
#include "sound/frmVolumes.h"
#include "stats/frmProfile.h"
#include "sound/sound_form.h"
#include "sound/sound_paths.h"
#include "sound/sound_players.h"
#include "platform/sysinfo.h"
#include "stats/frmStats.h"
#include "table/frmConfirm.h"
#include "table/frmGameInfo.h"
#include "table/frmHistory.h"
#include "table/frmLast.h"
#include "table/frmPassed.h"
#include "table/frmMainMenu.h"
#include "table/start_menu_actions.h"
#include "table/frmStartup.h"
#include "table/frmSelect.h"
#include "table/frmView.h"
#include "table/frmPersons.h"
#include "table/frmPlayerSelection.h"
#include "table/persons_form.h"
#include "ai/frmDetails.h"
#include "ai/frmEditPers.h"

#include <QApplication>
#include <algorithm>
#include <utility>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QShortcut>
#include <QStandardPaths>
#include <QUrl>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QThread>
#include <QTimer>

namespace {
// A string_view need not end in a null, so its size is passed explicitly; the text is taken as
// UTF-8.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}

// m_folder puts home and data in canonical form before anything uses them; a failure to create the
// home folder is not reported here.
QtHost::QtHost(std::filesystem::path home, std::filesystem::path data, std::filesystem::path configDir)
    : m_folder(home, data), m_settings(configDir / "settings.ini") {
    std::error_code ec;
    std::filesystem::create_directories(home, ec);
    m_instance = std::make_unique<SingleInstance>(QString::fromStdString(configDir.string()));
    // Applied before the view is built, so the table's widgets are made with the game look already
    // on the application.
    ApplyGameLook();
    m_view = std::make_unique<frmView>(m_folder);
    QObject::connect(m_instance.get(), &SingleInstance::activateRequested, m_view.get(), &frmView::BringToFront);
    // A saved game opened in a second copy is loaded here, as the menu's Load would.
    QObject::connect(m_instance.get(), &SingleInstance::openRequested, m_view.get(), [this](const QString& file) {
        m_view->BringToFront();
        // With no game loaded, only the window comes forward and the file is not opened.
        if (HasGame()) MenuOpenGameFile(file.toStdString());
    });
    // A close is handled in stages. Quitting the current wait lets the game's logic run on, and
    // rejecting the dialogs ends their local loops. HandleCloseRequest, called after each wait and
    // dialog, then starts ShutDown. Only the innermost WaitMs loop is quit; an outer one resumes
    // after it.
    QObject::connect(m_view.get(), &frmView::closeRequested, m_view.get(), [this] {
        if (m_waitLoop) m_waitLoop->quit();
        // A score or winner window open over the table would hold the close until the
        // person answered it; it goes at once, and the code after it shuts down. The
        // questions of the shutdown itself stay.
        if (!m_closing) CloseOpenDialogs();
    });
    AddGameFileShortcuts();
    AddSoundShortcuts();
    // Settings change in bursts (a finished game touches a dozen counters): write
    // once when the burst is over, at the next turn of the event loop. Whatever is
    // left is written when the store goes at exit.
    m_settings.SetAutoFlush(false);
    // The zero-delay timer takes the view as its context, so a flush still queued when the view is
    // gone is dropped.
    m_settings.SetFlushRequest([this] { QTimer::singleShot(0, m_view.get(), [this] { m_settings.Flush(); }); });
}

// Each shortcut does nothing while the menus are disabled or no game is loaded, the same rule the
// menus follow.
void QtHost::AddGameFileShortcuts() {
    // The keys only set up work for the game; it runs when the game next waits.
    auto add = [this](QKeySequence keys, std::function<void()> action) {
        // The shortcut is a child of the view and lives as long as the view does.
        auto* s = new QShortcut(keys, m_view.get());
        QObject::connect(s, &QShortcut::activated, m_view.get(), [this, action] {
            if (m_view->MenusEnabled() && HasGame()) action();
        });
    };
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [] { SaveGameFile(""); });
    add(QKeySequence(Qt::CTRL | Qt::Key_O), [] { MenuLoadGame(); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [] { MenuLoadGame(true); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), [] { PrintHands(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { ShowScoreHistory(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_W), [] { WriteBugReport(""); });
}

QtHost::~QtHost() = default;

// Called after every pump and wait, so a failed write is reported at the next point where the game
// waits, and never during shutdown.
void QtHost::ReportSettingsWriteFailure() {
    if (m_settingsFailureTold || m_closing || !m_settings.LastWriteFailed()) return;
    // Once a session: the store keeps every value in memory and tries again at the
    // next change and at close.
    m_settingsFailureTold = true;
    ShowMessage("Your settings and statistics could not be written to " + m_settings.File().string() +
                    ".  Is the disk full or the folder read-only?  The game keeps them and tries again when you close it.",
                kTitle);
}

// m_closing is set before ShutDown, so waits and dialogs inside ShutDown that call back here do
// not start it a second time.
void QtHost::HandleCloseRequest() {
    if (!m_view->IsCloseRequested() || m_closing) return;
    m_closing = true;
    ShutDown();
}

void QtHost::PumpEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Yields after each pass, so a caller that pumps over and over leaves the processor to other
    // threads.
    QThread::yieldCurrentThread();
    ReportSettingsWriteFailure();
    HandleCloseRequest();
}

void QtHost::WaitMs(int ms) {
    // Needs SetClock to have been called. A wait of zero or less, or one after a close request,
    // returns without waiting.
    if (ms > 0 && !m_view->IsCloseRequested() && m_clock->Skip(ms)) {
        // The clock has moved on by itself: what fell due in the meantime runs now.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else if (ms > 0 && !m_view->IsCloseRequested()) {
        // A local loop sleeps in the event queue; processEvents with a time limit would spin.
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(ms);
        // The enclosing wait's loop is saved and put back, so a close request always quits the
        // innermost wait that is running.
        QEventLoop* outer = m_waitLoop;
        m_waitLoop = &loop;
        loop.exec();
        m_waitLoop = outer;
    }
    ReportSettingsWriteFailure();
    HandleCloseRequest();
}

// Reads the clock given to SetClock, which must have been called first.
uint32_t QtHost::TickCount() { return m_clock->Ms(); }

void QtHost::SetClock(GameClock& clock) {
    m_clock = &clock;
    m_view->SetClock(clock);
}

bool QtHost::IsMainWindowMinimized() { return m_view->isMinimized(); }
bool QtHost::IsMainWindowVisible() { return m_view->isVisible(); }

void QtHost::ShowMainWindow(bool show) {
    if (show) m_view->show();
    else m_view->hide();
}

void QtHost::BringMainWindowToFront() { m_view->BringToFront(); }
std::string QtHost::Caption() { return m_view->windowTitle().toStdString(); }
void QtHost::SetCaption(std::string_view caption) { m_view->setWindowTitle(Q(caption)); }
void QtHost::SetMenusEnabled(bool enabled) { m_view->SetMenusEnabled(enabled); }

void QtHost::SetBusyCursor(bool busy) {
    if (busy) m_view->setCursor(Qt::WaitCursor);
    else m_view->unsetCursor();
}

void QtHost::RefreshTable() { m_view->RefreshTable(); }

int QtHost::ScreenWidth() {
    QScreen* s = QGuiApplication::primaryScreen();
    // With no primary screen, 1024 by 768 is assumed. The available area leaves out task bars and
    // docks.
    return s ? s->availableGeometry().width() : 1024;
}

int QtHost::ScreenHeight() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().height() : 768;
}

void QtHost::PlaceMainWindow(int left, int top, int width, int height, bool maximized) {
    if (width > 0 && height > 0) {
        // Onto the screen that shows most of the stored place (a screen since unplugged
        // leaves none), shrunk to it if need be and moved fully onto it.
        QRect wanted(left, top, width, height);
        QScreen* best = QGuiApplication::primaryScreen();
        // bestArea starts at -1 so a screen is chosen even when none overlaps the stored place;
        // the first listed screen then wins with an area of 0. With no screens listed, the primary
        // screen remains, which may be null.
        qint64 bestArea = -1;
        for (QScreen* s : QGuiApplication::screens()) {
            const QRect common = s->availableGeometry().intersected(wanted);
            const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
            if (area > bestArea) {
                bestArea = area;
                best = s;
            }
        }
        if (best) {
            const QRect room = best->availableGeometry();
            // The size is capped to the screen first, so the clamp ranges below are never
            // reversed. right()+1 is the screen's outer edge: on a 1920-wide area starting at 0, a
            // 1200-wide window may start at most at 720.
            wanted.setSize(wanted.size().boundedTo(room.size()));
            wanted.moveLeft(std::clamp(wanted.left(), room.left(), room.right() + 1 - wanted.width()));
            wanted.moveTop(std::clamp(wanted.top(), room.top(), room.bottom() + 1 - wanted.height()));
        }
        // Also under a maximised window: it is where the window goes back to.
        m_view->setGeometry(wanted);
    }
    // A width or height of zero or less means there is no stored place. The window then gets 1200
    // by 860, or the screen if smaller, as the size it goes back to, and is maximised.
    if (maximized || width <= 0 || height <= 0) {
        if (width <= 0 || height <= 0) m_view->resize(std::min(ScreenWidth(), 1200), std::min(ScreenHeight(), 860));
        m_view->setWindowState(m_view->windowState() | Qt::WindowMaximized);
    } else {
        m_view->setWindowState(m_view->windowState() & ~Qt::WindowMaximized);
    }
}

void QtHost::GetMainWindowPlacement(int& left, int& top, int& width, int& height, bool& maximized) {
    // normalGeometry is the un-maximised place, the same one PlaceMainWindow sets, so a stored
    // place survives a maximised session.
    QRect g = m_view->normalGeometry();
    left = g.left(), top = g.top(), width = g.width(), height = g.height();
    maximized = m_view->isMaximized();
}

bool QtHost::ShowSplash(const std::string& pictureFile) {
    if (pictureFile.empty()) return false;
    // The splash is made once and reused; a picture that fails to load leaves it hidden and
    // returns false, so the caller can go on without one.
    if (!m_splash) m_splash = std::make_unique<frmStartup>();
    if (!m_splash->Load(QString::fromStdString(pictureFile))) return false;
    m_splash->setWindowTitle(QString::fromUtf8(kTitle));
    m_splash->ShowCentered();
    return true;
}

void QtHost::HideSplash() {
    // Destroyed after hiding, so the next ShowSplash builds a fresh one.
    if (m_splash) m_splash->hide();
    m_splash.reset();
}

bool QtHost::IsSplashShown() { return m_splash && m_splash->isVisible(); }

void QtHost::ShowMessage(std::string_view text, std::string_view title) {
    // A hidden main window is not used as parent, so a message shown before the table appears
    // stands on its own.
    frmConfirm::Ask(m_view->isVisible() ? m_view.get() : nullptr, Q(text), 0, Q(title), &m_folder);
}

bool QtHost::ConfirmYesNo(std::string_view text, std::string_view title) {
    return frmConfirm::Ask(m_view->isVisible() ? m_view.get() : nullptr, Q(text), 4, Q(title), &m_folder) == frmConfirm::Yes;
}

std::string QtHost::InputText(std::string_view prompt, std::string_view title, std::string_view proposed, int maxLength) {
    return frmConfirm::Input(m_view->isVisible() ? m_view.get() : nullptr, Q(prompt), Q(title), Q(proposed), maxLength, &m_folder)
        .toStdString();
}

void QtHost::ShowPrompt(std::string_view text) { m_view->SetPrompt(Q(text)); }
void QtHost::SetStatusText(std::string_view text, bool flgContrast) { m_view->SetStatus(Q(text), flgContrast); }
void QtHost::SetSaveWarning(std::string_view text) { m_view->SetSaveWarning(Q(text)); }

// Only the latest move counts: any move after "endhand" clears the flag again.
void QtHost::AfterMove(std::string_view what, int) { m_handJustEnded = what == "endhand"; }

void QtHost::ShowScoreWindow() {
    OnScoreWindowShown();
    frmScore dlg(m_view.get());
    dlg.CentreOver(m_view.get());
    // Right after the hand: every hand lies open as its melds, and the window stands
    // in the band between them instead of over them.
    const bool result = std::exchange(m_handJustEnded, false);
    // std::exchange clears the flag, so only the first score window after a hand is placed in the
    // band; later ones stay centred over the table.
    if (result) {
        m_view->SetHandScoreShown(true);
        m_view->PlaceResultWindow(dlg);
    }
    RunDialog(dlg);
    // The hand score display is switched off again after the dialog, whichever way the dialog
    // ended.
    if (result) m_view->SetHandScoreShown(false);
    HandleCloseRequest();
}

void QtHost::ShowWinnerWindow(const std::vector<std::string>& lines) {
    frmWinner dlg(lines, m_view.get());
    dlg.CentreOver(m_view.get());
    RunDialog(dlg);
    HandleCloseRequest();
    // The ExitGame answer is acted on only after the close check, once the window is gone.
    if (dlg.GetAnswer() == frmWinner::Answer::ExitGame) ShutDown();
}

void QtHost::ShowStartMenu() {
    int choice = startmenu::kNone;
    // The menu stands over the table, so the table comes up first, where the person left it.
    if (!m_view->isVisible() && HasGame()) PlaceWindowFromSettings();
    {
        frmMainMenu menu(m_view.get());
        menu.CentreOver(m_view.get());
        RunDialog(menu);
        choice = menu.Choice();
    }
    HandleCloseRequest();
    // The menu lived in its own block, so it is destroyed, off the screen and out of the input
    // gate, before the chosen action opens anything or shuts the game down.
    startmenu::CarryOut(choice);
}

std::string QtHost::ChooseGameFile(bool save, const std::string& folder) {
    const QString filter = QStringLiteral("Saved games (*.txt *.TXT)");
    QFileDialog files(m_view.get(), save ? QStringLiteral("Save hands and score") : QStringLiteral("Load hands and score"),
                      Q(folder), filter);
    files.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    files.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Cancelling, or accepting with nothing chosen, gives an empty string.
    if (RunDialog(files) != QDialog::Accepted || files.selectedFiles().isEmpty()) return {};
    return files.selectedFiles().first().toStdString();
}

PrintOutcome QtHost::PrintTextFile(const std::string& path) { return ::PrintTextFile(path, m_view.get()); }
bool QtHost::SaveTextAsPdf(const std::string& textPath, const std::string& pdfPath) {
    return ::SaveTextAsPdf(textPath, pdfPath);
}

void QtHost::SetClipboardText(std::string_view text) {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Q(text));
}

std::string QtHost::ClipboardText() {
    QClipboard* c = QGuiApplication::clipboard();
    return c ? c->text().toStdString() : std::string();
}

void QtHost::OpenAddress(const std::string& address) {
    const QUrl url(Q(address), QUrl::StrictMode);
    // Only a web or mail address is ever handed to the desktop.
    const QString scheme = url.scheme().toLower();
    // Strict parsing rejects malformed text, and the scheme is lowered so "HTTPS" passes; anything
    // else is ignored without a word.
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https") && scheme != QStringLiteral("mailto"))) return;
    QDesktopServices::openUrl(url);
}

std::string QtHost::ChooseSaveFile(const std::string& title, const std::string& filter, const std::string& folder,
                                   const std::string& proposed) {
    // The proposed name is joined onto the folder, so the chooser opens in that folder with the
    // name filled in.
    QFileDialog files(m_view.get(), Q(title), QDir(Q(folder)).filePath(Q(proposed)), Q(filter));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setFileMode(QFileDialog::AnyFile);
    if (RunDialog(files) != QDialog::Accepted || files.selectedFiles().isEmpty()) return {};
    return files.selectedFiles().first().toStdString();
}

std::string QtHost::ChooseOpenFile(const std::string& title, const std::string& filter, const std::string& folder) {
    // Parented on the innermost dialog when there is one, so the chooser opens over the window
    // that asked and RunDialog then locks that window as well.
    QFileDialog files(TopDialog() ? TopDialog() : m_view.get(), Q(title), Q(folder), Q(filter));
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::ExistingFile);
    if (RunDialog(files) != QDialog::Accepted || files.selectedFiles().isEmpty()) return {};
    return files.selectedFiles().first().toStdString();
}

void QtHost::OpenDocument(const std::string& path) {
    // Without xdg-open Qt has no launcher and only complains on the terminal; the
    // caller has already said where the file is.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path)));
}

std::unique_ptr<INetSocket> QtHost::NewSocket() { return NewQtSocket(); }

void QtHost::ShowNews(std::string_view caption, std::string_view text, const std::string& bannerFile,
                      const std::string& bannerPage) {
    if (!m_news) {
        // Made once and parented on the view, which deletes it. It is shown without RunDialog, so
        // the table stays usable while it is open, and links in it go through OpenAddress and its
        // scheme check.
        m_news = new frmDownload(m_view.get());
        m_news->openAddress = [this](const std::string& address) { OpenAddress(address); };
    }
    m_news->DisplayNews(std::string(caption), std::string(text), bannerFile, bannerPage);
    m_news->CentreOver(m_view.get());
    m_news->show();
    m_news->raise();
    m_news->activateWindow();
}

bool QtHost::RunDownloadDialog(DownloadDialog& dialog) {
    frmDownloadDialog window(dialog, m_view.get());
    window.CentreOver(m_view.get());
    RunDialog(window);
    // True however the window was closed.
    return true;
}

void QtHost::ShowTextWindow(std::string_view caption, std::string_view text) {
    frmScoreHistory dlg(QString::fromStdString(std::string(caption)), QString::fromStdString(std::string(text)), m_view.get());
    dlg.CentreOver(m_view.get());
    RunDialog(dlg);
}

std::string QtHost::DesktopFolder() {
    QString d = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return !d.isEmpty() && QDir(d).exists() ? d.toStdString() : std::string();
}

bool QtHost::LoadPictures() { return m_view->LoadPictures(); }

int QtHost::ChoosePicture(const std::string& title, const std::vector<PictureChoice>& choices) {
    // No window is shown for an empty list; -1 means nothing was chosen.
    if (choices.empty()) return -1;
    SelectForm form(title, choices);
    RunSelectDialog(form);
    return form.Result().index;
}

void QtHost::RunSelectDialog(SelectForm& form) {
    frmSelect chooser(form, m_view.get());
    chooser.Run();
}

void QtHost::CloseOpenDialogs() {
    // reject() emits finished, which ends the RunDialog loop of each such dialog; hidden dialogs
    // are left alone.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    }
}

void QtHost::RunOptsDialog(clsOptsDlg& dlg, bool nested) {
    // The dialog's state is over once it is marked done or is no longer shown.
    auto finished = [&dlg] { return dlg.State().done || !dlg.State().shown; };
    if (nested && m_optsWindow) {
        // The window is up: it shows the nested rows until they are done.
        QPointer<frmOptsDlg> window = m_optsWindow;
        // InitForm refills the open window from the state. The window is held through a QPointer,
        // and its destruction also ends the wait, so the loop cannot outlive it; a state already
        // over after the refill skips the wait.
        window->InitForm();
        QEventLoop loop;
        QObject::connect(window, &frmOptsDlg::stateChanged, &loop, [&] {
            if (finished()) loop.quit();
        });
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        if (!finished()) loop.exec();
        return;
    }
    frmOptsDlg window(dlg, m_view.get());
    // While this window runs, nested calls find it through m_optsWindow; the outer value is put
    // back afterwards, so calls can stack.
    frmOptsDlg* outer = std::exchange(m_optsWindow, &window);
    window.CentreOver(m_view.get());
    RunDialog(window);
    m_optsWindow = outer;
    // A window closed before the state was over, by the window manager or by CloseOpenDialogs,
    // still leaves the state done and hidden, so the caller sees an ending.
    if (!finished()) {
        dlg.MutableState().shown = false;
        dlg.MutableState().done = true;
    }
    HandleCloseRequest();
}

void QtHost::RunProfileDialog(ProfileForm& form) {
    frmProfile::Run(form, m_view.get());
    HandleCloseRequest();
}

std::string QtHost::ChoosePictureFile() {
    // When the answer hook is set, it replaces the file chooser.
    if (pictureFileAnswer) return pictureFileAnswer();
    QFileDialog files(m_view.get(), QStringLiteral("Your own picture"),
                      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                      QStringLiteral("Pictures (*.gif *.jpg *.bmp *.png *.GIF *.JPG *.BMP *.PNG)"));
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::ExistingFile);
    if (RunDialog(files) != QDialog::Accepted || files.selectedFiles().isEmpty()) return {};
    return files.selectedFiles().first().toStdString();
}

std::string QtHost::ChooseFaceFile(std::string_view title) {
    if (faceFileAnswer) return faceFileAnswer(title);
    QFileDialog files(TopDialog() ? TopDialog() : m_view.get(), Q(title),
                      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                      QStringLiteral("Pictures (*.gif *.png *.jpg *.jpeg *.bmp *.GIF *.PNG *.JPG *.JPEG *.BMP)"));
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::ExistingFile);
    if (RunDialog(files) != QDialog::Accepted || files.selectedFiles().isEmpty()) return {};
    return files.selectedFiles().first().toStdString();
}

void QtHost::ChooseOpponents(int replaceSeat, std::string_view category) {
    ::ChooseOpponents(replaceSeat, std::string(category));
}

void QtHost::RunPersonsDialog(PersonsForm& form) {
    // These dialogs open over the innermost running dialog, else over the table.
    frmPersons::Run(form, TopDialog() ? TopDialog() : m_view.get());
    HandleCloseRequest();
}

void QtHost::RunDetailsDialog(DetailsForm& form) {
    frmDetails::Run(form, TopDialog() ? TopDialog() : m_view.get());
    HandleCloseRequest();
}

void QtHost::RunEditPersDialog(EditPersForm& form) {
    frmEditPers::Run(form, TopDialog() ? TopDialog() : m_view.get());
    HandleCloseRequest();
}

void QtHost::RunPlayerSelectionDialog(PlayerSelectionForm& form) {
    frmPlayerSelection::Run(form, TopDialog() ? TopDialog() : m_view.get());
    HandleCloseRequest();
}

void QtHost::FacesChanged() {
    if (m_view) m_view->ForgetFaces();
}

void QtHost::ShowHelp(std::string_view topic) { frmHelp::Show(Q(topic), m_view.get()); }

void QtHost::RequestClose() { m_view->close(); }

void QtHost::ChooseTableBackground() { ::ChooseTableBackground(); }

void QtHost::ShowPluginManager(PluginTab tab) { ::ShowPluginManager(tab); }

void QtHost::RunPluginManager(PluginManager& manager) {
    frmPlugin::Run(manager, TopDialog() ? TopDialog() : m_view.get());
    HandleCloseRequest();
}

void QtHost::RestoreDefaultWindowSize() {
    // Leaves the maximised state first, so the size and place below apply to the window as shown.
    m_view->showNormal();
    const QRect area = m_view->screen() ? m_view->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    // Nine tenths of the screen, at most 1200 by 860: a 1280 by 800 area gives 1152 by 720, and
    // the window is then centred on that area.
    const QSize size(std::min(1200, area.width() * 9 / 10), std::min(860, area.height() * 9 / 10));
    m_view->resize(size);
    m_view->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

// When the guard reports a lock problem it cannot tell, so that case does not count as another
// copy running; InstanceLockProblem gives the problem's text.
bool QtHost::IsAnotherInstanceRunning() { return !m_instance->IsPrimary() && m_instance->LockProblem().isEmpty(); }
std::string QtHost::InstanceLockProblem() { return m_instance->LockProblem().toStdString(); }
bool QtHost::ActivatePreviousInstance(const std::string& gameFile) {
    return m_instance->ActivatePrimary(QString::fromStdString(gameFile));
}

void QtHost::StartDetached(const std::string& program, const std::vector<std::string>& args) {
    QStringList a;
    for (const auto& s : args) a << QString::fromStdString(s);
    // Whether the program actually started is not checked.
    QProcess::startDetached(QString::fromStdString(program), a);
}

// ---- Sound ----

IAudio& QtHost::Audio() {
    // A setting may name a bigger General MIDI sound font than the system's.
    if (!m_audio) m_audio = std::make_unique<SdlAudio>(m_settings.Get("Sounds", "SoundFont"));
    // Made on first use, so the sound font setting is read once then; a later change to it does
    // not reach this audio object.
    return *m_audio;
}

void QtHost::ShowSoundOptions() { frmSounds::ShowModal(m_view.get()); }
void QtHost::ShowVolumes() { frmVolumes::ShowModal(m_view.get()); }

void QtHost::ShowScoreHistory() { frmScoreHistory::ShowGameHistory(m_view.get()); }

void QtHost::ShowStatistics() {
    frmStats dlg(m_view.get());
    dlg.CentreOver(m_view.get());
    RunDialog(dlg);
    HandleCloseRequest();
}

void QtHost::ShowPlayHistory() {
    frmHistory dlg(m_view.get());
    dlg.CentreOver(m_view.get());
    RunDialog(dlg);
    HandleCloseRequest();
}

void QtHost::ShowGameInfo() {
    // Made once and kept; each showing refills it. It is shown without RunDialog, so the table
    // keeps its input.
    if (!m_gameInfo) m_gameInfo = new frmGameInfo(m_view.get());
    m_gameInfo->Fill();
    m_gameInfo->CentreOver(m_view.get());
    m_gameInfo->show();
    m_gameInfo->raise();
    m_gameInfo->activateWindow();
}

void QtHost::ShowLastPlay() {
    if (!m_lastPlay) {
        frmView* view = m_view.get();
        // The card size is fixed when the window is first made: the deck's scaled size, or 71 by
        // 96 with no deck. After that the window is only refilled.
        const QSize card = HasGame() && Game().Deck ? QSize(Game().Deck->ScaledCardX(), Game().Deck->ScaledCardY())
                                                    : QSize(71, 96);
        // The view draws the cards and is captured by pointer; the window is the view's child and
        // goes with it.
        m_lastPlay = new frmLast([view](QPainter& p, int c, int x, int y) { view->DrawCard(p, c, x, y, false); }, card,
                                 view);
    }
    m_lastPlay->Fill();
    m_lastPlay->CentreOver(m_view.get());
    m_lastPlay->show();
    m_lastPlay->raise();
    m_lastPlay->activateWindow();
}

void QtHost::ShowPassedCards() {
    if (!m_passedCards) {
        frmView* view = m_view.get();
        const QSize card = HasGame() && Game().Deck ? QSize(Game().Deck->ScaledCardX(), Game().Deck->ScaledCardY())
                                                    : QSize(71, 96);
        // Same pattern as the last-play window: made once with the card size of that moment,
        // refilled each time it is shown.
        m_passedCards = new frmPassed([view](QPainter& p, int c, int x, int y) { view->DrawCard(p, c, x, y, false); },
                                      card, view);
    }
    m_passedCards->Fill();
    m_passedCards->CentreOver(m_view.get());
    m_passedCards->show();
    m_passedCards->raise();
    m_passedCards->activateWindow();
}

void QtHost::PlaySoundFile(std::string_view file) {
    const std::string path = ResolveSoundFile(std::string(file));
    // A sound that cannot be found is skipped silently.
    if (!path.empty()) PlayWaveFileAsync(path);
}

void QtHost::AddSoundShortcuts() {
    // Unlike the game file keys, these act even while the menus are disabled or no game is loaded.
    // GetSoundForm may give null, and the key then does nothing.
    auto add = [this](QKeySequence keys, auto action) {
        auto* shortcut = new QShortcut(keys, m_view.get());
        QObject::connect(shortcut, &QShortcut::activated, m_view.get(), action);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_S), [] {
        if (SoundForm* form = GetSoundForm()) form->NextJukeboxSelection();
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_R), [] {
        if (SoundForm* form = GetSoundForm()) form->RequestJukeboxSelection();
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_A), [] {
        if (SoundForm* form = GetSoundForm()) form->AdjustVolumes();
    });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), [this] { ShowSoundOptions(); });
}

int QtHost::ChooseFromList(std::string_view title, std::string_view text, const std::vector<std::string>& items,
                           int selected) {
    QStringList list;
    for (const std::string& item : items) list << QString::fromStdString(item);
    if (list.isEmpty()) return -1;
    // The QInputDialog is built here rather than by one of the game's forms, so the look is made
    // sure of before it is shown.
    ApplyGameLook();
    QInputDialog ask(m_view.get());
    ask.setWindowTitle(Q(title));
    ask.setLabelText(Q(text));
    ask.setComboBoxItems(list);
    ask.setComboBoxEditable(false);
    // The preselected index is clamped into range: -1 picks the first item, and 9 with three items
    // picks the last.
    ask.setTextValue(list.at(std::clamp(selected, 0, static_cast<int>(list.size()) - 1)));
    if (RunDialog(ask) != QDialog::Accepted) return -1;
    // The chosen text is mapped back with indexOf, so when texts repeat, the index of the first
    // equal item is returned.
    return static_cast<int>(list.indexOf(ask.textValue()));
}

void QtHost::ShowTauntBalloon(std::string_view text, int left, int top, int seat) {
    // The balloon is a single label on the table, made once and hidden until needed.
    if (!m_tauntLabel) {
        m_tauntLabel = new QLabel(m_view.get());
        m_tauntLabel->setAlignment(Qt::AlignCenter);
        m_tauntLabel->setStyleSheet(
            "QLabel { color: #00008b; background: #ffffe0; border: 1px solid #00008b; font-weight: bold; padding: 2px 4px; }");
        m_tauntLabel->hide();
    }
    // Empty text hides the balloon and clears the seat it was showing for.
    if (text.empty()) {
        m_tauntLabel->hide();
        m_tauntLabel->setProperty("seat", QVariant());
        return;
    }
    QString t = Q(text);
    // Each "\r\n" is reduced to one "\n", so every line break reaches the label as a single
    // newline.
    t.replace("\r\n", "\n");
    m_tauntLabel->setText(t);
    m_tauntLabel->adjustSize();
    m_tauntLabel->move(left, top);
    m_tauntLabel->setProperty("seat", seat);
    m_tauntLabel->show();
    m_tauntLabel->raise();
    // repaint() draws at once rather than at the next turn of the event loop, so the balloon shows
    // even if the game runs on before pumping events.
    m_tauntLabel->repaint();
}

void QtHost::MeasureTauntBalloon(std::string_view text, int& width, int& height) {
    // Making the label through ShowTauntBalloon with empty text leaves it hidden, and the seat
    // passed there is cleared at once.
    if (!m_tauntLabel) ShowTauntBalloon("", 0, 0, -2);
    QString t = Q(text);
    t.replace("\r\n", "\n");
    m_tauntLabel->setText(t);
    // adjustSize fits the label to its text, so its size is the balloon's size for that text.
    m_tauntLabel->adjustSize();
    width = m_tauntLabel->width();
    height = m_tauntLabel->height();
}

int QtHost::TableWidth() { return m_view->width(); }

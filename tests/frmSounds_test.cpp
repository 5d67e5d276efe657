// The sound dialog driven like a person would: a slot's file chosen by clicking
// its name, another slot switched off, OK; then a restart from the autosave.
#include "core/clsEngRummy.h"
#include "core/games.h"
#include "core/startup.h"
#include "core/runtime.h"
#include "sound/frmSounds.h"
#include "stats/profile.h"
#include "support/sound_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace fs = std::filesystem;

namespace {

// One run of the real program over a given program folder and settings file; the
// scripted person acts at the first wait of the game and then closes the program.
struct Run {
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<GameScope> scope;
    int exitCode = -1;
    // Builds the host and scope before calling Main so the program runs over them; the host calls
    // human at each wait, and since each call ends with ShutDown, the program is closed at its
    // first wait and Main hands back its exit code.
    Run(const fs::path& home, const fs::path& settings, std::function<void()> atFirstWait) {
        host = std::make_unique<HeadlessHost>(home, fs::path(), settings);
        scope = std::make_unique<GameScope>(*host);
        // Runs the script at most once even if the program waits again before the shutdown takes
        // effect; the lambda holds references to done and atFirstWait, which stay alive because
        // Main returns within this constructor.
        bool done = false;
        host->human = [&] {
            if (!done) {
                done = true;
                atFirstWait();
            }
            ShutDown();
        };
        exitCode = Main("", "crestgin");
    }
};

// Presses and releases the left button at the middle of the widget's own rectangle, in the
// widget's coordinates.
void ClickCentre(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

}  // namespace

class FrmSoundsTest : public QObject {
    Q_OBJECT
private slots:
    void ChangesSurviveARestart() {
        TempDir dir;
        const fs::path home = dir.path() / "Gin", settings = dir.path() / "config" / "settings.ini";
        // Every slot's default file exists as a short tone, so each slot starts with a sound it
        // can load.
        for (int i = 0; i < SoundForm::NUM_SLOTS; ++i)
            WriteFile(home / "Sounds" / (SoundForm::DefaultSlotName(i) + ".wav"), ToneWave(0.05));
        WriteFile(home / "Images" / "BrassFrame.png", "picture");
        WriteFile(home / "Sounds" / "Fanfare.wav", ToneWave(0.05));
        QString offered;
        bool changed = false;
        Run first(home, settings, [&] {
            frmSounds dialog;
            // Answers the file picker's request with Fanfare.wav and records the filter and
            // starting name it was handed.
            dialog.chooseFile = [&](const QString& filter, const QString& initial) {
                offered = filter + " " + initial;
                return QString::fromStdString((home / "Sounds" / "Fanfare.wav").string());
            };
            dialog.Activate();
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(dialog.windowTitle(), QString("Change sound settings"));
            QCOMPARE(dialog.lblSound(12)->text(), QString("Gin Rummy"));
            QVERIFY(dialog.txtSound(16)->isHidden());
            QCOMPARE(dialog.txtSound(5)->text(), QString("Shuffle"));

            ClickCentre(dialog.txtSound(5));
            // The picker is offered the slot's sound types and its current file; after the pick
            // the slot shows the new file's name without its extension.
            QCOMPARE(offered, QString("*.WAV;*.OGG Shuffle.wav"));
            QCOMPARE(dialog.txtSound(5)->text(), QString("Fanfare"));
            // Switching slot 9 off greys its name and marks it with a leading dash.
            dialog.chkSound(9)->click();
            QVERIFY(!dialog.txtSound(9)->isEnabled());
            QCOMPARE(dialog.txtSound(9)->text(), QString("-Boing"));
            // Slot 0 goes off as well; the second run expects its setting to read <off>.
            dialog.chkSound(0)->click();
            ClickCentre(dialog.butOK());
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            changed = true;
        });
        // A failed check inside the lambda only returns from the lambda, so changed is what proves
        // the script reached its end.
        QVERIFY(changed);
        QCOMPARE(first.exitCode, 0);

        bool checked = false;
        Run second(home, settings, [&] {
            // The second run starts from the same settings file, so the first run's choices must
            // be found in it.
            QCOMPARE(QString::fromStdString(GetSetting("Sounds", "Sound0")), QString("<off>"));
            frmSounds dialog;
            dialog.Activate();
            QCOMPARE(dialog.txtSound(5)->text(), QString("Fanfare"));
            QVERIFY(dialog.chkSound(5)->isChecked());
            QVERIFY(!dialog.chkSound(9)->isChecked());
            QVERIFY(!dialog.chkSound(0)->isChecked());
            // Slot 6 was not touched and stays on.
            QVERIFY(dialog.chkSound(6)->isChecked());
            // On failure the message shows the path slot 5 actually holds.
            QVERIFY2(GetSoundForm()->SlotPath(5).find("Fanfare.wav") != std::string::npos, GetSoundForm()->SlotPath(5).c_str());
            checked = true;
        });
        QVERIFY(checked);
        QCOMPARE(second.exitCode, 0);
    }

    void AFileThatWillNotLoadKeepsTheDialogOpen() {
        SoundGame game;
        game.form->ChooseMethod("DirectX");
        frmSounds dialog;
        // Gone.wav lies in a folder this test never writes, so the picked file cannot load: the
        // first OK keeps the dialog open and switches slot 7 off, and the second OK closes it.
        dialog.chooseFile = [&](const QString&, const QString&) {
            return QString::fromStdString((game.g.home() / "Elsewhere" / "Gone.wav").string());
        };
        dialog.Activate();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The list shows a description while the item's data keeps the method name passed to
        // ChooseMethod.
        QCOMPARE(dialog.cboPlayback()->currentText(), QString("Preloaded mixer channels"));
        QCOMPARE(dialog.cboPlayback()->currentData().toString(), QString("DirectX"));
        ClickCentre(dialog.txtSound(7));
        ClickCentre(dialog.butOK());
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.chkSound(7)->isChecked());
        ClickCentre(dialog.butOK());   // with the failed slot off, OK goes through
        QVERIFY(!dialog.isVisible());
    }

    // The list names each way of playing by what it does; the choice keeps the word
    // that the settings and game files have always stored.
    void ThePlaybackListShowsWhatEachWayDoes() {
        SoundGame game;
        frmSounds dialog;
        dialog.Activate();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QComboBox* list = dialog.cboPlayback();
        // Each label is paired with the word the form must report through PlaybackSetting once
        // that label is chosen.
        const struct {
            const char* label;
            const char* stored;
        } cases[] = {{"Wait for each sound", "Sync"},       {"From file each time", "File"},
                     {"Per-sound players", "MCI"},          {"From memory, one at a time", "Async"},
                     {"Preloaded mixer channels", "DX"}};
        QCOMPARE(list->count(), 5);
        for (const auto& c : cases) {
            const int index = list->findText(QString(c.label));
            QVERIFY2(index >= 0, c.label);
            list->setCurrentIndex(index);
            // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so
            // it is emitted here to run the dialog's handler.
            emit list->activated(index);
            QCOMPARE(QString::fromStdString(game.form->PlaybackSetting()), QString(c.stored));
            QCOMPARE(list->currentText(), QString(c.label));   // activation shows the same choice again
        }
        // No label shows the method names DirectX or MCI.
        for (int i = 0; i < list->count(); ++i) {
            QVERIFY(!list->itemText(i).contains("DirectX"));
            QVERIFY(!list->itemText(i).contains("MCI"));
        }
    }

    void ClosingTheWindowPutsTheSettingsBack() {
        SoundGame game;
        frmSounds dialog;
        dialog.chooseFile = [&](const QString&, const QString&) {
            return QString::fromStdString((game.g.home() / "Sounds" / "Victory.wav").string());
        };
        dialog.Activate();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ClickCentre(dialog.txtSound(6));
        dialog.chkSound(11)->click();
        // The pick reaches the form while the dialog is still open; closing the window rejects it
        // and puts slot 6's name and slot 11's check back.
        QCOMPARE(QString::fromStdString(game.form->SlotName(6)), QString("Victory"));
        dialog.close();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(QString::fromStdString(game.form->SlotName(6)), QString("Ding"));
        QVERIFY(game.form->IsSlotChecked(11));
    }

    void TheSlotsStandInTwoColumnsThatDoNotOverlap() {
        SoundGame game;
        // Copies the data folder's brass button picture into the game's home before the dialog is
        // built.
        WriteFile(game.g.home() / "Images" / "butBrassMedium.png",
                  ReadFile(fs::path(CRESTGIN_DATA) / "Images" / "butBrassMedium.png"));
        frmSounds dialog;
        dialog.Activate();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int i = 0; i < 7; ++i) {   // slots 16 and 17 are hidden
            // Slot i of the left column pairs with slot i + 9 on the same row of the right column.
            const QRect left = dialog.txtSound(i)->geometry(), right = dialog.txtSound(i + 9)->geometry();
            QVERIFY(!left.intersects(right));
            QVERIFY(right.left() > left.right());
            QCOMPARE(left.top(), right.top());
        }
        // The buttons wear the game's brass: their middles are golden, not the style's grey.
        const QImage ok = dialog.butOK()->grab().toImage();
        // Samples four logical pixels in from the left edge at mid-height, scaled by the device
        // pixel ratio because the grabbed image is in device pixels; gold shows as red well above
        // blue.
        const QColor middle = ok.pixelColor(4 * ok.devicePixelRatio(), ok.height() / 2);
        QVERIFY2(middle.red() > middle.blue() + 40, qPrintable(middle.name()));
        // The enable/disable-all switch relabels itself.
        dialog.butToggle()->click();
        // After disabling all, the button offers Enable All, and slot 3 and the music box are
        // unchecked.
        QCOMPARE(dialog.butToggle()->text(), QString("&Enable All"));
        QVERIFY(!dialog.chkSound(3)->isChecked());
        QVERIFY(!dialog.chkMusic()->isChecked());
    }
};

QTEST_MAIN(FrmSoundsTest)
#include "frmSounds_test.moc"

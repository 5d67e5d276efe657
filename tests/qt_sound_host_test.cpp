// The windowed host's side of the sounds: the taunt balloon under a character's
// face, shown for a while on the real main window and gone afterwards.
#include "platform/qt_dialog_run.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "platform/qt_host.h"
#include "sound/audio.h"
#include "sound/frmSounds.h"
#include "sound/sound_form.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/frmView.h"
#include "qt_table_window.h"
#include "test_support.h"
#include "qt_poll.h"
#include "support/stepped_clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

class QtSoundHostTest : public QObject {
    Q_OBJECT
private slots:
    void tauntBalloonShowsUnderTheFaceAndGoes() {
        TempDir dir;
        // The single taunt line is the one that ShowTaunt(2, NORTH, ...) must show for Quill at
        // North below.
        WriteFile(dir.path() / "Gin" / "Taunts" / "Taunts.txt", "Quill2 = Next time the cards will listen to me.\r\n");
        QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
        GameScope scope(host);
        Game().CreateAll();
        Game().Opts->SetOpt("AT", "100");
        Game().Eng->m_sngDelaySecs = 0.5f;
        clsPlayer& player = *Game().Player;
        player.SetPosition(NORTH, "Quill");
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 1000, 720));

        // These are filled in by the clock hook while the balloon is up, and are checked only
        // after ShowTaunt has returned.
        QString shown;
        QRect where;
        QColor fill;
        // Starts at -9 so that a balloon without a seat property fails the comparison with NORTH.
        int seatTag = -9;
        // The balloon stays for a time on the window's clock: the test's clock lets
        // that time pass and the balloon is looked at while it is up.
        SteppedClock clock;
        host.SetClock(clock);
        // Runs after every step of the test's clock, that is, during the waits inside ShowTaunt,
        // and records the first visible label with text it finds.
        clock.afterStep = [&] {
            for (QLabel* label : view.findChildren<QLabel*>()) {
                // Once a text has been recorded, every later label is skipped, so the checks see
                // the balloon as it first appeared.
                if (!shown.isEmpty() || !label->isVisible() || label->text().isEmpty()) continue;
                shown = label->text();
                where = label->geometry();
                seatTag = label->property("seat").toInt();
                // The colour is sampled 3 pixels in from the balloon's left edge at half its
                // height, a point away from the text.
                fill = view.grab(where).toImage().pixelColor(3, where.height() / 2);
            }
        };
        // ShowTaunt returns only after the balloon's time has run out on the stepped clock, so by
        // the next line the balloon must already be gone.
        player.ShowTaunt(2, NORTH, NOBODY);
        // The hook is cleared so that later clock steps no longer write into the captured locals.
        clock.afterStep = nullptr;

        // The taunt comes back wrapped onto two lines at a space.
        QCOMPARE(shown, QString("Next time the cards will\nlisten to me."));
        QCOMPARE(seatTag, NORTH);
        // The balloon is centred under the face frame, within one pixel to allow for halving an
        // odd width.
        const int centre = player.GetFaceX(NORTH) + player.GetFrameWidth() / 2;
        QVERIFY(qAbs(where.center().x() - centre) <= 1);
        QCOMPARE(where.top(), player.GetFaceY(NORTH) + player.GetFrameHeight());
        // Red and green above 240 with blue between 190 and 240 is a pale yellow fill rather than
        // pure white.
        QVERIFY(fill.red() > 240 && fill.green() > 240 && fill.blue() > 190 && fill.blue() < 240);
        // Afterwards, no visible label may still show the taunt.
        for (QLabel* label : view.findChildren<QLabel*>()) QVERIFY(!label->isVisible() || label->text() != shown);
        QCOMPARE(player.m_iPosTaunting, NOBODY);
    }

    // Ctrl+S plays the next tune at once, switching the music on when it was off.
    void nextTuneKeyStartsTheJukebox() {
        // The SDL audio driver is set to dummy before the fixture builds the host.
        qputenv("SDL_AUDIODRIVER", "dummy");
        TableWindow fixture;
        QtHost& host = fixture.host;
        Game().Eng->m_strGameState = "StartupDone";
        SoundForm* form = GetSoundForm();
        QVERIFY(form->LoadSoundBuffers(false));
        QVERIFY2(host.Audio().MidiDevices() > 0, "FluidSynth with a General MIDI sound font");
        // The music is switched off first, so the key press has to turn it on as well as start a
        // tune.
        form->SetMusicChecked(false);
        frmView& view = host.View();
        QVERIFY(ShowActive(view));
        QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(form->IsMusicChecked());
        QVERIFY(QString::fromStdString(form->m_strMusicTitlePlaying).endsWith(".mid"));
        QVERIFY(host.Audio().IsMusicPlaying());
        QCOMPARE(QString::fromStdString(form->m_strNowPlaying), "NOW PLAYING: " + QString::fromStdString(form->m_strMusicTitlePlaying));
        // The music is stopped so that it does not keep running past this test.
        host.Audio().StopMusic();
    }

    // Ctrl+R asks for a tune from a sorted list and plays the one chosen.
    void requestKeyPlaysTheChosenTune() {
        qputenv("SDL_AUDIODRIVER", "dummy");
        TableWindow fixture;
        QtHost& host = fixture.host;
        Game().Eng->m_strGameState = "StartupDone";
        SoundForm* form = GetSoundForm();
        QVERIFY(form->LoadSoundBuffers(false));
        frmView& view = host.View();
        QVERIFY(ShowActive(view));
        QString title;
        QStringList offered;
        // The answer is set up before the key press, because the dialog the press opens is modal
        // and the key click does not return until that dialog is closed.
        Until(&view, [&] {
            auto* ask = qobject_cast<QInputDialog*>(TopDialog());
            if (!ask || !ask->isVisible()) return false;
            title = ask->windowTitle();
            offered = ask->comboBoxItems();
            // The chosen name is put into the dialog's value before accepting, so the request
            // plays that tune.
            ask->setTextValue("Twinkle.mid");
            ask->accept();
            return true;
        });
        QTest::keyClick(&view, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(title, QString("Jukebox request"));
        // The offered list must equal a sorted copy of itself.
        QStringList sorted = offered;
        sorted.sort();
        QCOMPARE(offered, sorted);
        QVERIFY(offered.contains("Greensleeves.mid"));
        QCOMPARE(QString::fromStdString(form->m_strMusicTitlePlaying), QString("Twinkle.mid"));
        QVERIFY(host.Audio().IsMusicPlaying());
        host.Audio().StopMusic();
    }

    // With the status bar on, the piece playing shows in the second strip from the
    // moment the jukebox starts it, and goes when the music is switched off.
    void nowPlayingShowsInTheSecondStrip() {
        qputenv("SDL_AUDIODRIVER", "dummy");
        TableWindow fixture;
        QtHost& host = fixture.host;
        Game().Eng->m_strGameState = "StartupDone";
        Game().Opts->SetOpt("VS", "Y");
        SoundForm* form = GetSoundForm();
        QVERIFY(form->LoadSoundBuffers(false));
        form->SetMusicChecked(false);
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 900, 600));
        // The right-hand end of the bar, where the second strip lies.
        const QRect music(view.width() - view.width() / 3 + 12, view.height() - 20, view.width() / 3 - 24, 16);
        auto inkIn = [&](const QImage& img) {
            // Grabbed images are in device pixels while the rectangle is in window coordinates, so
            // each point is scaled by the image's pixel ratio.
            const qreal d = img.devicePixelRatio();
            int ink = 0;
            for (int y = music.top(); y <= music.bottom(); ++y)
                for (int x = music.left(); x <= music.right(); ++x)
                    if (img.pixelColor(int(x * d), int(y * d)).lightness() > 150) ++ink;
            return ink;
        };
        // This grab is taken with nothing playing, as the baseline that must show no ink in the
        // strip.
        const QImage silent = view.grab().toImage();
        QVERIFY(view.NowPlaying().isEmpty());

        form->NextJukeboxSelection();
        const QString title = QString::fromStdString(form->m_strMusicTitlePlaying);
        QVERIFY(title.endsWith(".mid"));
        QCOMPARE(view.NowPlaying(), "NOW PLAYING: " + title);
        const QImage playing = view.grab().toImage();
        // Both ink counts go into the failure message, so a threshold miss shows how far off it
        // was.
        QVERIFY2(inkIn(playing) > 40 && inkIn(silent) == 0, qPrintable(QStringLiteral("%1 %2").arg(inkIn(playing)).arg(inkIn(silent))));

        // Off, the music leaves no title behind, and the bar itself goes with the switch.
        form->SetMusicChecked(false);
        QVERIFY(view.NowPlaying().isEmpty());
        QCOMPARE(inkIn(view.grab().toImage()), 0);
        // A tune is started again before the bar is switched off, so the last grab checks that the
        // hidden bar draws no title even while music plays.
        form->NextJukeboxSelection();
        Game().Opts->SetOpt("VS", "N");
        view.RefreshTable();
        const QImage noBar = view.grab().toImage();
        // With the bar off, the table takes the view's full height and keeps no strip for it.
        QCOMPARE(Game().Table->m_iTableHeight, view.height());
        QCOMPARE(inkIn(noBar), 0);
        host.Audio().StopMusic();
    }

    // The table's menu carries the jukebox: its items wait for the music to be on,
    // then play the next tune; the sound options open the sound dialog.
    void tableMenuRunsTheJukebox() {
        qputenv("SDL_AUDIODRIVER", "dummy");
        TableWindow fixture;
        QtHost& host = fixture.host;
        Game().Player->SetNotPlayingFlags();
        Game().Eng->m_strGameState = "Pickup";
        SoundForm* form = GetSoundForm();
        QVERIFY(form->LoadSoundBuffers(false));
        form->SetMusicChecked(false);
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        view.grab();
        // A point 30 pixels in from the right edge and 40 down, where the right-click lands on the
        // felt.
        const QPoint felt(view.width() - 30, 40);
        // Opens the menu on the felt, notes which items are enabled and picks one.
        auto openAndPick = [&](const QString& pick) {
            // Holds the enabled state of every action in the menu, keyed by its text, including
            // the items that were not picked.
            QHash<QString, bool> enabled;
            Until(&view, [&enabled, pick] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu || !menu->isVisible()) return false;
                QAction* chosen = nullptr;
                for (QAction* a : menu->actions()) {
                    enabled[a->text()] = a->isEnabled();
                    // Only an enabled item is triggered, so picking a disabled jukebox item does
                    // nothing.
                    if (a->text() == pick && a->isEnabled()) chosen = a;
                }
                // The menu is closed before the action runs, so any dialog the action opens is not
                // stacked under the popup.
                menu->close();
                if (chosen) chosen->trigger();
                return true;
            });
            // The right-click opens the popup, and the waiting check above inspects it while it is
            // open.
            QTest::mouseClick(&view, Qt::RightButton, {}, felt);
            return enabled;
        };
        struct Case {
            bool music;
            bool jukeboxEnabled;
        } cases[] = {{false, false}, {true, true}};
        for (const Case& c : cases) {
            form->SetMusicChecked(c.music);
            // Music is stopped each round, so IsMusicPlaying afterwards reflects only what the
            // pick did.
            host.Audio().StopMusic();
            const auto enabled = openAndPick(QStringLiteral("&Next jukebox selection"));
            // The default passed to value() is the opposite of the expected state, so an item
            // missing from the menu fails the comparison.
            QCOMPARE(enabled.value(QStringLiteral("&Next jukebox selection"), !c.jukeboxEnabled), c.jukeboxEnabled);
            QCOMPARE(enabled.value(QStringLiteral("&Request jukebox selection"), !c.jukeboxEnabled), c.jukeboxEnabled);
            QVERIFY(enabled.value(QStringLiteral("Adjust &volumes...")));
            QVERIFY(enabled.value(QStringLiteral("&Sound options...")));
            // Chosen while enabled, the next tune plays at once.
            QCOMPARE(host.Audio().IsMusicPlaying(), c.jukeboxEnabled);
            if (c.jukeboxEnabled) QCOMPARE(view.NowPlaying(), "NOW PLAYING: " + QString::fromStdString(form->m_strMusicTitlePlaying));
        }
        host.Audio().StopMusic();
        // The sound dialog is modal, so it is answered by a check registered before openAndPick
        // triggers its menu item.
        QString title;
        Until(&view, [&] {
            auto* dialog = qobject_cast<frmSounds*>(TopDialog());
            if (!dialog || !dialog->isVisible()) return false;
            title = dialog->windowTitle();
            dialog->reject();
            return true;
        });
        openAndPick(QStringLiteral("&Sound options..."));
        QCOMPARE(title, QString("Change sound settings"));
    }

    // Ctrl+Shift+A opens "Change sound settings" over the table.
    void soundOptionsKeyOpensTheDialog() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        frmView& view = host.View();
        QVERIFY(ShowActive(view));
        QString title;
        bool checkedNine = false;
        Until(&view, [&] {
            auto* dialog = qobject_cast<frmSounds*>(TopDialog());
            if (!dialog || !dialog->isVisible()) return false;
            title = dialog->windowTitle();
            checkedNine = dialog->chkSound(9)->isChecked();
            dialog->reject();
            return true;
        });
        // The check above records the dialog's title and one checkbox's state, then rejects it,
        // which lets this key click return.
        QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(title, QString("Change sound settings"));
        QVERIFY(checkedNine);
    }
};

QTEST_MAIN(QtSoundHostTest)
#include "qt_sound_host_test.moc"

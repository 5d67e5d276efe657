// "Adjust volumes": the game's own sliders, opened by Ctrl+A, the table's menu and
// the sound dialog's button; a slider is heard at once, OK keeps it, Cancel puts
// it back, and a desktop mixer is offered only when one is installed.
#include "platform/qt_dialog_run.h"
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "sound/frmSounds.h"
#include "sound/frmVolumes.h"
#include "sound/sound_form.h"
#include "table/clsPlayer.h"
#include "qt_table_window.h"
#include "qt_poll.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace {

// Acts in the volume window once it is up; false when it never came.
void InVolumeWindow(QWidget* owner, bool& seen, std::function<void(frmVolumes&)> act) {
    // The check runs until a visible frmVolumes is the top dialog and has the focus; until then it
    // returns false, and only then does it set seen and run the action.
    Until(owner, [&seen, act] {
        auto* w = qobject_cast<frmVolumes*>(TopDialog());
        if (!w || !w->isVisible()) return false;
        // Typing and moving the focus need the window to have the focus first.
        if (!QTest::qWaitForWindowActive(w)) return false;
        seen = true;
        act(*w);
        return true;
    });
}

}  // namespace

// Each test builds its own TableWindow fixture, so volumes and settings changed in one test are
// not seen by the next.
class FrmVolumesTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test; SDL's dummy audio driver lets the sound code run with no
    // audio device.
    void init() { qputenv("SDL_AUDIODRIVER", "dummy"); }

    void ctrlAMovesTheEffectsAndOkKeepsThem() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        frmView& view = host.View();
        QVERIFY(ShowActive(view));
        bool seen = false;
        int heardWhileOpen = -1;
        // The watcher is set up before Ctrl+A, so it acts in the window that key opens; seen is
        // checked only after the key press returns.
        InVolumeWindow(&view, seen, [&](frmVolumes& w) {
            QCOMPARE(w.sldEffects()->value(), 100);
            QTest::keyClick(w.sldEffects(), Qt::Key_Left);
            // Two Left presses take the effects slider from 100 to 90, a step of 5 each.
            QTest::keyClick(w.sldEffects(), Qt::Key_Left);
            // Read while the window is still open, to show the new volume is heard before OK.
            heardWhileOpen = host.Audio().EffectsVolume();
            // Home takes the music slider to its minimum, 0.
            QTest::keyClick(w.sldMusic(), Qt::Key_Home);
            QTest::mouseClick(w.butOK(), Qt::LeftButton);
        });
        QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(seen);
        QCOMPARE(heardWhileOpen, 90);
        QCOMPARE(host.Audio().EffectsVolume(), 90);
        QCOMPARE(host.Audio().MusicVolume(), 0);
        // OK also writes both volumes to the "Sounds" settings as text.
        QCOMPARE(QString::fromStdString(GetSetting("Sounds", "EffectsVolume")), QString("90"));
        QCOMPARE(QString::fromStdString(GetSetting("Sounds", "MusicVolume")), QString("0"));
    }

    void theMenuOpensItAndCancelPutsTheVolumesBack() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        Game().Player->SetNotPlayingFlags();
        Game().Eng->m_strGameState = "Pickup";
        GetSoundForm()->SetMusicVolume(60);
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        view.grab();
        bool seen = false;
        int heardWhileOpen = -1;
        // The watcher waits for the right-click popup and looks for the entry by its text; when
        // the entry is missing it returns true with seen still false, so the QVERIFY below fails.
        Until(&view, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible()) return false;
            QAction* volumes = nullptr;
            for (QAction* a : menu->actions())
                if (a->text() == QStringLiteral("Adjust &volumes...")) volumes = a;
            menu->close();
            if (!volumes) return true;
            InVolumeWindow(&view, seen, [&](frmVolumes& w) {
                QCOMPARE(w.sldMusic()->value(), 60);
                // PageDown takes the music slider from 60 to 50, a step of 10.
                QTest::keyClick(w.sldMusic(), Qt::Key_PageDown);
                heardWhileOpen = host.Audio().MusicVolume();
                // Escape cancels, so the player and the sound form must both go back to the 60 set
                // before the window opened.
                QTest::keyClick(&w, Qt::Key_Escape);
            });
            volumes->trigger();
            return true;
        });
        // In the 1024 by 768 window the right-click lands at x 994, y 40, near the top-right
        // corner.
        QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(view.width() - 30, 40));
        QVERIFY(seen);
        QCOMPARE(heardWhileOpen, 50);
        QCOMPARE(host.Audio().MusicVolume(), 60);
        QCOMPARE(GetSoundForm()->MusicVolume(), 60);
    }

    void theSoundDialogsButtonOpensIt() {
        TableWindow fixture;
        frmView& view = fixture.host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        frmSounds sounds(&view);
        sounds.Activate();
        sounds.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sounds));
        QPushButton* button = nullptr;
        for (QPushButton* b : sounds.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Volumes")) button = b;
        QVERIFY(button);
        bool seen = false;
        // reject closes the window without keeping anything; the test only checks that the button
        // opened it.
        InVolumeWindow(&view, seen, [](frmVolumes& w) { w.reject(); });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(seen);
    }

    void aDesktopMixerIsOfferedOnlyWhenInstalled() {
        TableWindow fixture;
        const QByteArray saved = qgetenv("PATH");
        const std::filesystem::path bin = fixture.dir.path() / "bin";
        WriteFile(bin / "pavucontrol", "#!/bin/sh\n");
        // PATH points at an empty folder, so no mixer program can be found and no mixer button is
        // made.
        qputenv("PATH", QByteArray::fromStdString((fixture.dir.path() / "empty").string()));
        {
            frmVolumes w;
            QVERIFY(!w.butMixer());
        }
        // Now PATH holds only the folder with the pavucontrol file, and the button appears.
        qputenv("PATH", QByteArray::fromStdString(bin.string()));
        {
            frmVolumes w;
            QVERIFY(w.butMixer());
            QCOMPARE(w.butMixer()->text(), QStringLiteral("&Desktop mixer..."));
        }
        // The saved PATH is put back so later tests see the usual search path.
        qputenv("PATH", saved);
    }
};

QTEST_MAIN(FrmVolumesTest)
#include "frmVolumes_test.moc"

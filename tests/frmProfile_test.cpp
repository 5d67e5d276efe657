// "What's your name?": typing is filtered at once, Enter takes the name and the
// window closes, Escape and Cancel keep the player, Delete refuses the player at
// the table, and the window opens from South's face.
#include "platform/qt_dialog_run.h"
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "stats/frmProfile.h"
#include "stats/profile.h"
#include "stats/profile_form.h"
#include "table/clsPlayer.h"
#include "qt_table_window.h"
#include "qt_poll.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Acts in the profile window once it is up; false when it never came.
void InProfileWindow(QWidget* owner, bool& seen, std::function<void(frmProfile&)> act) {
    Until(owner, [&seen, act] {
        auto* w = qobject_cast<frmProfile*>(TopDialog());
        if (!w || !w->isVisible()) return false;
        // Typing and moving the focus need the window to have the focus first.
        if (!QTest::qWaitForWindowActive(w) ||
            !QTest::qWaitFor([w] { return QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()); }))
            return false;
        seen = true;
        act(*w);
        return true;
    });
}

}  // namespace

class FrmProfileTest : public QObject {
    Q_OBJECT
private slots:
    void init() { qputenv("SDL_AUDIODRIVER", "dummy"); }

    void typingIsFilteredAndEnterTakesTheName() {
        TableWindow fixture;
        SetMyOfflineName("Guest");
        frmView& view = fixture.host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        bool seen = false;
        QString shownWhileTyping;
        InProfileWindow(&view, seen, [&](frmProfile& w) {
            QCOMPARE(w.cmbName()->currentText(), QString());   // a guest is asked for a name
            QTest::keyClicks(w.cmbName()->lineEdit(), "Ann!e/..Smithsonian");
            shownWhileTyping = w.cmbName()->currentText();
            w.txtFrom()->setFocus();   // leaving the name box takes the name: a new player
            QCOMPARE(w.txtFrom()->text(), QString("Somewhere out there"));
            w.txtFrom()->selectAll();
            QTest::keyClicks(w.txtFrom(), "Lakeside");
            QTest::keyClick(&w, Qt::Key_Return);
        });
        Game().Seats()->ChangeProfile();
        QVERIFY(seen);
        QCOMPARE(shownWhileTyping, QString("AnneSmithson"));
        QCOMPARE(QString::fromStdString(GetMyOfflineName()), QString("AnneSmithson"));
        QCOMPARE(QString::fromStdString(GetSetting("Profile", "AnneSmithson-From")), QString("Lakeside"));
        QVERIFY(!TopDialog());
    }

    void escapeAndCancelKeepThePlayerAndDeleteRefusesTheCurrentOne() {
        TableWindow fixture;
        SetMyOfflineName("Guest");
        QVERIFY(ChangeName("Guest", "Ann"));
        frmView& view = fixture.host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        for (bool escape : {true, false}) {
            bool seen = false;
            InProfileWindow(&view, seen, [&](frmProfile& w) {
                QCOMPARE(w.cmbName()->currentText(), QString("Ann"));
                QCOMPARE(w.windowTitle(), QString("What's your name?"));
                w.cmbName()->lineEdit()->setText("Bo");
                w.txtFrom()->setFocus();   // leaving the name box shows Bo's (new) profile
                QCOMPARE(w.txtFrom()->text(), QString("Somewhere out there"));
                if (escape) QTest::keyClick(&w, Qt::Key_Escape);
                else QTest::mouseClick(w.butCancel(), Qt::LeftButton);
            });
            Game().Seats()->ChangeProfile();
            QVERIFY(seen);
            QCOMPARE(QString::fromStdString(GetMyOfflineName()), QString("Ann"));
            QCOMPARE(QString::fromStdString(GetSetting("Profile", "Bo-Picture")), QString());
        }
        bool seen = false;
        InProfileWindow(&view, seen, [&](frmProfile& w) {
            // The refusal is a message box over the window; answer it, then close.
            Until(&w, [&w] {
                QWidget* box = TopDialog();
                if (!box || box == &w || !box->isVisible()) return false;
                QTest::keyClick(box, Qt::Key_Return);
                return true;
            });
            QTest::mouseClick(w.butDelete(), Qt::LeftButton);
            QVERIFY(TopDialog() == &w);
            QTest::mouseClick(w.butCancel(), Qt::LeftButton);
        });
        Game().Seats()->ChangeProfile();
        QVERIFY(seen);
        QCOMPARE(QString::fromStdString(GetSetting("Profile", "Ann-Picture")), QString("7"));
    }

    void southsFaceOpensTheWindowAndTheScreenshotIsSaved() {
        TableWindow fixture;
        SetMyOfflineName("Guest");
        QVERIFY(ChangeName("Guest", "Ann"));
        SaveSetting("Profile", "Ann-From", "Lakeside");
        SaveSetting("Profile", "Ann-Info", "Gin on Sundays, chess in the week.");
        SaveSetting("Profile", "Ann-PicName", "Casey");
        Game().Seats()->LoadProfileInfo("Ann");
        Game().Seats()->SetNotPlayingFlags();
        Game().Eng->m_strGameState = "Pickup";
        frmView& view = fixture.host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        view.grab();
        clsPlayer& player = *Game().Player;
        const QPoint face(player.GetFaceX(SOUTH) + player.GetFrameWidth() / 2,
                          player.GetFaceY(SOUTH) + player.GetFrameHeight() / 2);
        bool seen = false;
        QImage portrait;
        InProfileWindow(&view, seen, [&](frmProfile& w) {
            QCOMPARE(w.txtFrom()->text(), QString("Lakeside"));
            QCOMPARE(w.txtInfo()->toPlainText(), QString("Gin on Sundays, chess in the week."));
            portrait = w.picPerson()->pixmap().toImage();
            QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
            w.grab().save(QStringLiteral(CRESTGIN_SCREENSHOTS "/profile-window.png"));
            QTest::mouseClick(w.butOK(), Qt::LeftButton);
        });
        QTest::mouseClick(&view, Qt::LeftButton, {}, face);
        QVERIFY(seen);
        // The portrait is drawn, not the grey unknown face: its middle holds skin tones.
        QVERIFY(!portrait.isNull());
        const QColor middle = portrait.pixelColor(portrait.width() / 2, portrait.height() / 2);
        QVERIFY2(middle.red() > middle.blue() + 30, qPrintable(middle.name()));
    }
};

QTEST_MAIN(FrmProfileTest)
#include "frmProfile_test.moc"

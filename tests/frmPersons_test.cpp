// The character windows on screen: choosing three opponents by mouse, one by
// keys, a character's details from the opponents window leading on to the
// editor, renaming a character and giving it a face of the person's own, and
// Cancel leaving the seats as they were.
#include "ai/clsBot.h"
#include "ai/frmDetails.h"
#include "ai/frmEditPers.h"
#include "ai/qt_face_tile.h"
#include "core/clsEngRummy.h"
#include "core/host_services.h"
#include "core/runtime.h"
#include "options/clsOpts.h"
#include "platform/qt_dialog_run.h"
#include "rules/clsScorecard.h"
#include "stats/profile.h"
#include "table/clsTable.h"
#include "table/frmConfirm.h"
#include "table/frmPersons.h"
#include "table/frmPlayerSelection.h"
#include "table/persons_form.h"
#include "table/table_menus.h"
#include "qt_table_window.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// Acts on the windows as they come up, one step per window: a step names the
// window it expects on top (its class) and what to do there. A step may
// open another window; the driver goes on working inside it.
class Script {
public:
    // The window field is matched against the exact class name of the dialog on top, and act
    // receives that dialog; a step's own QVERIFY failures are caught after act returns.
    struct Step {
        QString window;
        std::function<void(QWidget&)> act;
    };
    // The first tick is scheduled at once, so the Script must be built before the menu command
    // that opens the first window; its ticks then fire inside that command's modal loop.
    explicit Script(std::vector<Step> steps) : m_steps(std::move(steps)) { Schedule(); }
    // This is also true after a failed check, because Tick then skips every remaining step.
    bool Finished() const { return m_next == m_steps.size(); }
    // Holds the class names of the windows acted on, in order, for messages when a test fails.
    QStringList seen;

private:
    // A timer does not fire again while its own slot runs, and a step's act may
    // run a nested window: every tick is a timer of its own.
    void Schedule() { QTimer::singleShot(120, &m_context, [this] { Tick(); }); }
    // Each tick first schedules the next one, so if act opens a modal window and blocks, ticks go
    // on firing inside that window's loop. A tick that finds no dialog, or a dialog of another
    // class, does nothing and waits. For example, the frmEditPers step after a Message step runs
    // only once the frmConfirm box has closed.
    void Tick() {
        if (Finished()) return;
        Schedule();
        QWidget* top = TopDialog();
        // The comparison uses the exact class name, not inherits(), so a subclass never matches a
        // step meant for its base.
        if (!top || QString::fromLatin1(top->metaObject()->className()) != m_steps[m_next].window) return;
        seen << top->metaObject()->className();
        // m_next moves on before act runs, so a nested tick during act looks for the following
        // step and never repeats this one.
        Step& step = m_steps[m_next++];
        step.act(*top);
        // A failed check leaves its windows open: they close, so the test ends instead of waiting.
        if (QTest::currentTestFailed()) {
            // Marking every step as done stops further acts and lets
            // QTRY_VERIFY(script.Finished()) end at once.
            m_next = m_steps.size();
            // Each pass rejects whatever dialog is then on top, up to ten deep, unwinding nested
            // windows from the innermost outward.
            for (int guard = 0; guard < 10; ++guard)
                if (auto* dialog = qobject_cast<QDialog*>(TopDialog())) dialog->reject();
        }
    }
    std::vector<Step> m_steps;
    size_t m_next = 0;
    // Used as the context object of every singleShot, so ticks still pending when the Script is
    // destroyed are dropped instead of calling into freed memory.
    QObject m_context;
};

// The message box on top: its text is kept, Enter answers it.
Script::Step Message(QString* text) {
    // A null text pointer keeps nothing and only answers the box.
    return {QStringLiteral("frmConfirm"), [text](QWidget& w) {
                // The message is the longest text the box shows.
                for (QLabel* label : w.findChildren<QLabel*>())
                    if (text && label->text().size() > text->size()) *text = label->text();
                // Enter is sent only after the labels are read, because answering closes the box.
                QTest::keyClick(&w, Qt::Key_Return);
            }};
}

// A QVERIFY failure here returns only from Click, not from the test. The failure is still
// recorded, and Script::Tick then closes the open windows.
void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    QVERIFY(w && w->isVisible());
    QTest::mouseClick(w, button, {}, w->rect().center());
}

// A fixture whose constructor sets the offline name, the player count, the not-playing flags and
// the game state before any window opens. The tests read its host and its dir, which come from
// TableWindow.
struct Table : TableWindow {
    Table(int players) {
        SetMyOfflineName("Ann");
        Game().Scorecard->SetPlayerConfigOption(players == 2 ? 0 : 3);
        Game().Player->SetNotPlayingFlags();
        Game().Eng->m_strGameState = "Pickup";
        Game().Table->setAIPlayers(0, 1, 2);   // Pella West, Rook East, Nadia North
    }
};

}  // namespace

// Each test builds its own fixture, lists one Script step per expected window, runs a menu command
// and waits for the script to finish. Only then does it check the game's state.
class FrmPersonsTest : public QObject {
    Q_OBJECT
private slots:
    // SDL's dummy audio driver lets sounds play with no audio device on the test machine.
    void init() { qputenv("SDL_AUDIODRIVER", "dummy"); }

    void threeOpponentsByMouseAndTheScreenshot() {
        Table fixture(4);
        frmView& view = fixture.host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        // Read before any change, so the later check can show that the new opponents moved the
        // difficulty level.
        const int before = Game().Table->calcDifficulty();
        QString significant, seatsAfterClicks;
        QImage shot;
        Script script({
            {"frmPersons",
             [&](QWidget& w) {
                 auto& f = static_cast<frmPersons&>(w);
                 QCOMPARE(f.picFace(0)->Caption(), QString("1 Pella"));
                 QVERIFY(f.picFace(7)->HasPicture());   // the game's own portrait, not the unknown face
                 QVERIFY(f.lblDetails()->isVisible());
                 // Seats are clicked first and faces afterwards. The expected result
                 // "Gusto,Pip,Lumi" shows faces 7, 6 and 5 going to West, North and East in the
                 // order those seats were clicked.
                 for (int seat : {WEST, NORTH, EAST}) Click(f.picSeat(seat));
                 // Clicking a seat alone leaves its caption as the seat's name.
                 QCOMPARE(f.picSeat(NORTH)->Caption(), QString("North"));
                 for (int face : {7, 6, 5}) Click(f.picFace(face));
                 seatsAfterClicks = f.picSeat(WEST)->Caption() + "," + f.picSeat(NORTH)->Caption() + "," +
                                    f.picSeat(EAST)->Caption();
                 QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
                 shot = f.grab().toImage();
                 shot.save(QStringLiteral(CRESTGIN_SCREENSHOTS "/opponents-window.png"));
                 Click(f.butOK());
             }},
            Message(&significant),
        });
        // This call returns only after the opponents window and the message box are closed; both
        // steps run inside it.
        RunMenuCommand(menu::ChangePlayers, 0);
        QTRY_VERIFY(script.Finished());
        QCOMPARE(seatsAfterClicks, QString("Gusto,Pip,Lumi"));
        QCOMPARE(significant, QString("Your new player selection(s) have made a significant change in the game's "
                                      "difficulty level."));
        QCOMPARE(QString::fromStdString(Game().Player->GetName(WEST)), QString("Gusto"));
        QCOMPARE(QString::fromStdString(Game().Player->GetName(NORTH)), QString("Pip"));
        QCOMPARE(QString::fromStdString(Game().Player->GetName(EAST)), QString("Lumi"));
        QCOMPARE(Game().Player->GetStyle(EAST), 5);
        const int after = Game().Table->m_iDifficultyLevel;
        QVERIFY(after != before);
        QVERIFY2(view.windowTitle().contains(QString::fromStdString(clsTable::DifficultyWord(after))),
                 qPrintable(view.windowTitle()));
        QVERIFY(QString::fromStdString(Game().Opts->GetOpt("W")).startsWith("Gusto"));
        QVERIFY(QString::fromStdString(Game().Opts->GetOpt("E")).startsWith("Lumi"));
        // The faces are drawn in the window (they fill its upper half): skin tones, not only felt and brass.
        QVERIFY(!shot.isNull());
        // Pixels are sampled every 4 pixels in the upper half. A pixel counts when red beats both
        // green and blue by more than 40: (200,150,120) counts, but (200,170,120) does not, since
        // green trails by only 30.
        int warm = 0;
        for (int x = 0; x < shot.width(); x += 4)
            for (int y = 0; y < shot.height() / 2; y += 4) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > c.green() + 40 && c.red() > c.blue() + 40) ++warm;
            }
        QVERIFY2(warm > 200, "the portraits' skin tones show");
    }

    void oneOpponentByKeysWithHappyFacesAndDetails() {
        Table fixture(2);
        frmView& view = fixture.host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        QString detailsCaption;
        bool changeButtonShown = true, happyDrawn = false;
        Script script({
            {"frmPersons",
             [&](QWidget& w) {
                 auto& f = static_cast<frmPersons&>(w);
                 // The face is grabbed before and after H so the two images can be compared; a
                 // changed image that still has a picture means the happy face was drawn.
                 const QImage plain = f.picFace(3)->grab().toImage();
                 QTest::keyClick(&f, Qt::Key_H);
                 happyDrawn = f.picFace(3)->grab().toImage() != plain && f.picFace(3)->HasPicture();
                 // The frmDetails step that follows runs inside this key press's modal window;
                 // Escape there brings back the third step, on frmPersons.
                 QTest::keyClick(&f, Qt::Key_2, Qt::ShiftModifier);   // Rook's details over the window
             }},
            {"frmDetails",
             [&](QWidget& w) {
                 auto& d = static_cast<frmDetails&>(w);
                 detailsCaption = d.lblCaption()->text();
                 changeButtonShown = d.butChangePlayers()->isVisible();
                 QTest::keyClick(&d, Qt::Key_Escape);
             }},
            {"frmPersons",
             [&](QWidget& w) {
                 // After the details window closes, the same frmPersons window is matched again by
                 // the next step.
                 QTest::keyClick(&w, Qt::Key_5);   // two players: Tad takes the one opponent's seat
                 QCOMPARE(static_cast<frmPersons&>(w).picSeat(NORTH)->Caption(), QString("Tad"));
                 QTest::keyClick(&w, Qt::Key_Return);
             }},
        });
        RunMenuCommand(menu::ChangePlayers, 0);
        QTRY_VERIFY(script.Finished());
        QVERIFY(happyDrawn);
        QCOMPARE(detailsCaption, QString("Details on Rook's playing style"));
        QVERIFY(!changeButtonShown);
        QCOMPARE(QString::fromStdString(Game().Player->GetName(NORTH)), QString("Tad"));
        QCOMPARE(Game().Player->GetStyle(NORTH), 4);
        QVERIFY(QString::fromStdString(Game().Opts->GetOpt("N")).startsWith("Tad"));
    }

    void editNameAndFaceThenCancelTheOpponents() {
        Table fixture(4);
        frmView& view = fixture.host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        // The temporary folder holds a 60 by 80 solid-colour picture, which later shows up in the
        // editor's preview.
        TempDir pictures;
        const QString face = QString::fromStdString((pictures.path() / "mine.png").string());
        QImage picture(60, 80, QImage::Format_RGB32);
        picture.fill(QColor(30, 60, 200));
        QVERIFY(picture.save(face));
        QStringList asked;
        // The first question is answered with the picture's path and the second with an empty
        // string, so the checks expect exactly two questions.
        fixture.host.faceFileAnswer = [&](std::string_view title) {
            asked << QString::fromStdString(std::string(title));
            return asked.size() == 1 ? face.toStdString() : std::string();   // no happy face
        };
        QString refusal, happyQuestion, saved, captionAfterEdit, faceAfterEdit, seatAfterEdit;
        QColor previewMiddle;
        Script script({
            {"frmPersons", [&](QWidget& w) { Click(static_cast<frmPersons&>(w).picFace(0), Qt::RightButton); }},
            {"frmDetails", [&](QWidget& w) { Click(static_cast<frmDetails&>(w).picPerson()); }},
            {"frmEditPers",
             [&](QWidget& w) {
                 auto& e = static_cast<frmEditPers&>(w);
                 QCOMPARE(e.windowTitle(), QString("Edit Pella's playing style"));
                 QCOMPARE(e.txtName()->text(), QString("Pella"));
                 // This click produces the refusal box that the next Message step reads and
                 // answers.
                 Click(e.txtPicture());   // a built-in character's face stays
             }},
            Message(&refusal),
            {"frmEditPers",
             [&](QWidget& w) {
                 auto& e = static_cast<frmEditPers&>(w);
                 e.txtName()->selectAll();
                 // The checks below expect the saved name "Zed_Q_R S", not the text typed here.
                 QTest::keyClicks(e.txtName(), "Zed Q R S");
                 e.cmbLevel(0)->setCurrentIndex(2);
                 // setCurrentIndex does not emit activated, which Qt sends only for user choices,
                 // so the signal is emitted by hand to reach the editor's handler.
                 emit e.cmbLevel(0)->activated(2);
                 // The first picture question gets the file; the happy-face question then appears
                 // as a message box, and its file request gets the empty answer.
                 Click(e.picPerson());
             }},
            Message(&happyQuestion),
            {"frmEditPers",
             [&](QWidget& w) {
                 auto& e = static_cast<frmEditPers&>(w);
                 const QImage preview = e.picPerson()->grab().toImage();
                 // The sample sits at half the width and a third of the height, inside the picture
                 // filled with (30,60,200); the check wants blue above 150 and red below 80.
                 previewMiddle = preview.pixelColor(preview.width() / 2, preview.height() / 3);
                 QTest::keyClick(&e, Qt::Key_Return);
             }},
            Message(&saved),
            {"frmDetails",
             [&](QWidget& w) {
                 captionAfterEdit = static_cast<frmDetails&>(w).lblCaption()->text();
                 QTest::keyClick(&w, Qt::Key_Return);
             }},
            {"frmPersons",
             [&](QWidget& w) {
                 auto& f = static_cast<frmPersons&>(w);
                 faceAfterEdit = f.picFace(0)->Caption();
                 seatAfterEdit = f.picSeat(WEST)->Caption();
                 Click(f.picSeat(EAST));
                 Click(f.picFace(7));
                 // Cancel here discards the seat changes just made, while the earlier edit of the
                 // character stays saved.
                 Click(f.butCancel());
             }},
        });
        RunMenuCommand(menu::ChangePlayers, 0);
        QTRY_VERIFY(script.Finished());
        QVERIFY(refusal.startsWith("You cannot customize the picture of the built-in players."));
        QVERIFY(happyQuestion.startsWith("Please select a picture to be used for the happy face."));
        QCOMPARE(asked.size(), 2);
        QVERIFY2(previewMiddle.blue() > 150 && previewMiddle.red() < 80, qPrintable(previewMiddle.name()));
        QCOMPARE(saved, QString("Zed_Q_R S's name, picture, and play personality have been saved for future games."));
        QCOMPARE(captionAfterEdit, QString("Details on Zed_Q_R S's playing style"));
        QCOMPARE(faceAfterEdit, QString("1 Zed_Q_R S"));
        QCOMPARE(seatAfterEdit, QString("Zed_Q_R S"));
        // The edit is kept; the seats chosen afterwards went with Cancel.
        QCOMPARE(QString::fromStdString(Game().Bot->GetName(0)), QString("Zed_Q_R S"));
        QCOMPARE(Game().Bot->GetSkill(0), 2);
        QCOMPARE(QString::fromStdString(Game().Player->GetName(WEST)), QString("Zed_Q_R S"));
        QCOMPARE(QString::fromStdString(Game().Player->GetName(EAST)), QString("Rook"));
        // The custom face is written under the fixture's own folder, named after the saved
        // character name.
        QVERIFY(std::filesystem::exists(fixture.dir.path() / "Gin" / "Faces" / "Custom" / "Zed_Q_R S.png"));
        QCOMPARE(QString::fromStdString(GetSetting("Custom players", "Ann-Name0")), QString("Zed_Q_R S"));
        QVERIFY(QString::fromStdString(Game().Opts->GetOpt("W")).startsWith("Zed_Q_R S"));
    }

    void theSeatMenuReplacesOneCharacter() {
        Table fixture(4);
        frmView& view = fixture.host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        QString description, level;
        Script script({
            {"frmPlayerSelection",
             [&](QWidget& w) {
                 auto& s = static_cast<frmPlayerSelection&>(w);
                 QCOMPARE(s.windowTitle(), QString("Choose replacement for Rook at East position"));
                 // Sets up the choice read below; row 2 of this group is Gusto, as the description
                 // check confirms.
                 QCOMPARE(s.lstGroup(2)->count(), 3);   // Lumi, Pip, Gusto
                 s.lstGroup(2)->setCurrentRow(2);
                 description = s.lblDescription()->text();
                 level = s.lblLevel(3)->text();
                 QVERIFY(s.picPerson()->HasPicture());
                 Click(s.butOK());
             }},
        });
        // Passing EAST opens the replacement choice for that seat only; the other seats keep their
        // characters.
        RunMenuCommand(menu::ChangePlayer, EAST);
        QTRY_VERIFY(script.Finished());
        QVERIFY2(description.startsWith("Gusto has played"), qPrintable(description));
        QCOMPARE(level, QString("Aggressiveness: Forceful"));
        QCOMPARE(QString::fromStdString(Game().Player->GetName(EAST)), QString("Gusto"));
        // The replacement takes on the chosen character's style as well as its name.
        QCOMPARE(Game().Player->GetStyle(EAST), 7);
    }
};

QTEST_MAIN(FrmPersonsTest)
#include "frmPersons_test.moc"

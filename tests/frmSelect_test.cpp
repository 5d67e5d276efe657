// The picture chooser on screen: the frame follows the mouse and the arrow
// keys, a click, Enter or a digit chooses, Escape cancels, and Browse and
// Download end the chooser with what the caller needs.
#include "table/frmSelect.h"

#include "core/clsDeck.h"
#include "platform/qt_dialog_run.h"
#include "table/clsTable.h"
#include "qt_table_window.h"

#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Every entry uses the same picture file, named "Deck 1" through "Deck n".
std::vector<PictureChoice> Pictures(int n) {
    std::vector<PictureChoice> list;
    for (int i = 0; i < n; ++i) list.push_back({"\\Decks\\Blue.gif", "Deck " + std::to_string(i + 1)});
    return list;
}

// Cells are found by the object name "cell" followed by the index; a missing cell gives null.
QToolButton* Cell(frmSelect& w, int i) { return w.findChild<QToolButton*>(QStringLiteral("cell%1").arg(i)); }

// Pixels of the frame's gold in a cell as drawn now.
int GoldPixels(QToolButton* cell) {
    const QImage img = cell->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Gold here means red above 200, green between 160 and 215, and blue below 110; a cell
            // with no frame counts zero.
            n += c.red() > 200 && c.green() > 160 && c.green() < 215 && c.blue() < 110;
        }
    return n;
}

}  // namespace

class SelectWindowTest : public QObject {
    Q_OBJECT
private slots:
    void arrowKeysMoveTheFrameAndADigitChooses() {
        TableWindow fixture;
        SelectForm form("Decks", Pictures(6), "Decks");
        frmSelect w(form);
        QVERIFY(ShowActive(w));
        QCOMPARE(GoldPixels(Cell(w, 0)), 0);
        // Starting with no frame, the first Right places it on cell 0 rather than moving it along.
        QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(form.Highlight(), 0);
        QVERIFY(GoldPixels(Cell(w, 0)) > 40);
        // Down moves one row of three, from 0 to 3, and the frame leaves cell 0.
        QTest::keyClick(&w, Qt::Key_Down);   // six pictures lie in rows of three
        QCOMPARE(form.Highlight(), 3);
        QCOMPARE(GoldPixels(Cell(w, 0)), 0);
        QVERIFY(GoldPixels(Cell(w, 3)) > 40);
        // Two Lefts step back from 3 to 1.
        QTest::keyClick(&w, Qt::Key_Left);
        QTest::keyClick(&w, Qt::Key_Left);
        QCOMPARE(form.Highlight(), 1);
        // Digits count from one, so "5" chooses index 4 and closes the chooser.
        QTest::keyClick(&w, Qt::Key_5);
        QVERIFY(form.Done());
        QCOMPARE(form.Result().index, 4);
        QVERIFY(!w.isVisible());
    }

    void theMouseMovesTheFrameAndAClickChooses() {
        TableWindow fixture;
        SelectForm form("Decks", Pictures(4), "Decks");
        frmSelect w(form);
        QVERIFY(ShowActive(w));
        QTest::mouseMove(Cell(w, 2), QPoint(20, 20));
        // Hover arrives through queued events, so the highlight is retried until it reaches 2.
        QTRY_COMPARE(form.Highlight(), 2);
        QVERIFY(GoldPixels(Cell(w, 2)) > 40);
        // Enter chooses where the frame is, whichever way it got there.
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(form.Result().index, 2);

        SelectForm second("Decks", Pictures(4), "Decks");
        frmSelect w2(second);
        QVERIFY(ShowActive(w2));
        QTest::mouseClick(Cell(w2, 1), Qt::LeftButton);
        QCOMPARE(second.Result().index, 1);
        QVERIFY(!w2.isVisible());
    }

    void escapeAndCancelKeepTheOldPicture() {
        TableWindow fixture;
        // Both ways of cancelling are checked, each on a fresh form and window.
        for (bool byKey : {true, false}) {
            SelectForm form("Decks", Pictures(3), "Decks");
            frmSelect w(form);
            QVERIFY(ShowActive(w));
            QTest::keyClick(&w, Qt::Key_Right);
            if (byKey)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("butCancel")), Qt::LeftButton);
            QVERIFY(form.Done());
            // An index of -1 stands for no choice, so the caller keeps the picture it had.
            QCOMPARE(form.Result().index, -1);
            QVERIFY(!w.isVisible());
        }
    }

    // The deck chooser of the table: Browse, and the deck takes the picture.
    void browseBringsAPictureOfOnesOwnToTheDeck() {
        TableWindow fixture;
        const QString mine = QString::fromStdString((fixture.dir.path() / "Sunset.png").string());
        // A 40×30 image is saved in the temporary folder, and the host answers the file request
        // with its path instead of showing a file dialog.
        QImage(40, 30, QImage::Format_RGB32).save(mine);
        fixture.host.pictureFileAnswer = [&] { return mine.toStdString(); };
        bool browsed = false, sawDownload = false;
        QTimer timer;
        timer.setInterval(50);
        // prompt runs the chooser modally, so a 50 ms timer finds it on top, notes whether
        // Download is offered, and clicks Browse only the first time.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* chooser = qobject_cast<frmSelect*>(TopDialog()); chooser && !browsed) {
                sawDownload = chooser->findChild<QPushButton*>(QStringLiteral("butDownload")) != nullptr;
                browsed = true;
                QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("butBrowse")), Qt::LeftButton);
            }
        });
        timer.start();
        Game().Deck->prompt();
        timer.stop();
        QVERIFY(browsed);
        QVERIFY(sawDownload);
        // The deck takes the file's name alone, and a copy of the file lands in Common
        // Files/Decks.
        QCOMPARE(QString::fromStdString(Game().Table->m_theme.m_strDeckFname), QStringLiteral("Sunset.png"));
        QVERIFY(QFile::exists(QString::fromStdString((fixture.dir.path() / "Common Files" / "Decks" / "Sunset.png").string())));
    }

    void downloadEndsTheChooserForTheManager() {
        TableWindow fixture;
        // With "Tables" as the third argument the chooser shows Download, and choosing it sets the
        // download flag with an index of -1.
        SelectForm form("Felts", Pictures(2), "Tables");
        frmSelect w(form);
        QVERIFY(ShowActive(w));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("butDownload")), Qt::LeftButton);
        QVERIFY(form.Done());
        QVERIFY(form.Result().download);
        QCOMPARE(form.Result().index, -1);
        QVERIFY(!w.isVisible());

        // A chooser of menu pictures offers neither.
        SelectForm menu("Game Menu", Pictures(2));
        frmSelect m(menu);
        QVERIFY(!m.findChild<QPushButton*>(QStringLiteral("butBrowse")));
        QVERIFY(!m.findChild<QPushButton*>(QStringLiteral("butDownload")));
    }
};

QTEST_MAIN(SelectWindowTest)
#include "frmSelect_test.moc"

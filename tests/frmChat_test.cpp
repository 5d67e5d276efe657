// The message log on the table, driven as a person drives it: shown and hidden
// by its key, typed into, scrolled by wheel, strip and keys, its links clicked,
// and copied out.
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "platform/qt_dialog_run.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsChat.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/frmView.h"
#include "qt_table_window.h"

#include <QClipboard>
#include <QTimer>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>

#include <functional>

class FrmChatTest : public QObject {
    Q_OBJECT
public slots:
    // Stands in for the desktop's browser: every address handed out lands here.
    void openAddress(const QUrl& url) { m_opened << url.toString(); }

private slots:
    void initTestCase() {
        for (const char* scheme : {"http", "https", "mailto", "ftp", "file", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openAddress");
    }
    void cleanupTestCase() {
        for (const char* scheme : {"http", "https", "mailto", "ftp", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    void init() {
        m_opened.clear();
        m_table = std::make_unique<TableWindow>();
        Game().Player->SetNotPlayingFlags();
        for (const char* c : {"2D", "3D", "4D", "9H", "JS", "QS", "KS", "AC", "5C", "8H"}) Game().Hand->AddCard(SOUTH, TextToCard(c));
        for (const char* c : {"7C", "7S", "7H", "6D", "TC", "TD", "2S", "3S", "4S", "KH"}) Game().Hand->AddCard(NORTH, TextToCard(c));
        for (const char* c : {"AD", "5D", "6H", "9C"}) Game().Stock->AddStockCard(TextToCard(c));
        Game().Stock->PutDiscard(TextToCard("QH"));
        Game().Eng->m_strGameState = "DiscardOrMeld";
        QVERIFY(ShowAt(View(), 1000, 740));
        View().setFocus();
    }
    void cleanup() { m_table.reset(); }

    // Ctrl+E lays the log along the bottom beside the score pad; South's face
    // and hand move up above it, and the strip is drawn with the chat card.
    void theLogTakesAStripAlongTheBottom() {
        clsChat& chat = Chat();
        const int faceBefore = Game().Player->GetFaceY(SOUTH);
        const QImage before = View().grab().toImage();
        QTest::keyClick(&View(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(chat.m_flgIsVisible);
        View().repaint();
        const clsScorecard& pad = *Game().Scorecard;
        QCOMPARE(chat.GetTop() + chat.GetHeight(), pad.m_iTop + pad.m_iHeight);   // feet in line
        QCOMPARE(chat.GetLeft(), Game().Player->GetFaceX(SOUTH));
        QVERIFY(chat.GetTop() + chat.GetHeight() <= Game().Table->m_iTableHeight);
        QVERIFY(Game().Player->GetFaceY(SOUTH) + Game().Player->GetFrameHeight() <= chat.GetTop());
        QVERIFY(Game().Player->GetCardsTop(SOUTH) + Game().Deck->ScaledCardY() <= chat.GetTop());
        QVERIFY(Game().Player->GetFaceY(SOUTH) < faceBefore);
        QVERIFY(chat.m_iTextLines >= 3);
        for (int i = 0; i < 6; ++i) AddChatLine("(Rook) Line number " + std::to_string(i) + " of the log.");
        View().repaint();
        const QImage after = View().grab().toImage();
        const QRect strip(chat.GetLeft(), chat.GetTop(), chat.GetWidth(), chat.GetHeight());
        QVERIFY(Differs(before, after, strip));
        // The text is drawn in its colour: dark red pixels for a line in brackets.
        QVERIFY(HasColourNear(after, strip, QColor(128, 0, 0)));
        QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
        QVERIFY(after.save(QStringLiteral(CRESTGIN_SCREENSHOTS "/message-log.png")));
        QTest::keyClick(&View(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!chat.m_flgIsVisible);
        QCOMPARE(Game().Player->GetFaceY(SOUTH), faceBefore);
        QCOMPARE(chat.GetHistoryLines(), 6);   // hidden, the log keeps its lines
    }

    // A click on the log opens the line, every character goes in, Enter sends it
    // under the player's name; Escape closes it unsent.
    void typingAndSending() {
        clsChat& chat = Shown();
        OpenLine(chat);
        Type(QStringLiteral("Hello, \u00e9t\u00e9!"));
        QVERIFY(chat.m_flgEnteringText);
        QCOMPARE(QString::fromStdString(chat.m_strCurrentMsg), QStringLiteral("Hello, \u00e9t\u00e9!"));
        QTest::keyClick(&View(), Qt::Key_Backspace);
        QTest::keyClick(&View(), Qt::Key_Return);
        QVERIFY(!chat.m_flgEnteringText);
        QCOMPARE(QString::fromStdString(chat.LinesInOrder().back()), QStringLiteral("[Guest] Hello, \u00e9t\u00e9"));
        QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(chat.GetLeft() + 40, chat.GetTop() + chat.GetHeight() / 2));
        QVERIFY(chat.m_flgEnteringText);
        QTest::keyClicks(&View(), QStringLiteral("never sent"));
        QTest::keyClick(&View(), Qt::Key_Escape);
        QVERIFY(!chat.m_flgEnteringText);
        QCOMPARE(chat.GetHistoryLines(), 1);
        QVERIFY2(!TopDialog(), "Escape in the line closes the line, not the game menu");
    }

    void tabCompletesAnEmoteFromTheMacroFile() {
        clsChat& chat = Shown();
        OpenLine(chat);
        QTest::keyClicks(&View(), QStringLiteral("/wa"));
        QTest::keyClick(&View(), Qt::Key_Tab);
        QCOMPARE(QString::fromStdString(chat.m_strCurrentMsg), QStringLiteral("/wave"));
        QVERIFY2(!TopDialog(), "Tab in the line completes, it does not open the game menu");
        QTest::keyClick(&View(), Qt::Key_Return);
        QCOMPARE(chat.GetHistoryLines(), 0);   // an emote adds nothing to the log
    }

    void scrollingByWheelStripAndKeys() {
        clsChat& chat = Shown();
        for (int i = 0; i < 40; ++i) AddChatLine("line " + std::to_string(i));
        QVERIFY(chat.IsAtEnd());
        const QPoint inside(chat.GetLeft() + 40, chat.GetTop() + 10);
        const int top = chat.m_iTopMsg;
        QWheelEvent wheel(inside, View().mapToGlobal(inside), QPoint(), QPoint(0, 360), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&View(), &wheel);
        QCOMPARE(chat.m_iTopMsg, top - 3);
        QTest::keyClick(&View(), Qt::Key_PageDown);
        QVERIFY(chat.IsAtEnd());
        // Held down on the upper half of the strip, the log keeps scrolling up.
        const QPoint strip(chat.GetLeft() + chat.GetWidth() - 5, chat.GetTop() + 5);
        QTest::mousePress(&View(), Qt::LeftButton, {}, strip);
        QVERIFY(View().IsChatScrollRepeating());
        QTRY_VERIFY_WITH_TIMEOUT(top - chat.m_iTopMsg >= 3, 20000);
        QTest::mouseRelease(&View(), Qt::LeftButton, {}, strip);
        const int held = top - chat.m_iTopMsg;
        QVERIFY2(held >= 3, qPrintable(QString::number(held)));
        // Released, it stops: the repeat ends without another step.
        QTRY_VERIFY_WITH_TIMEOUT(!View().IsChatScrollRepeating(), 20000);
        QCOMPARE(top - chat.m_iTopMsg, held);
        QTest::keyClick(&View(), Qt::Key_PageUp);
        QCOMPARE(top - chat.m_iTopMsg, held + chat.m_iTextLines - 1);
    }

    // With the log shown and its line closed, the table's keys play: S draws from the
    // stock, D takes the upcard, K knocks, and Shift+Delete opens the play history;
    // nothing of it lands in the line or empties the log.
    void tableKeysPlayWhileTheLineIsClosed() {
        clsChat& chat = Shown();
        AddChatLine("kept");
        struct Case {
            Qt::Key key;
            const char* what;
            std::function<bool()> played;
        };
        const Case cases[] = {
            {Qt::Key_S, "S draws from the stock", [] { return Game().Stock->GetStockClicked(); }},
            {Qt::Key_D, "D takes the upcard", [] { return Game().Stock->GetDiscardClicked() > 0; }},
            {Qt::Key_K, "K knocks", [] { return Game().Scorecard->IsKnockerClicked(); }},
        };
        for (const Case& c : cases) {
            Game().Stock->SetStockClicked(false);
            Game().Stock->SetDiscardClicked(-2);
            Game().Scorecard->SetKnockerClicked(0);
            QTest::keyClick(&View(), c.key);
            QVERIFY2(c.played(), c.what);
            QVERIFY2(!chat.m_flgEnteringText, c.what);
            QVERIFY2(chat.m_strCurrentMsg.empty(), c.what);
        }
        QString opened;
        QTimer::singleShot(0, &View(), [&] {
            if (QWidget* w = TopDialog()) {
                opened = QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        });
        QTest::keyClick(&View(), Qt::Key_Delete, Qt::ShiftModifier);
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringLiteral("frmHistory"), 10000);
        QCOMPARE(chat.GetHistoryLines(), 1);
        QCOMPARE(QString::fromStdString(chat.LinesInOrder().back()), QStringLiteral("kept"));
        // Once the person opens the line, the same letters are typed into it.
        OpenLine(chat);
        QTest::keyClicks(&View(), QStringLiteral("sdk"));
        QCOMPARE(QString::fromStdString(chat.m_strCurrentMsg), QStringLiteral("sdk"));
    }

    // Only a web or mail address ever reaches the desktop.
    void linksOpenOnlyWebAddresses() {
        clsChat& chat = Shown();
        AddChatLine("see https://example.org/gin or ftp://example.org/x");
        View().repaint();
        for (const char* word : {"https://example.org/gin", "ftp://example.org/x"}) {
            const QPoint at = WordAt(chat, word);
            QVERIFY2(at.x() >= 0, word);
            QTest::mouseClick(&View(), Qt::LeftButton, {}, at);
        }
        QCOMPARE(m_opened, QStringList{QStringLiteral("https://example.org/gin")});
        QVERIFY2(!chat.m_flgEnteringText, "a click on a link opens no line");
    }

    void theLogIsCopiedOut() {
        clsChat& chat = Shown();
        AddChatLine("first");
        AddChatLine("second");
        QTest::keyClick(&View(), Qt::Key_X, Qt::ControlModifier);
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY2(text.contains(QStringLiteral("CHAT HISTORY  FROM")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("first\r\nsecond\r\n")));
        QCOMPARE(QString::fromStdString(chat.LinesInOrder().back()).trimmed(), QStringLiteral("Contents of chatcard placed on system clipboard."));
    }

private:
    frmView& View() { return m_table->host.View(); }
    clsChat& Chat() { return *GameChat(); }
    clsChat& Shown() {
        if (!Chat().m_flgIsVisible) QTest::keyClick(&View(), Qt::Key_E, Qt::ControlModifier);
        View().repaint();
        return Chat();
    }
    // A click on the log's text opens its line, as a person opens it.
    void OpenLine(clsChat& chat) {
        QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(chat.GetLeft() + 40, chat.GetTop() + chat.GetHeight() / 2));
        QVERIFY(chat.m_flgEnteringText);
    }
    // Keys as a keyboard sends them, letters beyond ASCII too.
    void Type(const QString& text) {
        for (QChar c : text) {
            const int key = c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                            : c == ' '                           ? Qt::Key_Space
                                                                 : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&View(), &press);
            QApplication::sendEvent(&View(), &release);
        }
    }
    static bool Differs(const QImage& a, const QImage& b, const QRect& r) {
        for (int y = r.top(); y < r.bottom(); y += 3)
            for (int x = r.left(); x < r.right(); x += 3)
                if (a.pixel(x, y) != b.pixel(x, y)) return true;
        return false;
    }
    static bool HasColourNear(const QImage& img, const QRect& r, QColor c) {
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x) {
                const QColor p = img.pixelColor(x, y);
                if (std::abs(p.red() - c.red()) < 24 && std::abs(p.green() - c.green()) < 24 && std::abs(p.blue() - c.blue()) < 24) return true;
            }
        return false;
    }
    // The middle of a word shown in the log, in window pixels; (-1, -1) when not shown.
    static QPoint WordAt(const clsChat& chat, const std::string& word) {
        for (const clsChat::ViewLine& line : chat.GetView().lines)
            for (const clsChat::Segment& s : line.segments)
                if (s.text == word) return {chat.GetLeft() + s.x + s.width / 2, chat.GetTop() + line.y + chat.LineHeight() / 2};
        return {-1, -1};
    }
    std::unique_ptr<TableWindow> m_table;
    QStringList m_opened;
};

QTEST_MAIN(FrmChatTest)
#include "frmChat_test.moc"

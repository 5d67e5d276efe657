// Every window a player meets is as big as what it shows: no scroll bar, no text
// cut off at the edge of its box, no box outside its window. Run at the table
// scales of the suite (the desktop's text at 150% and 200%, a screen of pixel
// ratio 2); each window is grabbed into screenshots/ for a look by eye.
#include "addons/frmPlugin.h"
#include "addons/plugin_manager.h"
#include "core/clsDeck.h"
#include "core/clsBoard.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "options/clsOptsDlg.h"
#include "platform/qt_dialog_run.h"
#include "rules/clsScorecard.h"
#include "rules/frmScore.h"
#include "rules/frmScoreHistory.h"
#include "rules/score_windows.h"
#include "session/online_service.h"
#include "stats/profile_form.h"
#include "table/frmHistory.h"
#include "table/frmView.h"
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "core/startup.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "core/clsStock.h"
#include "table/meld_layout.h"
#include "support/four_seat_deal.h"
#include "qt_run_guards.h"
#include "qt_table_window.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace fs = std::filesystem;

namespace {

int Area(const QRect& r) { return r.isEmpty() ? 0 : r.width() * r.height(); }

QString ScaleName() { return qEnvironmentVariable("CRESTGIN_SCALE_NAME", QStringLiteral("100")); }

// Strips the mnemonic ampersands from a caption, so that they add nothing to the measured width. A
// doubled "&&" shows as one literal ampersand, so it is parked on a control character while the
// single ones are removed, then restored; for example "&Save && Quit" becomes "Save & Quit".
QString Plain(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// What does not fit in a window as it is drawn now, one line per fault.
QStringList Overflows(QWidget& window, const QString& what) {
    // One line per fault found. An empty list means the window fits at this scale.
    QStringList faults;
    // The window's own rectangle in its own coordinates. Every child's rectangle is mapped into
    // these coordinates before it is tested against this one.
    const QRect inside = window.rect();
    // The whole window on the screen (a laptop's, at this scale).
    const QRect screen = window.screen()->availableGeometry();
    // The window may not be larger than the screen's available area in either direction.
    if (window.width() > screen.width() || window.height() > screen.height())
        faults << what + QStringLiteral(": the window (%1 x %2) is bigger than the screen (%3 x %4)")
                             .arg(window.width()).arg(window.height()).arg(screen.width()).arg(screen.height());
    // A child's rectangle in the window's coordinates: the child's top-left mapped up through its
    // parents, with its size kept as it is.
    auto where = [&](QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    // Fault lines name a widget by its object name, or by its class name when it has none.
    auto name = [](QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    // Any visible scroll bar means the content did not fit its area. isVisibleTo asks about
    // visibility relative to the window, so a hidden parent hides the bar too.
    for (QAbstractScrollArea* a : window.findChildren<QAbstractScrollArea*>()) {
        if (!a->isVisibleTo(&window)) continue;
        if (a->horizontalScrollBar()->isVisibleTo(&window)) faults << what + QStringLiteral(": a sideways scroll bar in ") + name(a);
        if (a->verticalScrollBar()->isVisibleTo(&window)) faults << what + QStringLiteral(": a scroll bar in ") + name(a);
        if (!inside.contains(where(a))) faults << what + QStringLiteral(": ") + name(a) + QStringLiteral(" reaches outside the window");
    }
    for (QLabel* l : window.findChildren<QLabel*>()) {
        // Hidden labels and labels with no text cannot overflow.
        if (!l->isVisibleTo(&window) || l->text().isEmpty()) continue;
        // contentsRect already leaves out the frame and the contents margins. The label's own
        // margin is cut from every side as well, so the box is just the room the text is drawn in.
        const QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        QSize need;
        // Rich text is laid out in a QTextDocument with the label's font and no document margin.
        // The width is bound only for word-wrapped labels, so idealWidth is either the width of
        // the wrapped text or the width of its longest unwrapped line; ceil rounds fractional
        // sizes up.
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(l->text());
            if (l->wordWrap()) doc.setTextWidth(box.width());
            need = QSize(static_cast<int>(std::ceil(doc.idealWidth())), static_cast<int>(std::ceil(doc.size().height())));
        } else {
            // For plain text, boundingRect lays out the text inside the box with the label's
            // alignment and wrap flags. It returns a rectangle larger than the box when the text
            // needs more room than the box gives.
            const QFontMetrics fm(l->font());
            const int flags = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextExpandTabs;
            need = fm.boundingRect(box, flags, Plain(l->text())).size();
        }
        // Only the first 40 characters of the text go into the fault line.
        const QString label = what + QStringLiteral(": \"") + l->text().left(40) + QStringLiteral("\" ");
        if (need.width() > box.width()) faults << label + QStringLiteral("is wider than its box (%1 > %2)").arg(need.width()).arg(box.width());
        if (need.height() > box.height()) faults << label + QStringLiteral("is taller than its box (%1 > %2)").arg(need.height()).arg(box.height());
        if (!inside.contains(where(l))) faults << label + QStringLiteral("lies outside the window");
    }
    // A button must show its whole caption. The caption's width plus 12 pixels (4 for a picture
    // cell) must not exceed the button's width: an 80-pixel caption on a 90-pixel push button
    // needs 92, so it is reported as cut off.
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&window) || b->text().isEmpty()) continue;
        const QFontMetrics fm(b->font());
        const QString text = Plain(b->text());
        const QString label = what + QStringLiteral(": button \"") + text + QStringLiteral("\" ");
        // A picture cell carries its name under the picture; a button has padding either side.
        const bool cell = b->inherits("QToolButton");
        if (fm.horizontalAdvance(text) + (cell ? 4 : 12) > b->width()) faults << label + QStringLiteral("is cut off");
        if (fm.height() > b->height()) faults << label + QStringLiteral("is too low for its text");
        if (!inside.contains(where(b))) faults << label + QStringLiteral("lies outside the window");
    }
    // For each entry of a list: its left edge, 22 pixels when it has a tick box, its text width
    // and 6 pixels more must fit in the viewport. For example, left 2 + tick 22 + text 200 + 6 =
    // 230 is cut off in a viewport 220 wide.
    for (QListWidget* list : window.findChildren<QListWidget*>()) {
        if (!list->isVisibleTo(&window)) continue;
        const QFontMetrics fm(list->font());
        const int room = list->viewport()->width();
        for (int i = 0; i < list->count(); ++i) {
            const QRect r = list->visualItemRect(list->item(i));
            // The tick box stands before the text.
            const int tick = (list->item(i)->flags() & Qt::ItemIsUserCheckable) ? 22 : 0;
            if (r.left() + tick + fm.horizontalAdvance(list->item(i)->text()) + 6 > room)
                faults << what + QStringLiteral(": list entry \"") + list->item(i)->text() + QStringLiteral("\" is cut off");
        }
    }
    return faults;
}

void Keep(QWidget& window, const QString& file) {
    QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
    window.grab().save(QStringLiteral(CRESTGIN_SCREENSHOTS "/fit-%1-%2.png").arg(file, ScaleName()));
}

// Runs open(), which shows a window of its own and waits on it; once that window
// is up, it is checked and closed. False when no window came.
bool WhileOpen(const std::function<void()>& open, const std::function<void(QWidget&)>& check) {
    // Set by the first tick that finds a visible window, so the check runs once even if more ticks
    // are already queued.
    bool seen = false;
    QTimer driver;
    // open() blocks in an event loop of its own; this timer fires inside that loop. Ticks do
    // nothing until TopDialog() gives a visible window.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* top = TopDialog();
        if (seen || !top || !top->isVisible()) return;
        seen = true;
        driver.stop();
        // Delivers pending layout and resize events, so the sizes that are measured are the ones
        // the window will show.
        QCoreApplication::sendPostedEvents();
        check(*top);
        // A dialog is rejected, so open() returns as if the player had cancelled; any other window
        // is closed.
        if (auto* d = qobject_cast<QDialog*>(top)) d->reject();
        else top->close();
    });
    // The timer has to be started before open(), because open() does not return until its window
    // is gone.
    driver.start(0);
    open();
    return seen;
}

// An agreement of a few paragraphs, each one line of text as a service sends it.
std::string LongAgreement() {
    // Four numbered paragraphs. Each is one long line ending in two CRLF pairs, so only wrapping
    // can make it fit the window.
    std::string text;
    for (int i = 1; i <= 4; ++i)
        text += std::to_string(i) + ". By using the online features of this game you agree that your name, your games and your "
                                    "messages may be seen by the other players at the table, and that we may keep the record "
                                    "of a game for as long as it takes to settle a dispute about its result.\r\n\r\n";
    return text;
}

}  // namespace

// Each test slot gets a fresh table window from init. Check screenshots a window and adds its
// faults to m_faults, and most slots then fail with every collected fault joined one per line.
class FrmFitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TableWindow> m_table;
    // Collects faults across all the Check calls of one test; it is cleared in init.
    QStringList m_faults;

    // Posted events are flushed first, so the screenshot and the measurements see the finished
    // layout. Faults are tagged with the scale, for example "Game variation at 150%".
    void Check(QWidget& window, const QString& what, const QString& file) {
        QCoreApplication::sendPostedEvents();
        Keep(window, file);
        m_faults << Overflows(window, what + QStringLiteral(" at ") + ScaleName() + QLatin1Char('%'));
    }

private slots:
    // Options are reset and the online service address is emptied before each test, so no earlier
    // test's settings change what a window shows. The view is then shown at 1000 x 720.
    void init() {
        m_table = std::make_unique<TableWindow>();
        Game().Opts->ResetOptions("");
        SetOnlineServiceAddress("");
        m_faults.clear();
        QVERIFY(ShowAt(m_table->host.View(), 1000, 720));
    }
    // Destroys the table window after each test, so the next init starts from a new one.
    void cleanup() { m_table.reset(); }

    void theGameVariationPickerShowsEveryVariation() {
        QVERIFY(WhileOpen([] { Game().OptsDlg->PromptGameVariation(); },
                          [&](QWidget& w) { Check(w, QStringLiteral("Game variation"), QStringLiteral("variation")); }));
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
    }

    void theFaceChooserShowsEveryFace() {
        ProfileForm form;
        // The form is given a player name before the chooser is opened.
        form.nameText = "Pat";
        QVERIFY(WhileOpen([&] { form.ChangeFace(); },
                          [&](QWidget& w) { Check(w, QStringLiteral("Face chooser"), QStringLiteral("faces")); }));
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
    }

    // The game menu is drawn like the other windows of the game, its tiles captioned
    // at the window's text size, the frame round a tile no taller than the tile.
    void theGameMenuIsABrassWindowWithReadableCaptions() {
        // Counts every tool button seen in the menu; exactly 6 are expected.
        int cells = 0;
        QVERIFY(WhileOpen([] { Game().OptsDlg->ShowGameMenu(); },
                          [&](QWidget& w) {
                              Check(w, QStringLiteral("Game menu"), QStringLiteral("game-menu"));
                              // The menu must draw its own frame: a system title bar counts as a
                              // fault.
                              if (!(w.windowFlags() & Qt::FramelessWindowHint)) m_faults << QStringLiteral("game menu: a system title bar");
                              for (QToolButton* cell : w.findChildren<QToolButton*>()) {
                                  ++cells;
                                  const QString what = QStringLiteral("game menu tile %1: ").arg(cell->objectName());
                                  if (cell->text().isEmpty()) m_faults << what + QStringLiteral("no caption");
                                  // QFontInfo reports the pixel size the font really resolved to,
                                  // not the size that was asked for.
                                  if (QFontInfo(cell->font()).pixelSize() < 12) m_faults << what + QStringLiteral("caption smaller than 12 pixels");
                                  // A tile may be no taller than its size hint, the height of its
                                  // picture and caption.
                                  if (cell->height() > cell->sizeHint().height()) m_faults << what + QStringLiteral("taller than its tile and caption");
                              }
                          }));
        QCOMPARE(cells, 6);
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
    }

    // Each set of card faces shows by one card of it, in a card's proportions.
    void theCardFaceChooserShowsOneCardOfEachSet() {
        int cells = 0;
        QVERIFY(WhileOpen([] { Game().Deck->CardsPrompt(); },
                          [&](QWidget& w) {
                              Check(w, QStringLiteral("Card faces"), QStringLiteral("card-faces"));
                              for (QToolButton* cell : w.findChildren<QToolButton*>()) {
                                  // The icon is rendered at the cell's icon size. The bounding box
                                  // of every pixel with nonzero alpha is built up by uniting
                                  // one-pixel rectangles, starting from a null rectangle.
                                  const QImage icon = cell->icon().pixmap(cell->iconSize()).toImage();
                                  QRect drawn;
                                  for (int y = 0; y < icon.height(); ++y)
                                      for (int x = 0; x < icon.width(); ++x)
                                          if (icon.pixelColor(x, y).alpha() > 0) drawn |= QRect(x, y, 1, 1);
                                  // The ratio is 0 when nothing was drawn, which always fails the
                                  // check. With 71/96 ≈ 0.740 and a tolerance of 0.08, ratios from
                                  // about 0.66 to 0.82 pass; a face drawn 71 x 96 passes, one
                                  // drawn 96 x 96 (ratio 1.0) does not.
                                  const double ratio = drawn.height() > 0 ? double(drawn.width()) / drawn.height() : 0;
                                  if (std::abs(ratio - 71.0 / 96.0) > 0.08)
                                      m_faults << QStringLiteral("card faces: \"%1\" is drawn %2 x %3, not as a card")
                                                      .arg(cell->text()).arg(drawn.width()).arg(drawn.height());
                                  ++cells;
                              }
                          }));
        QVERIFY(cells >= 2);
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
    }

    void theAddOnManagerShowsNamesAuthorsDatesAndItsStatus() {
        // Two add-ons are written into the temporary table's folder: one with a long name and a
        // description file with author and date, and one of card decks. The list should then show
        // two entries.
        const fs::path plugins = m_table->dir.path() / "Common Files" / "Plugins";
        const std::string longName = "Players - The Grand Old Characters of the Riverboat";
        WriteFile(plugins / longName / "Pers.txt", "Name0=Tom\n");
        WriteFile(plugins / (longName + ".txt"),
                  "Desc = Eight card sharps of the old river trade, each with a voice of their own.\n"
                  "Author = Marguerite Delacroix-Whitfield\nUpdated = Wednesday, December 13, 2026\n");
        WriteFile(plugins / "Decks - Birds" / "Decks" / "Birds.png", "png");
        PluginManager manager;
        frmPlugin window(manager, &m_table->host.View());
        window.show();
        // QTRY_COMPARE polls, letting events run, until the values match or its timeout passes;
        // the manager fills the list asynchronously.
        QTRY_COMPARE(window.lstPlugins()->count(), 2);
        manager.Select(1);
        QTRY_COMPARE(window.lblAuthor()->text(), QStringLiteral("Author: Marguerite Delacroix-Whitfield"));
        // A long status line is set and announced through onChange; the test waits for the label
        // to show it before measuring.
        manager.status = longName + " downloaded and installed!";
        manager.onChange();
        QTRY_COMPARE(window.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), QString::fromStdString(manager.status));
        Check(window, QStringLiteral("Add-on manager"), QStringLiteral("addons"));
        window.reject();
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
    }

    void thePlayHistoryShowsAWholeHand() {
        clsBoard& board = *Game().Board;
        // A long hand: thirty turns of draws and discards.
        for (int turn = 1; turn <= 30; ++turn) {
            // Odd turns are South's and even turns North's; every third turn uses the other pair
            // of cards.
            const int seat = turn % 2 ? SOUTH : NORTH;
            board.AddPlayToHistory(seat, turn % 3 ? "TH" : "QS", "Draw");
            board.AddPlayToHistory(seat, turn % 3 ? "9C" : "KD", "Discard");
        }
        frmHistory window(&m_table->host.View());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The history must really run over many lines, or a window too small for a whole hand
        // could still pass.
        QVERIFY(window.HistoryText().count(QLatin1Char('\n')) >= 10);
        Check(window, QStringLiteral("Play History"), QStringLiteral("play-history"));
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
    }

    void theTermsOfServiceAreWrappedToTheWindow() {
        // The score history window is reused to show the agreement text.
        frmScoreHistory window(QStringLiteral("Terms of Service"), QString::fromStdString(LongAgreement()), &m_table->host.View());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Check(window, QStringLiteral("Terms of Service"), QStringLiteral("terms"));
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
    }

    void theScoreHistoryShowsAWholeGame() {
        clsScorecard& s = *Game().Scorecard;
        // The score and its history are cleared, and the history's first entry is closed off
        // before hand 1.
        s.ResetScore();
        s.ResetScoreHistory();
        s.SetEndScoreHistory();
        for (int hand = 1; hand <= 14; ++hand) {
            s.SetHandNumInGame(hand);
            // Each hand adds 7 + hand points to one side: hand 1 gives South 8, hand 14 gives
            // North 21.
            s.AddScore(hand % 2 ? SOUTH : NORTH, 7 + hand, true);
            s.SetEndScoreHistory();
            s.SetMaxHandsPlayed(hand + 1);
        }
        frmScoreHistory window(QStringLiteral("Game Scoring History"), QString::fromStdString(ScoreHistoryText()),
                               &m_table->host.View());
        // The text must reach the last hand before the window is shown and measured.
        QVERIFY(window.Text().contains(QStringLiteral("Hand #14")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Check(window, QStringLiteral("Score History"), QStringLiteral("score-history"));
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join(QLatin1Char('\n'))));
    }

    // The score window after a hand of four stands where it hides neither the piles
    // nor what any side seat's laid-out cards are: at most a sliver of a corner
    // index where the table is too crowded for the window to miss them all.
    void theScoreWindowLeavesThePilesAndTheHandsInSight() {
        frmView& view = m_table->host.View();
        DealFourSeats({"KD", "QD", "JD", "5H", "7H", "9S", "TS", "QC", "KC", "2H", "3H", "AS"});
        // Melds are worked out for all four seats, as at the end of a hand.
        for (int s = 0; s < 4; ++s) Game().Hand->CalcMelds(s, false);
        view.SetHandScoreShown(true);
        frmScore window(&view);
        // The window is centred over the view first; PlaceResultWindow then chooses where it
        // finally stands.
        window.CentreOver(&view);
        view.PlaceResultWindow(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window's frame, mapped from screen coordinates into the view's.
        const QRect placed(view.mapFromGlobal(window.frameGeometry().topLeft()), window.frameGeometry().size());
        const int cw = CardW(), ch = CardH();
        const clsStock& stock = *Game().Stock;
        // The piles span from the stock pile's left edge to the discard pile's right edge, one
        // card high from the stock's top.
        const QRect piles(QPoint(stock.m_iStockPileLeft, stock.GetTop()), QPoint(stock.m_iDiscardPileLeft + cw, stock.GetTop() + ch));
        QImage shot = view.grab().toImage();
        {
            QPainter p(&shot);
            p.drawPixmap(placed.topLeft(), window.grab());
        }
        QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
        shot.save(QStringLiteral(CRESTGIN_SCREENSHOTS "/fit-score-window-%1.png").arg(ScaleName()));
        QVERIFY2(!placed.intersects(piles), "the score window covers the piles");
        const MeldCardSize card = EndOfHandCardSize();
        for (int seat : {WEST, EAST})
            for (const PlacedCard& c : EndOfHandCards(seat))
                QVERIFY2(4 * Area(placed.intersected(QRect(c.x, c.y, card.indexW, card.indexH))) <= card.indexW * card.indexH,
                         qPrintable(QStringLiteral("the score window covers %1 of seat %2").arg(QString::fromStdString(CardToText(c.card))).arg(seat)));
        window.reject();
        view.SetHandScoreShown(false);
    }

    // A whole table of 1000 x 720 in the middle of a hand: the status line keeps
    // clear of the score pad's hand counter and of every card.
    void theStatusLineCoversNothingOnTheTable() {
        // The fixture's table is dropped, so a whole game can run in a host of its own, started as
        // an unattended player called Pat.
        m_table.reset();
        TempDir dir;
        QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
        StoreUnattendedStart(dir.path() / "cfg" / "settings.ini", "Pat");
        GameScope scope(host);
        frmView& view = host.View();
        // Set once the measurements are taken; later ticks do nothing.
        bool shot = false;
        QRect label, southFrame, southCount, pad;
        int southCardsTop = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            // Ticks before the game's objects exist, or before the view is shown, are ignored.
            if (!HasGame() || !Game().Eng || !Game().Table || !Game().Deck || !view.isVisible() || shot) return;
            const bool waiting = Game().Eng->m_Input.m_flgNotSelected;
            const std::string state = Game().Eng->m_strGameState;
            // While the deck waits to be cut, a click in the upper middle of the view cuts it.
            if (Game().Deck->m_flgCuttingDeck && waiting) {
                QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.width() / 2, view.height() / 3));
                return;
            }
            // Acting only while the engine waits for the player, in one of these three states.
            if (!waiting || (state != "DiscardOrMeld" && state != "PickupOrPass" && state != "Pickup")) return;
            // The table is first brought to 1000 x 720, and measuring waits for a later tick so
            // the new size is laid out.
            if (view.size() != QSize(1000, 720)) {
                view.resize(1000, 720);
                return;
            }
            // In the pickup states S is pressed and the driver waits for later ticks, until the
            // discard state comes.
            if (state != "DiscardOrMeld") {
                QTest::keyClick(&view, Qt::Key_S);
                return;
            }
            // A long status line is set before the grab, so the widest status is the one measured.
            view.SetStatus(QStringLiteral("You must discard: Click on a card to select it, or click the Knocker"));
            const QImage image = view.grab().toImage();
            label = view.StatusLabelRect();
            const clsPlayer& player = *Game().Player;
            const int fw = player.GetFrameWidth(), fh = player.GetFrameHeight();
            // South's frame, and the count of its cards on the frame's top edge.
            southFrame = QRect(player.GetFaceX(SOUTH), player.GetFaceY(SOUTH), fw, fh);
            // SeatTagRect gives where South's card count is drawn.
            southCount = view.SeatTagRect(SOUTH);
            const clsScorecard& score = *Game().Scorecard;
            pad = QRect(score.m_iLeft, score.m_iTop, score.m_iWidth, score.m_iHeight);
            southCardsTop = player.GetCardsTop(SOUTH);
            QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
            image.save(QStringLiteral(CRESTGIN_SCREENSHOTS "/fit-table-status-%1.png").arg(ScaleName()));
            shot = true;
            view.close();
        });
        RunGuards guards(host, 90000);
        // Ticks every 20 ms while Main runs the game.
        driver.start(20);
        // Main returns once the driver closes the view after taking its measurements.
        QCOMPARE(Main("", "crestgin"), 0);
        QVERIFY(shot);
        // The status is boxed on the felt when the table leaves no strip for it.
        if (label.isEmpty()) return;
        QVERIFY(!southCount.isEmpty());
        QVERIFY2(!label.intersects(southFrame), "the status covers South's frame");
        QVERIFY2(!label.intersects(southCount), "the status covers the count of South's cards");
        QVERIFY2(!label.intersects(pad), "the status covers the score pad");
        QVERIFY2(label.bottom() < southCardsTop, "the status covers South's cards");
        // The status must also lie wholly within the 1000-pixel width of the table.
        QVERIFY(label.left() >= 0 && label.right() < 1000);
    }
};

// QTEST_MAIN provides main(), which runs every private slot of FrmFitTest as a test.
QTEST_MAIN(FrmFitTest)
#include "frmFit_test.moc"

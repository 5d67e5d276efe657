// Drawing the table on a window under the offscreen platform: open hands, dimmed
// faces, the stock's marks, the picture chooser and the paint watchdog.
#include "ai/clsBot.h"
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "platform/qt_host.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/frmConfirm.h"
#include "table/frmSelect.h"
#include "table/frmView.h"
#include "table/meld_layout.h"
#include "rules/score_pad.h"
#include "table/table_background.h"
#include "qt_table_window.h"
#include "support/four_seat_deal.h"
#include "test_support.h"
#include "qt_poll.h"

#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

QColor At(const QImage& img, int x, int y) {
    return img.pixelColor(static_cast<int>(x * img.devicePixelRatio()), static_cast<int>(y * img.devicePixelRatio()));
}

double MeanLightness(const QImage& img, const QRect& r) {
    double sum = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++n) sum += At(img, x, y).lightness();
    return n ? sum / n : 0;
}

// Four seats with ten cards each, South to play; East's hand sorted by suit.
void DealFour() { DealFourSeats({"QD", "KD", "2H", "3H"}); }

}  // namespace

class FrmDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void init() { g_sngGfxScale = 1.0f; }

    // All cards shown: North and West in rows of four, East one row per suit ending at
    // the right margin, each with its name on a brass plate instead of its frame.
    void openHandsLieInRows() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        frmView& view = host.View();
        view.resize(900, 724);   // a table of 900 x 700: cards at their own size
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const clsPlayer& player = *Game().Player;
        const QImage closed = view.grab().toImage();
        QCOMPARE(Game().Deck->ScaledCardX(), 71);
        // The frame's top edge shows before the hands open.
        const QRect westFrameCorner(player.GetFaceX(WEST) + player.GetFrameWidth() - 12, player.GetFaceY(WEST) + 2, 8, 4);
        Game().Hand->m_flgViewCards = true;
        view.RefreshTable();
        const QImage open = view.grab().toImage();
        if (const char* keep = std::getenv("CRESTGIN_TABLE_SHOT")) open.save(QString::fromUtf8(keep));
        QVERIFY2(std::abs(MeanLightness(open, westFrameCorner) - MeanLightness(closed, westFrameCorner)) > 30, "West's frame gives way");
        const int cw = 71, ch = 96, W = 900;
        const double r = (Game().Deck->m_sngCardXPercent - 0.25) / 2 + 0.25;
        const int rowStep = static_cast<int>(std::lround(ch * Game().Deck->m_sngCardYPercent));
        const int westTop = player.GetCardsTop(WEST) - ch / 2;
        // The hearts row holds four cards, so it reaches further left than the diamonds' three.
        const int eastRow = player.GetCardsTop(EAST) - ch / 2 + 2 * rowStep;
        const int fourthFromRight = W - 12 - cw - static_cast<int>(std::lround(3 * cw * r));
        QVERIFY(MeanLightness(open, QRect(fourthFromRight + 4, eastRow + ch - 20, 6, 8)) > 180);
        // West: three rows (4, 4, 2); the third row's second card is the last one.
        const int lastWestX = player.GetCardsLeft(WEST) + static_cast<int>(std::lround(1 * cw * r));
        const int lastWestY = westTop + 3 * rowStep;
        QVERIFY(MeanLightness(open, QRect(lastWestX + cw - 14, lastWestY + ch - 14, 8, 8)) > 180);
        // Right of it, where a third card of that row would lie, the felt shows.
        const int thirdX = player.GetCardsLeft(WEST) + static_cast<int>(std::lround(2 * cw * r));
        QVERIFY(MeanLightness(open, QRect(thirdX + cw - 6, lastWestY + ch - 14, 4, 8)) < 130);
        // East: three suits, three rows; every row ends at the right margin.
        for (int row = 1; row <= 3; ++row) {
            const int y = player.GetCardsTop(EAST) - ch / 2 + static_cast<int>(std::lround(row * ch * Game().Deck->m_sngCardYPercent));
            QVERIFY2(MeanLightness(open, QRect(W - 12 - 14, y + 4, 8, 6)) > 180, qPrintable(QString::number(row)));
            QVERIFY(MeanLightness(open, QRect(W - 12 + 3, y + 4, 6, 6)) < 150);
        }
        // The name plates sit just above the first rows, where the felt was.
        const int plateMiddle = westTop + rowStep - 4 - 12;
        const QColor plate = At(open, player.GetCardsLeft(WEST) + 10, plateMiddle), felt = At(closed, W / 2, 300);
        QVERIFY2(plate.red() > plate.blue() + 60 && felt.red() < felt.blue() + 30, qPrintable(plate.name() + felt.name()));
    }

    // Faces of the seats whose turn it is not are dimmed; switched off, they are not.
    void facesDimOffTurn() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 900, 724));
        const clsPlayer& player = *Game().Player;
        auto face = [&](const QImage& img, int seat) {
            return MeanLightness(img, QRect(player.GetFaceX(seat) + 16, player.GetFaceY(seat) + 16, player.GetFrameWidth() - 32, 40));
        };
        Game().Opts->m_flgDimFaces = true;
        const QImage southsTurn = view.grab().toImage();
        Game().Indicator->SetPosition(NORTH);
        const QImage northsTurn = view.grab().toImage();
        QVERIFY(face(northsTurn, NORTH) > face(southsTurn, NORTH) + 20);
        QVERIFY(face(northsTurn, SOUTH) + 20 < face(southsTurn, SOUTH));
        Game().Opts->m_flgDimFaces = false;
        const QImage undimmed = view.grab().toImage();
        QVERIFY(std::abs(face(undimmed, SOUTH) - face(southsTurn, SOUTH)) < 3);
    }

    // A seat's happy flag puts its smiling portrait in the frame, and only that seat's.
    void happySeatsSmile() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        clsPlayer& player = *Game().Player;
        const char* names[] = {"Pella", "Rook", "Gusto"};
        for (int seat = WEST; seat <= EAST; ++seat) player.SetPosition(seat, names[seat - WEST]);
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 900, 724));
        auto faceBox = [&](int seat) {
            return QRect(player.GetFaceX(seat) + 10, player.GetFaceY(seat) + 10, player.GetFrameWidth() - 20, player.GetFrameHeight() / 2);
        };
        // Share of a seat's portrait that differs between two pictures.
        auto changed = [&](const QImage& a, const QImage& b, int seat) {
            const QRect r = faceBox(seat);
            int n = 0, total = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x, ++total) {
                    const QColor p = At(a, x, y), q = At(b, x, y);
                    if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 30) ++n;
                }
            return double(n) / total;
        };
        const QImage plain = view.grab().toImage();
        for (int happy = WEST; happy <= EAST; ++happy) {
            player.SetHappy(happy, true);
            const QImage smiling = view.grab().toImage();
            for (int seat = WEST; seat <= EAST; ++seat) {
                const double share = changed(plain, smiling, seat);
                if (seat == happy) QVERIFY2(share > 0.01, qPrintable(QStringLiteral("seat %1: %2").arg(seat).arg(share)));
                else QCOMPARE(share, 0.0);
            }
            // The next reaction clears the smiles: the plain faces are back.
            Game().Opts->SetOpt("AT", "0");
            QCOMPARE(player.CalcHappyAndTaunt(happy), NOBODY);
            QCOMPARE(changed(plain, view.grab().toImage(), happy), 0.0);
        }
    }

    // The stock's marks: the hinted pickup yellow, the chosen one green, a fuller stock thicker.
    void stockMarksAndThickness() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 900, 724));
        const clsStock& stock = *Game().Stock;
        const int left = stock.m_iStockPileLeft, top = stock.GetTop();
        auto colourAt = [&](const QImage& img, int x) { return At(img, x, top + 48); };
        const QImage thin = view.grab().toImage();
        // Four cards: one back, so 6 pixels right of the card's edge is felt.
        const QColor feltRight = colourAt(thin, left + 71 + 4);
        for (int i = 0; i < 27; ++i) Game().Stock->AddStockCard(TextToCard("2H"));
        const QImage thick = view.grab().toImage();
        QVERIFY(colourAt(thick, left + 71 + 4) != feltRight);
        Game().Stock->m_iHintedPickup = PICK_STOCK;
        const QImage hinted = view.grab().toImage();
        const QColor h = colourAt(hinted, left + 10), plain = colourAt(thick, left + 10);
        QVERIFY2(h.red() > plain.red() + 20 && h.green() > plain.green() + 20, qPrintable(h.name() + plain.name()));
        Game().Eng->m_Input.m_iSelected = PICK_STOCK;
        const QColor g = colourAt(view.grab().toImage(), left + 10);
        QVERIFY2(g.green() > plain.green() + 20 && g.red() < h.red(), qPrintable(g.name()));
        // Without shadows the mark is an outline instead of a wash.
        Game().Opts->m_flgDrawShadows = false;
        const QImage outlined = view.grab().toImage();
        QCOMPARE(colourAt(outlined, left + 6 - 1), QColor(0, 255, 0));
    }

    // The chooser's grid: a click on a cell picks that picture for the table.
    void chooserPicksATable() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        frmView& view = host.View();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage before = view.grab().toImage();
        const std::vector<PictureChoice> list = ListTableBackgrounds();
        int walnut = -1;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].label == "Walnut") walnut = static_cast<int>(i);
        QVERIFY(walnut >= 0);
        QString title;
        QSize iconSize;
        Until(&view, [walnut, &title, &iconSize] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* chooser = qobject_cast<frmSelect*>(w); chooser && chooser->isVisible()) {
                    title = chooser->windowTitle();
                    auto* cell = chooser->findChild<QToolButton*>(QStringLiteral("cell%1").arg(walnut));
                    if (!cell) return false;
                    iconSize = cell->iconSize();
                    cell->click();
                    return true;
                }
            return false;
        });
        QVERIFY(ChooseTableBackground());
        QCOMPARE(title, QStringLiteral("Select a table background pattern to use"));
        QCOMPARE(iconSize, QSize(90, 60));
        QVERIFY(QString::fromStdString(Game().Table->m_theme.m_strPicTableFname).startsWith(QStringLiteral("Walnut")));
        const QImage after = view.grab().toImage();
        // The felt between the seats is the walnut now.
        QVERIFY(At(after, 450, 300) != At(before, 450, 300));
        QCOMPARE(QString::fromStdString(view.Felt().isNull() ? "" : "loaded"), QStringLiteral("loaded"));
    }

    // A local change repaints its own rectangle only: the rest of the screen keeps
    // what it showed, even where the table's state has moved on.
    void localRepaintsStayLocal() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 900, 724));
        view.repaint();   // the whole table on the screen before anything changes
        auto screen = [&] { return view.screen()->grabWindow(view.winId()).toImage(); };
        const QImage before = screen();
        const clsStock& stock = *Game().Stock;
        const int left = stock.m_iStockPileLeft, top = stock.GetTop();
        const QRect stockEdge(left + 71 + 2, top + 20, 4, 40);
        const int k = 2, x = Game().Player->GetFanCardX(SOUTH, k) + 3, cardsTop = Game().Player->GetCardsTop(SOUTH);
        const QRect above(x, cardsTop - 12, 6, 8);
        // The stock grows and a card is raised, but only the hand is asked to repaint.
        for (int i = 0; i < 27; ++i) Game().Stock->AddStockCard(TextToCard("2H"));
        Game().Hand->SetCardPopup(Game().Hand->GetCard(SOUTH, clsTable::SlotOfVisualIndex(k)));
        view.RefreshSouthHand();
        QTRY_VERIFY2(MeanLightness(screen(), above) > MeanLightness(before, above) + 60, "the raised card shows");
        QCOMPARE(screen().copy(stockEdge), before.copy(stockEdge));
        // A full refresh brings the rest up to date.
        view.RefreshTable();
        QTRY_VERIFY(screen().copy(stockEdge) != before.copy(stockEdge));
    }

    // Partners: the two partnerships' rows are parted by two red lines across the pad.
    void teamPadIsParted() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 900, 724));
        const clsScorecard& pad = *Game().Scorecard;
        auto red = [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
        const int x = pad.m_iLeft + 40, y = pad.m_iTop + 66 - 3;
        QVERIFY(!red(At(view.grab().toImage(), x, y)));
        Game().Scorecard->m_flgIsTeams = true;
        const QImage teams = view.grab().toImage();
        QVERIFY2(red(At(teams, x, y)) && red(At(teams, x, y + 1)), qPrintable(At(teams, x, y).name()));
        // Hidden by its option, the pad leaves the felt.
        Game().Scorecard->SetVisible(false);
        QVERIFY(!red(At(view.grab().toImage(), x, y)));
    }

    // No frame picture anywhere: the person is asked whether to reset to the defaults.
    void missingFrameOffersAReset() {
        TempDir dir;
        QtHost host(dir.path() / "Gin", {}, dir.path() / "cfg");
        GameScope scope(host);
        scope.objects().CreateAll();
        frmView& view = host.View();
        QString title, text;
        Until(&view, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    title = box->windowTitle();
                    text = box->text();
                    box->button(QMessageBox::Ok)->click();
                    return true;
                }
            return false;
        });
        QVERIFY(!view.LoadPictures());
        QCOMPARE(title, QStringLiteral("Reset to defaults?"));
        QVERIFY2(text.startsWith(QString::fromUtf8(kTitle) + QStringLiteral(" was unable to load BrassFrame.gif from ")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("Click OK to reset to defaults.")));
    }

    // The turn indicator points from the seat whose turn it is; a dialog darkens the table.
    void indicatorAndDimmer() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        Game().Table->m_flgViewStatusbar = true;   // the strip below the table stays undimmed
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 900, 724));
        const clsPlayer& player = *Game().Player;
        // Above South's frame, where the felt is.
        const QRect south(player.GetFaceX(SOUTH) + player.GetFrameWidth() / 2 - 6, player.GetFaceY(SOUTH) - 20, 12, 12);
        const QImage off = view.grab().toImage();
        Game().Indicator->m_flgView = true;
        const QImage on = view.grab().toImage();
        QVERIFY(std::abs(MeanLightness(on, south) - MeanLightness(off, south)) > 30);
        Game().Indicator->SetPosition(NORTH);
        QVERIFY(std::abs(MeanLightness(view.grab().toImage(), south) - MeanLightness(off, south)) < 5);
        // Dimmed, every part of the table is darker, the status strip is not.
        const QRect felt(450, 300, 20, 20), card(Game().Stock->m_iDiscardPileLeft + 10, Game().Stock->GetTop() + 10, 20, 20);
        const QRect strip(5, view.height() - 12, 20, 4);
        const QImage light = view.grab().toImage();
        view.SetScreenDimmed(true);
        const QImage dark = view.grab().toImage();
        QVERIFY(MeanLightness(dark, felt) < MeanLightness(light, felt) * 0.7);
        QVERIFY(MeanLightness(dark, card) < MeanLightness(light, card) * 0.6);
        QCOMPARE(MeanLightness(dark, strip), MeanLightness(light, strip));
        view.SetScreenDimmed(false);
        QCOMPARE(MeanLightness(view.grab().toImage(), card), MeanLightness(light, card));
    }

    // The status bar switch: on, the status line runs in a strip below the table; off,
    // the table takes the whole window and the text shows boxed just under the piles.
    void statusBarSwitchMovesTheStatusText() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 900, 700));
        view.SetStatus(QStringLiteral("Click on a card in either the stock or discard pile"));
        const QRect strip(1, view.height() - 12, 6, 4);   // left of the text
        struct Case {
            bool bar;
            int tableHeight;
        } cases[] = {{true, 700 - 24}, {false, 700}, {true, 700 - 24}};
        for (const Case& c : cases) {
            Game().Opts->SetOpt("VS", c.bar ? "Y" : "N");
            view.RefreshTable();
            const QImage img = view.grab().toImage();
            QCOMPARE(Game().Table->m_iTableHeight, c.tableHeight);
            QCOMPARE(view.IsStatusBarShown(), c.bar);
            const QRect label = view.StatusLabelRect();
            if (c.bar) {
                QVERIFY(label.isEmpty());
                QVERIFY(MeanLightness(img, strip) < 60);   // the dark strip
                continue;
            }
            QVERIFY(!label.isEmpty());
            // Under the piles, above South's raised cards, centred on the piles.
            const clsStock& stock = *Game().Stock;
            const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
            QVERIFY(label.top() >= stock.GetTop() + ch);
            QVERIFY(label.bottom() < Game().Player->GetCardsTop(SOUTH) - 16);
            QVERIFY(std::abs(label.center().x() - (stock.m_iStockPileLeft + stock.m_iDiscardPileLeft + cw) / 2) <= 1);
            const QColor fill = At(img, label.left() + 2, label.top() + 2);
            QVERIFY2(fill.red() > 240 && fill.green() > 240 && fill.blue() > 80 && fill.blue() < 115, qPrintable(fill.name()));
            QVERIFY(MeanLightness(img, label.adjusted(4, 3, -4, -3)) < MeanLightness(img, QRect(label.left() + 1, label.top() + 1, 2, 2)));
            const QColor bottom = At(img, 5, view.height() - 10);   // felt down to the window's edge
            QVERIFY2(bottom.green() > bottom.red() + 20, qPrintable(bottom.name()));
        }
        // Nothing to say, no label.
        Game().Opts->SetOpt("VS", "N");
        view.SetStatus(QString());
        view.grab();
        QVERIFY(view.StatusLabelRect().isEmpty());
    }

    // Small brass buttons take the narrowest picture (of sizes 5 to 9) that fits the caption.
    void smallButtonsFitTheirCaption() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        frmView& view = host.View();
        view.resize(800, 600);   // pictures at their own size
        QVERIFY(view.LoadPictures());
        QCOMPARE(view.GetBrassButtonWidth(9), 46);
        QCOMPARE(view.GetBrassButtonWidth(5), 96);
        QCOMPARE(view.SmallBrassSizeFor(QStringLiteral("OK")), 9);
        const int mid = view.SmallBrassSizeFor(QStringLiteral("Options"));
        QVERIFY(mid < 9 && mid > 5);
        QVERIFY(view.GetBrassButtonWidth(mid) >= QFontMetrics(QFont(QStringLiteral("Liberation Sans"))).horizontalAdvance(QStringLiteral("Options")));
        QCOMPARE(view.SmallBrassSizeFor(QStringLiteral("A caption far too long for any small button")), 5);
    }

    // Free pictures are offered darkened; the others as they are.
    void chooserDarkensFreePictures() {
        TableWindow fixture;
        frmSelect chooser(QStringLiteral("Tables"), {{"\\Tables\\Blue.gif", "Blue", false}, {"\\Tables\\Blue.gif", "Free\\Blue", true}});
        auto* plain = chooser.findChild<QToolButton*>(QStringLiteral("cell0"));
        auto* free = chooser.findChild<QToolButton*>(QStringLiteral("cell1"));
        QVERIFY(plain && free);
        QCOMPARE(free->text(), QStringLiteral("Blue"));
        const QImage a = plain->icon().pixmap(90, 60).toImage(), b = free->icon().pixmap(90, 60).toImage();
        QVERIFY(MeanLightness(b, QRect(10, 10, 70, 40)) < MeanLightness(a, QRect(10, 10, 70, 40)) * 0.8);
    }

    // While the deck deals, each card dealt so far lies face down at its seat.
    void dealtCardsLandAtTheirSeats() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        Game().Player->SetNotPlayingFlags();
        Game().Eng->m_strGameState = "NewHand";
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 900, 724));
        const clsPlayer& player = *Game().Player;
        const QRect west(player.GetCardsLeft(WEST) + 4, player.GetCardsTop(WEST) + player.GetFrameHeight() / 2 + 4, 30, 20);
        const QRect south(player.GetCardsLeft(SOUTH) + 10, player.GetCardsTop(SOUTH) + 10, 40, 40);
        const QImage empty = view.grab().toImage();
        Game().Deck->m_flgAnimating = true;
        Game().Deck->m_dealCards = {{SOUTH, 0}, {NORTH, 0}};
        const QImage dealing = view.grab().toImage();
        QVERIFY(std::abs(MeanLightness(dealing, south) - MeanLightness(empty, south)) > 30);
        // West does not play: nothing lands there.
        QVERIFY(std::abs(MeanLightness(dealing, west) - MeanLightness(empty, west)) < 3);
        Game().Deck->m_dealCards.clear();
        Game().Deck->m_flgAnimating = false;
    }

    // A changed character whose face is gone (its skin removed) is reported once and
    // the characters go back to the defaults; a plain seat name never is.
    void missingCustomFaceResetsTheCharacters() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        Game().Player->SetNotPlayingFlags();
        Game().Eng->m_strGameState = "DiscardOrMeld";
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 900, 724));
        QStringList seen;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    seen << box->text();
                    box->accept();
                } else if (auto* own = dynamic_cast<frmConfirm*>(w); own && own->isVisible()) {
                    // The game's own message box: its words are in its labels.
                    QStringList words;
                    for (QLabel* l : own->findChildren<QLabel*>())
                        if (!l->text().isEmpty()) words << l->text();
                    seen << words.join('\n');
                    own->accept();
                }
            }
        });
        answer.start(50);
        // The paint that finds a face missing asks right after it; the question is
        // answered by the timer above once it shows.
        auto paintAndSettle = [&] {
            view.grab();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        };
        // "North" is no character: nothing is said.
        Game().Player->SetPosition(NORTH, "North");
        paintAndSettle();
        QVERIFY(seen.isEmpty());
        // Slot 2 renamed to a character of a skin that is gone.
        Game().Bot->SetName(2, "Zed");
        Game().Player->SetPosition(NORTH, "Zed");
        view.grab();
        QTRY_COMPARE(seen.size(), 1);
        QVERIFY2(seen[0].contains(QStringLiteral("Your customized AI faces, including Zed appear to be missing.")), qPrintable(seen[0]));
        QCOMPARE(QString::fromStdString(Game().Player->GetName(NORTH)), QStringLiteral("Nadia"));
        QVERIFY(!Game().Bot->AreBotsCustomized());
        // Once is enough.
        Game().Bot->SetName(2, "Zed");
        Game().Player->SetPosition(NORTH, "Zed");
        paintAndSettle();
        QCOMPARE(seen.size(), 1);
    }

    // While a hand's result is read, every hand lies as its melds: each card's rank
    // index shows just as the card alone shows it, and only the deadwood is washed red.
    void handsLieAsMeldsWithTheDeadwoodRed() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        for (int s = 0; s < 4; ++s) Game().Hand->CalcMelds(s, false);
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        view.SetHandScoreShown(true);
        const QImage shot = view.grab().toImage();
        if (const char* keep = std::getenv("CRESTGIN_MELDS_SHOT")) shot.save(QString::fromUtf8(keep));
        const MeldCardSize c = EndOfHandCardSize();
        int deadwood = 0, melded = 0;
        for (int seat = SOUTH; seat <= EAST; ++seat) {
            const std::vector<PlacedCard> placed = EndOfHandCards(seat);
            QCOMPARE(static_cast<int>(placed.size()), Game().Hand->CountCards(seat));
            for (const PlacedCard& card : placed) {
                // The card alone, as DrawCard paints it.
                QPixmap alone(c.w, c.h);
                alone.fill(Qt::white);
                {
                    QPainter p(&alone);
                    view.DrawCard(p, card.card, 0, 0, false);
                }
                const QImage ref = alone.toImage();
                const QRect index(4, 6, c.indexW - 6, c.indexH - 8);
                double diff = 0, redShift = 0;
                int n = 0;
                for (int y = index.top(); y <= index.bottom(); ++y)
                    for (int x = index.left(); x <= index.right(); ++x, ++n) {
                        const QColor on = At(shot, card.x + x, card.y + y), want = ref.pixelColor(x, y);
                        diff += std::abs(on.red() - want.red()) + std::abs(on.green() - want.green()) + std::abs(on.blue() - want.blue());
                        redShift += (on.red() - on.green()) - (want.red() - want.green());
                    }
                const QString what = QStringLiteral("seat %1 card %2").arg(seat).arg(QString::fromStdString(CardToText(card.card)));
                if (card.kind == MeldKind::Deadwood) {
                    ++deadwood;
                    // Redder than the card alone, its index still there under the wash.
                    QVERIFY2(redShift / n > 20, qPrintable(what + QStringLiteral(" red shift %1").arg(redShift / n)));
                    QVERIFY2(diff / n < 140, qPrintable(what + QStringLiteral(" differs by %1").arg(diff / n)));
                } else {
                    ++melded;
                    QVERIFY2(diff / n < 12, qPrintable(what + QStringLiteral(" index hidden: differs by %1").arg(diff / n)));
                }
            }
        }
        QVERIFY(deadwood > 0 && melded > 0);
        // The result read, the hands are held again.
        view.SetHandScoreShown(false);
        QVERIFY(view.grab().toImage() != shot);
    }

    // A raised card stands on top of the fan: its right-hand neighbour no longer covers it.
    void aRaisedCardLiesOnTop() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        const int k = 3, slot = clsTable::SlotOfVisualIndex(k), card = Game().Hand->GetCard(SOUTH, slot);
        Game().Hand->SetCardPopup(card);
        const QImage shot = view.grab().toImage();
        const int x = Game().Player->GetFanCardX(SOUTH, k);
        const int y = Game().Player->GetCardsTop(SOUTH) - static_cast<int>(std::lround(16 * Game().Deck->m_sngScaleFactor));
        // The same card painted once more on top of the picture changes nothing inside it.
        QPixmap again = QPixmap::fromImage(shot);
        {
            QPainter p(&again);
            view.DrawCard(p, card, x, y, true);
        }
        const QImage top = again.toImage();
        const int cw = Game().Deck->ScaledCardX(), ch = Game().Deck->ScaledCardY();
        int differ = 0;
        for (int yy = y + 4; yy < y + ch - 4; yy += 2)
            for (int xx = x + 4; xx < x + cw - 4; xx += 2)
                if (At(shot, xx, yy) != At(top, xx, yy)) ++differ;
        QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels of the raised card are covered").arg(differ)));
    }

    // The knock limit stands in the knocker's ring, clear of the ring, at every scale;
    // the deal's number grows with the table.
    void knockLimitSitsInTheRing() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        SetDealSeed(4711);
        frmView& view = host.View();
        const QSize sizes[] = {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)};
        int lastDealHeight = 0;
        for (const QSize& size : sizes) {
            QVERIFY(ShowAt(view, size.width(), size.height()));
            // "10", gin only ("0"), and Oklahoma with an ace up ("1").
            for (int option : {0, 1, 3}) {
                Game().Scorecard->SetFirstUpcardRank(12);
                Game().Scorecard->SetKnockLimitOption(option);
                view.grab();
                const clsScorecard& pad = *Game().Scorecard;
                const QRect knocker(pad.GetKnockerLeft(), pad.GetKnockerTop(), pad.GetKnockerWidth(), pad.GetKnockerHeight());
                const QRect text = view.KnockLimitRect();
                QVERIFY(!text.isEmpty());
                // Every corner of the figures lies inside the ring's inner edge (8.75 of 48 from (24, 28)).
                const double s = knocker.width() / 48.0;
                const QPointF centre(knocker.left() + 24 * s, knocker.top() + 28 * s);
                for (QPointF corner : {QPointF(text.topLeft()), QPointF(text.topRight()) + QPointF(1, 0), QPointF(text.bottomLeft()) + QPointF(0, 1),
                                       QPointF(text.bottomRight()) + QPointF(1, 1)}) {
                    const double d = std::hypot(corner.x() - centre.x(), corner.y() - centre.y());
                    QVERIFY2(d <= 8.75 * s + 0.5, qPrintable(QStringLiteral("%1x%2 limit %3: corner %4 from the centre")
                                                                 .arg(size.width()).arg(size.height()).arg(pad.GetKnockLimit()).arg(d)));
                }
                // Still a readable figure: at least 7 pixels high at 100%.
                QVERIFY2(text.height() >= 7 * s - 1, qPrintable(QString::number(text.height())));
            }
            const QRect deal = view.DealNumberRect();
            QVERIFY(!deal.isEmpty() && deal.top() >= 0);
            QVERIFY(deal.height() >= lastDealHeight);
            lastDealHeight = deal.height();
        }
        QVERIFY(lastDealHeight >= 24);   // at 200%, not the tiny text of before
    }

    // The pad's names take the colours its contents give: a tie between two seats
    // leaves those two dark blue, the leader green and the last red.
    void padColoursFollowTheStandings() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        DealFour();
        const int scores[4] = {50, 10, 10, 5};   // S W N E
        for (int s = 0; s < 4; ++s) Game().Scorecard->SetScoreHidden(s, scores[s]);
        Game().Indicator->SetPosition(NOBODY);
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 900, 724));
        const QImage shot = view.grab().toImage();
        const clsScorecard& pad = *Game().Scorecard;
        // Pixels of a pad line's name that are clearly green or clearly red.
        auto count = [&](int row, auto&& is) {
            int n = 0;
            for (int y = pad.m_iTop + 30 + 18 * row; y < pad.m_iTop + 30 + 18 * row + 16; ++y)
                for (int x = pad.m_iLeft + 8; x < pad.m_iLeft + 70; ++x)
                    if (is(At(shot, x, y))) ++n;
            return n;
        };
        auto green = [](const QColor& c) { return c.green() > c.red() + 50 && c.green() > c.blue() + 50; };
        auto red = [](const QColor& c) { return c.red() > c.green() + 80 && c.red() > c.blue() + 80; };
        const struct {
            int row;
            int greens, reds;   // 1: some, 0: none
        } rows[] = {{0, 0, 1}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}};   // each for himself: points are penalties
        for (const auto& r : rows) {
            QVERIFY2((count(r.row, green) > 5) == (r.greens == 1), qPrintable(QStringLiteral("row %1 green").arg(r.row)));
            QVERIFY2((count(r.row, red) > 5) == (r.reds == 1), qPrintable(QStringLiteral("row %1 red").arg(r.row)));
        }
    }

    // Slow paints switch the shadows and dimming off, then the card animations.
    void watchdogTradesEffectsForSpeed() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        frmView& view = host.View();
        clsOpts& opts = *Game().Opts;
        opts.m_flgDrawShadows = opts.m_flgDimFaces = opts.m_flgDimInvalid = opts.m_flgViewAnimation = true;
        const qint64 slow = 130'000'000, quick = 5'000'000;
        for (int i = 0; i < 24; ++i) view.PaintWatchdog(slow);
        QVERIFY(opts.m_flgDrawShadows);   // not before the 25th paint
        view.PaintWatchdog(slow);
        QVERIFY(!opts.m_flgDrawShadows && !opts.m_flgDimFaces && !opts.m_flgDimInvalid);
        QVERIFY(opts.m_flgViewAnimation);
        // The sums start over: quick paints after the change keep the animations.
        for (int i = 0; i < 25; ++i) view.PaintWatchdog(quick);
        QVERIFY(opts.m_flgViewAnimation);
        for (int i = 0; i < 200; ++i) view.PaintWatchdog(slow);
        QVERIFY(!opts.m_flgViewAnimation);
    }
};

QTEST_MAIN(FrmDrawingTest)
#include "frmDrawing_test.moc"

// The painted table and the mouse: a real hand played with clicks under the offscreen
// platform, checked on the engine's state and on the grabbed pixels.
#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "core/startup.h"
#include "platform/qt_host.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/frmView.h"
#include "table/meld_layout.h"
#include "qt_run_guards.h"
#include "qt_table_window.h"
#include "test_support.h"

#include <QTest>
#include <QTimer>

namespace fs = std::filesystem;

namespace {

// Mean lightness of a rectangle of the grabbed table (device-independent pixels).
double MeanLightness(const QImage& img, const QRect& r) {
    const qreal dpr = img.devicePixelRatio();
    double sum = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            sum += img.pixelColor(static_cast<int>(x * dpr), static_cast<int>(y * dpr)).lightness();
            ++n;
        }
    return n ? sum / n : 0;
}

int Step() { return Game().Player->GetFanCardX(SOUTH, 1) - Game().Player->GetCardsLeft(SOUTH); }

// The centre of the k-th card of South's fan, in its visible strip.
QPoint SouthCard(int k) {
    return {Game().Player->GetFanCardX(SOUTH, k) + Step() / 2, Game().Player->GetCardsTop(SOUTH) + CardH() / 2};
}

// The strip of the k-th card that no neighbour covers, between its top and bottom rows.
QRect VisibleStrip(int k, int top, int height) {
    return QRect(Game().Player->GetFanCardX(SOUTH, k) + 3, top, std::max(Step() - 6, 2), height);
}

}  // namespace

class FrmTableTest : public QObject {
    Q_OBJECT
private slots:
    // Stock, card, discard pile: one turn of South played with the mouse only.
    void playsATurnWithTheMouse() {
        TempDir dir;
        QtHost host(dir.path() / "Gin", CRESTGIN_DATA, dir.path() / "cfg");
        GameScope scope(host);
        frmView& view = host.View();
        enum class Step { Start, Drawn, Chosen, Discarded, Done };
        Step step = Step::Start;
        int drawnCard = NO_CARD, chosenCard = NO_CARD, stockBefore = -1, stockAfterDraw = -1, chosenK = 3;
        int handAfterDraw = -1, handAfterDiscard = -1, topAfterDiscard = NO_CARD;
        double stripBefore = -1, stripRaised = -1, leftOfHand = -1, rightOfHand = -1;
        double lastCardFace = -1;
        bool sawSouthCardsPainted = true;
        std::string history;
        QImage shot;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (!HasGame() || !Game().Eng || !Game().Table || !Game().Deck || !Game().Stock || !view.isVisible()) return;
            clsTable& table = *Game().Table;
            const std::string state = Game().Eng->m_strGameState;
            const bool waiting = table.Input().m_flgNotSelected;
            const bool southsTurn = Game().Indicator && Game().Indicator->GetPosition() == SOUTH;
            if (Game().Deck->m_flgCuttingDeck && waiting) {
                QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.width() / 2, view.height() / 3));
                return;
            }
            if (!waiting || !southsTurn) return;
            const clsStock& stock = *Game().Stock;
            const QPoint stockAt(stock.m_iStockPileLeft + CardW() / 2, stock.GetTop() + CardH() / 2);
            const QPoint discardAt(stock.m_iDiscardPileLeft + CardW() / 2, stock.GetTop() + CardH() / 2);
            const clsHand& hand = *Game().Hand;
            if (step == Step::Start && (state == "PickupOrPass" || state == "Pickup")) {
                // On the upcard offer the stock passes; on a draw (or the second offer) it draws.
                stockBefore = stock.GetStockCount();
                QTest::mouseClick(&view, Qt::LeftButton, {}, stockAt);
            } else if (step == Step::Start && state == "DiscardOrMeld") {
                step = Step::Drawn;
                stockAfterDraw = stock.GetStockCount();
                drawnCard = stock.m_iLastPickup;
                handAfterDraw = hand.CountCards(SOUTH);
                QImage before = view.grab().toImage();
                const int n = hand.CountCards(SOUTH), top = Game().Player->GetCardsTop(SOUTH);
                // Every card of the fan shows its light face where the layout puts it;
                // the felt shows just left and right of the fan.
                for (int k = 0; k + 1 < n; ++k)
                    if (MeanLightness(before, VisibleStrip(k, top + 4, CardH() - 12)) < 150) sawSouthCardsPainted = false;
                const int left = Game().Player->GetCardsLeft(SOUTH), lastX = Game().Player->GetFanCardX(SOUTH, n - 1);
                leftOfHand = MeanLightness(before, QRect(left - 10, top + 20, 6, CardH() - 40));
                rightOfHand = MeanLightness(before, QRect(lastX + CardW() + 8, top + 20, 6, CardH() - 40));
                lastCardFace = MeanLightness(before, QRect(lastX + 4, top + 4, CardW() - 8, CardH() - 8));
                stripBefore = MeanLightness(before, VisibleStrip(chosenK, top - 12, 8));
                chosenCard = hand.GetCard(SOUTH, clsTable::SlotOfVisualIndex(chosenK));
                QTest::mouseClick(&view, Qt::LeftButton, {}, SouthCard(chosenK));
                step = Step::Chosen;
            } else if (step == Step::Chosen && state == "DiscardOrMeld" && hand.GetPassSelections(0) == chosenCard) {
                shot = view.grab().toImage();
                const int top = Game().Player->GetCardsTop(SOUTH);
                stripRaised = MeanLightness(shot, VisibleStrip(chosenK, top - 12, 8));
                shot.save(QString::fromStdString((dir.path() / "table.png").string()));
                if (const char* keep = std::getenv("CRESTGIN_TABLE_SHOT")) shot.save(QString::fromUtf8(keep));
                QTest::mouseClick(&view, Qt::LeftButton, {}, discardAt);
                step = Step::Discarded;
            } else if (step == Step::Discarded && Game().Hand->CountCards(SOUTH) == handAfterDraw - 1) {
                handAfterDiscard = hand.CountCards(SOUTH);
                topAfterDiscard = stock.GetDiscard(stock.GetDiscardCount());
                history = Game().Board->GetPlayHistory();
                step = Step::Done;
                view.close();
            }
        });
        QTimer watch;   // after South's discard the turn moves on before the next wait
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (step == Step::Discarded && HasGame() && Game().Hand && Game().Hand->CountCards(SOUTH) == handAfterDraw - 1 &&
                Game().Stock->GetDiscard(Game().Stock->GetDiscardCount()) == chosenCard) {
                handAfterDiscard = Game().Hand->CountCards(SOUTH);
                topAfterDiscard = chosenCard;
                history = Game().Board->GetPlayHistory();
                step = Step::Done;
                view.close();
            }
        });
        RunGuards guards(host, 90000);
        driver.start(150);
        watch.start(20);
        QCOMPARE(Main("", "crestgin"), 0);

        QCOMPARE(int(step), int(Step::Done));
        // The stock click drew its top card: one card more, one fewer in the stock.
        QCOMPARE(handAfterDraw, 11);
        QCOMPARE(stockAfterDraw, stockBefore - 1);
        QVERIFY(drawnCard != NO_CARD);
        QVERIFY2(history.find("Draw " + CardToText(drawnCard)) != std::string::npos, history.c_str());
        // The card clicked went to the discard pile.
        QCOMPARE(handAfterDiscard, 10);
        QCOMPARE(topAfterDiscard, chosenCard);
        QVERIFY2(history.find("Discard " + CardToText(chosenCard)) != std::string::npos, history.c_str());
        // South's cards are painted where the layout says, with felt on either side.
        QVERIFY(sawSouthCardsPainted);
        QVERIFY2(lastCardFace > 170, qPrintable(QString::number(lastCardFace)));
        QVERIFY2(leftOfHand < 130 && rightOfHand < 130, qPrintable(QStringLiteral("%1 %2").arg(leftOfHand).arg(rightOfHand)));
        // The chosen card rises into the strip above the row, which was felt before.
        QVERIFY2(stripBefore < 130 && stripRaised > 170, qPrintable(QStringLiteral("%1 %2").arg(stripBefore).arg(stripRaised)));
        QVERIFY(!shot.isNull());
    }

    // The layout follows the window, and at the end of a hand every seat's cards lie face up.
    void layoutFollowsTheWindowAndHandsOpenAtTheEnd() {
        TableWindow fixture;
        QtHost& host = fixture.host;
        Game().Player->SetNotPlayingFlags();
        for (const char* c : {"2D", "3D", "4D", "9H", "JS", "QS", "KS", "AC", "5C", "8H"}) Game().Hand->AddCard(SOUTH, TextToCard(c));
        for (const char* c : {"7C", "7S", "7H", "6D", "TC", "TD", "2S", "3S", "4S", "KH"}) Game().Hand->AddCard(NORTH, TextToCard(c));
        for (const char* c : {"AD", "5D", "6H", "9C"}) Game().Stock->AddStockCard(TextToCard(c));
        Game().Stock->PutDiscard(TextToCard("QH"));
        Game().Eng->m_strGameState = "DiscardOrMeld";
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 1200, 900));
        QImage closed = view.grab().toImage();
        // The table is the window less the status bar (when shown); the piles straddle the middle.
        QCOMPARE(Game().Table->m_iTableWidth, 1200);
        QCOMPARE(Game().Table->m_iTableHeight, view.height() - view.StatusBarHeight());
        const int cw = CardW(), ch = CardH();
        const int mid = (Game().Stock->m_iStockPileLeft + Game().Stock->m_iDiscardPileLeft + cw) / 2;
        QVERIFY2(std::abs(mid - 600) <= 1, qPrintable(QString::number(mid)));
        QCOMPARE(Game().Player->GetCardsTop(SOUTH), Game().Table->m_iTableHeight - ch - 2);
        // The discard pile's top card shows its face; the stock its back.
        const int top = Game().Stock->GetTop();
        const double discardFace = MeanLightness(closed, QRect(Game().Stock->m_iDiscardPileLeft + 4, top + 4, cw - 8, ch - 8));
        const double stockBack = MeanLightness(closed, QRect(Game().Stock->m_iStockPileLeft + 10, top + 10, cw - 20, ch - 20));
        QVERIFY2(discardFace > stockBack + 50, qPrintable(QStringLiteral("%1 %2").arg(discardFace).arg(stockBack)));
        // The keyboard highlight marks its card with a gold edge, and only that card.
        const int hx = Game().Player->GetFanCardX(SOUTH, 2), cardsTop = Game().Player->GetCardsTop(SOUTH);
        auto gold = [](const QColor& c) { return c.red() > 200 && c.green() > 150 && c.blue() < 120; };
        auto edge = [&](const QImage& img, int x) {
            return img.pixelColor(int((x + 1) * img.devicePixelRatio()), int((cardsTop + ch / 2) * img.devicePixelRatio()));
        };
        QVERIFY(!gold(edge(closed, hx)));
        Game().Hand->m_iHighLight = clsTable::SlotOfVisualIndex(2);
        QImage lit = view.grab().toImage();
        QVERIFY2(gold(edge(lit, hx)), qPrintable(edge(lit, hx).name()));
        QVERIFY(!gold(edge(lit, Game().Player->GetFanCardX(SOUTH, 4))));
        Game().Hand->m_iHighLight = NO_CARD;
        // North's hand is hidden: the backs showing beside its frame are dark.
        const int northFrameRight = Game().Player->GetFaceX(NORTH) + Game().Player->GetFrameWidth();
        QVERIFY(Game().Player->GetCardsLeft(NORTH) + cw > northFrameRight + 20);
        const QRect north(northFrameRight + 4, Game().Player->GetCardsTop(NORTH) + 10, 12, ch - 20);
        const double northClosed = MeanLightness(closed, north);

        Game().Hand->CalcMelds(SOUTH, false);
        Game().Hand->CalcMelds(NORTH, false);
        view.SetHandScoreShown(true);
        QImage open = view.grab().toImage();
        if (const char* keep = std::getenv("CRESTGIN_TABLE_SHOT")) open.save(QString::fromUtf8(keep) + QStringLiteral(".open.png"));
        // Opened, North's melds lie beside its frame; the last of them where the felt showed before.
        const std::vector<PlacedCard> northCards = EndOfHandCards(NORTH);
        QCOMPARE(static_cast<int>(northCards.size()), 10);
        QVERIFY(northCards.front().x >= northFrameRight);
        const QRect northOpen(northCards.back().x + 4, northCards.back().y + ch - 24, cw / 2 - 4, 16);
        QVERIFY(MeanLightness(closed, northOpen) < 130);
        const double northShown = MeanLightness(open, northOpen);
        QVERIFY2(northShown > 170 && northClosed < 130, qPrintable(QStringLiteral("%1 %2").arg(northShown).arg(northClosed)));
        // The knocker on the score pad takes its click and ends the wait.
        clsScorecard& score = *Game().Scorecard;
        Game().Eng->m_Input.m_flgNotSelected = true;
        QVERIFY(!score.IsKnockerClicked());
        QTest::mouseClick(&view, Qt::LeftButton, {},
                          QPoint(score.GetKnockerLeft() + score.GetKnockerWidth() / 2, score.GetKnockerTop() + score.GetKnockerHeight() / 2));
        QVERIFY(score.IsKnockerClicked());
        QVERIFY(!Game().Eng->m_Input.m_flgNotSelected);
        // With a card raised, a click on the balloon that asks for the discard throws it.
        score.SetKnockerClicked(0);
        Game().Eng->m_Input.m_flgNotSelected = true;
        Game().Hand->TogglePassCard(TextToCard("9H"));
        QCOMPARE(Game().Hand->GetPassSelectCount(), 1);
        view.SetPrompt(QStringLiteral("Click here or press Enter to confirm your discard..."));
        view.grab();
        QCOMPARE(Game().Stock->GetDiscardClicked(), NO_CARD);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(600, Game().Stock->GetTop() - 40));
        QCOMPARE(Game().Stock->GetDiscardClicked(), Game().Stock->GetDiscardCount());
        QVERIFY(!Game().Eng->m_Input.m_flgNotSelected);
        QVERIFY(!score.IsKnockerClicked());
        // A narrower window moves the piles with it.
        view.resize(800, 700);
        QTRY_COMPARE(view.width(), 800);
        view.grab();
        QCOMPARE(Game().Table->m_iTableWidth, 800);
        // (and the cards come back to their own size on the smaller table).
        QCOMPARE(CardW(), 71);
        QVERIFY(std::abs((Game().Stock->m_iStockPileLeft + Game().Stock->m_iDiscardPileLeft + CardW()) / 2 - 400) <= 1);
    }

    // The hand's click geometry: the k-th card from the left maps to its slot, the
    // strip above the row holds only the raised card, and a click off the hand selects nothing.
    void handClickFollowsTheLayout() {
        TableWindow fixture;
        // A hand of five in known slots; South's turn to discard.
        Game().Hand->ClearCards();
        for (const char* c : {"2D", "5C", "9H", "JS", "AS"}) Game().Hand->AddCard(SOUTH, TextToCard(c));
        Game().Eng->m_strGameState = "DiscardOrMeld";
        Game().Indicator->SetPosition(SOUTH);
        Game().Table->m_iTableWidth = 1024;
        Game().Table->m_iTableHeight = 744;
        Game().Player->SizeFaces();
        clsTable& table = *Game().Table;
        const int top = Game().Player->GetCardsTop(SOUTH), n = Game().Hand->CountCards(SOUTH);
        QCOMPARE(n, 5);
        for (int k = 0; k < n; ++k) {
            table.Input().m_flgNotSelected = true;
            QVERIFY(table.HandClick(SouthCard(k).x(), top + 40, false));
            QCOMPARE(Game().Hand->GetCard(SOUTH, table.Input().m_iSelected), Game().Hand->GetCard(SOUTH, clsTable::SlotOfVisualIndex(k)));
            QVERIFY(!table.Input().m_flgNotSelected);
            QVERIFY(!table.Input().m_flgDiscardImmediately);
        }
        // Right of the last card's right edge, and left of the first card: no hit.
        const int lastX = Game().Player->GetFanCardX(SOUTH, n - 1);
        QVERIFY(!table.HandClick(lastX + CardW() + 1, top + 40, false));
        QCOMPARE(table.Input().m_iSelected, NO_CARD);
        QVERIFY(!table.HandClick(Game().Player->GetCardsLeft(SOUTH) - 1, top + 40, false));
        // Above the row only a raised card counts.
        table.Input().m_flgNotSelected = true;
        QVERIFY(table.HandClick(SouthCard(1).x(), top - 5, false));
        QCOMPARE(table.Input().m_iSelected, NO_CARD);
        QVERIFY(table.Input().m_flgNotSelected);
        Game().Hand->SetCardPopup(Game().Hand->GetCard(SOUTH, clsTable::SlotOfVisualIndex(1)));
        QVERIFY(table.HandClick(SouthCard(1).x(), top - 5, false));
        QCOMPARE(table.Input().m_iSelected, clsTable::SlotOfVisualIndex(1));
        // Clicking the raised card again while discarding asks for the discard.
        QVERIFY(table.Input().m_flgDiscardImmediately);
        // A double click on a card discards it; in the draw it does not.
        table.Input().m_flgDiscardImmediately = false;
        Game().Hand->ResetPassCards();
        table.m_flgDoubleClick = true;
        QVERIFY(table.HandClick(SouthCard(3).x(), top + 40));
        QVERIFY(table.Input().m_flgDiscardImmediately);
        table.Input().m_flgDiscardImmediately = false;
        Game().Eng->m_strGameState = "Pickup";
        QVERIFY(table.HandClick(SouthCard(3).x(), top + 40));
        QVERIFY(!table.Input().m_flgDiscardImmediately);
        table.m_flgDoubleClick = false;
        // Bidding cards is no click on the hand.
        Game().Eng->m_strGameState = "DiscardOrMeld";
        QVERIFY(!table.HandClick(SouthCard(3).x(), top + 40, true));
        QCOMPARE(table.Input().m_iSelected, NO_CARD);
        // Another seat's turn: the click is withdrawn.
        Game().Indicator->SetPosition(NORTH);
        Game().Eng->m_strGameState = "DiscardOrMeld";
        Game().Eng->m_flgPlayAhead = false;
        table.Input().m_flgNotSelected = true;
        QVERIFY(table.HandClick(SouthCard(2).x(), top + 40, false));
        QVERIFY(table.Input().m_flgNotSelected);
        QCOMPARE(table.Input().m_iSelected, NO_CARD);
    }
};

QTEST_MAIN(FrmTableTest)
#include "frmTable_test.moc"

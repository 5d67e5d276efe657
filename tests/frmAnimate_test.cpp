// Cards and pies flying in the real window: the moves draw over the table while
// they fly, the table comes back with the card in its place, both pie menus throw,
// and a resize ends every flight. The window runs on a clock of the test's that
// moves only when the program waits, so every flight takes the same steps however
// busy the machine is, and the watch looks at the window after each of them.
#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "platform/qt_host.h"
#include "rules/clsHand.h"
#include "table/clsAnimate.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/frmView.h"
#include "qt_table_window.h"
#include "support/four_seat_deal.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

// Watches the window after every step of the clock while something flies and keeps
// a picture of the first frame that shows the object past a third of its way, and
// of the splat.
struct FlightWatch {
    frmView& view;
    SteppedClock& clock;
    QImage midway, splat;
    QRect midwayObject, splatTarget;
    std::string names;
    bool sawBuffer = false;
    FlightWatch(frmView& v, SteppedClock& c) : view(v), clock(c) { clock.afterStep = [this] { Look(); }; }
    ~FlightWatch() { clock.afterStep = nullptr; }
    void Look() {
        if (!HasGame() || !Game().Animate || !view.IsShowingAnimation()) return;
        sawBuffer = sawBuffer || !view.AnimationBuffer().isNull();
        const anim::AnimClock& flights = Game().Animate->Clock();
        for (int i = 0; i < anim::kSlots; ++i) {
            const anim::AnimRecord& r = flights.Slot(i);
            if (r.iStyle == anim::kFree || r.flgFirst) continue;
            if (names.find(r.strName) == std::string::npos) names += "|" + r.strName;
            // How far along its way the object was last drawn.
            const double way = std::hypot(double(r.iDX), double(r.iDY));
            const double along = way > 0 ? std::hypot(double(r.current.left - r.iXFrom), double(r.current.top - r.iYFrom)) / way : 1.0;
            if (midway.isNull() && along > 0.33 && along < 0.8) {
                midway = view.grab().toImage();
                midwayObject = QRect(r.current.left, r.current.top, r.current.Width(), r.current.Height());
            }
            if (splat.isNull() && r.flgDone) {
                splat = view.grab().toImage();
                splatTarget = QRect(r.iXTo, r.iYTo, r.iWidthTo, r.iHeightTo);
            }
        }
    }
};

// The share of pixels inside r that differ between two pictures of the window.
double Changed(const QImage& a, const QImage& b, const QRect& r) {
    int changed = 0, all = 0;
    const qreal dpr = a.devicePixelRatio();
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2) {
            const QPoint at(int(x * dpr), int(y * dpr));
            if (!a.rect().contains(at)) continue;
            ++all;
            changed += a.pixel(at) != b.pixel(at);
        }
    return all ? double(changed) / all : 0.0;
}

void Prepare(frmView& view) {
    DealFourSeats({"QD", "KD", "2H", "3H", "2S", "3C"});
    Game().Eng->m_sngDelaySecs = 0.3f;
    Game().Opts->m_flgViewAnimation = true;
    QVERIFY(ShowAt(view, 1024, 768));
    view.grab();
}

}  // namespace

class FrmAnimateTest : public QObject {
    Q_OBJECT
private slots:
    // South's thrown card leaves the fan and flies to the pile over a table that holds
    // still; when it lands the table is drawn again with the card on the pile.
    void aDiscardFliesToThePile() {
        SteppedTable table;
        frmView& view = table.view();
        Prepare(view);
        const QImage before = view.grab().toImage();
        const int card = TextToCard("9H");
        FlightWatch watch(view, table.clock);
        Game().Stock->PutDiscard(card);
        Game().Hand->RemoveCard(SOUTH, card);
        QVERIFY(!view.IsShowingAnimation());
        QVERIFY(watch.sawBuffer);
        QCOMPARE(QString::fromStdString(watch.names), QStringLiteral("|Card@0>Play"));
        QVERIFY(!watch.midway.isNull());
        // Midway the card covers felt that showed before.
        QVERIFY2(Changed(before, watch.midway, watch.midwayObject.adjusted(4, 4, -4, -4)) > 0.5, "no card in flight");
        const clsStock& stock = *Game().Stock;
        QCOMPARE(stock.GetDiscard(stock.GetDiscardCount()), card);
        const QImage after = view.grab().toImage();
        const QRect pile(stock.m_iDiscardPileLeft, stock.m_iStockPileTop, CardW(), CardH());
        QVERIFY(Changed(before, after, pile.adjusted(4, 4, -4, -4)) > 0.02);   // the 9H lies on the 4H
        // The flight drew the card where the table now draws it: its last place on the
        // buffer is the pile's top card, which a fresh repaint leaves as it is.
        view.update();
        QCOMPARE(Changed(after, view.grab().toImage(), pile), 0.0);
        QVERIFY(!Game().Animate->m_flgAnimating);
    }

    // A card drawn from the stock flies face down to the seat to move.
    void aPickupFliesToTheSeat() {
        SteppedTable table;
        frmView& view = table.view();
        Prepare(view);
        Game().Indicator->SetPosition(NORTH);
        const QImage before = view.grab().toImage();
        FlightWatch watch(view, table.clock);
        const uint32_t start = Host().TickCount();
        const int card = Game().Stock->PickUpStock();
        QVERIFY(card != NO_CARD);
        // 3 card widths at 0.3 s: ten card widths a second.
        QVERIFY(Host().TickCount() - start >= 50);
        QCOMPARE(QString::fromStdString(watch.names), QStringLiteral("|Card@2Pickup>"));
        QVERIFY(!watch.midway.isNull());
        QVERIFY(Changed(before, watch.midway, watch.midwayObject.adjusted(4, 4, -4, -4)) > 0.5);
        QVERIFY(!view.IsShowingAnimation());
    }

    // "&Throw Pie" on a face and "&Throw pie at..." in the table's menu both send a pie
    // from South's face to that seat's, where it splats; a picture of one in flight is kept.
    void piesFromBothMenus() {
        SteppedTable table;
        frmView& view = table.view();
        Prepare(view);
        const QImage before = view.grab().toImage();
        const clsPlayer& p = *Game().Player;
        const QString north = QString::fromStdString(p.GetName(NORTH));
        const QPoint face(p.GetFaceX(NORTH) + p.GetFrameWidth() / 2, p.GetFaceY(NORTH) + p.GetFrameHeight() / 2);
        const QPoint felt(view.width() - 30, 40);
        struct Way {
            const char* what;
            std::function<void()> open;
            QString item, sub;
        } ways[] = {
            {"face menu", [&] { QTest::mouseClick(&view, Qt::LeftButton, {}, face); }, QStringLiteral("&Throw Pie"), QString()},
            {"table menu", [&] { QTest::mouseClick(&view, Qt::RightButton, {}, felt); }, QStringLiteral("&Throw pie at..."), north},
        };
        for (const Way& way : ways) {
            FlightWatch watch(view, table.clock);
            bool picked = false;
            // The menu runs a loop of its own: it is answered from there once it shows.
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, &view, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu || !menu->isVisible()) return;
                answer.stop();
                QAction* chosen = nullptr;
                for (QAction* a : menu->actions()) {
                    if (a->text() != way.item) continue;
                    if (way.sub.isEmpty()) chosen = a;
                    else if (a->menu())
                        for (QAction* s : a->menu()->actions())
                            if (s->text() == way.sub && s->isEnabled()) chosen = s;
                }
                menu->close();
                if (chosen && chosen->isEnabled()) {
                    picked = true;
                    chosen->trigger();
                }
            });
            answer.start(10);
            const uint32_t start = Host().TickCount();
            way.open();
            QVERIFY2(picked, way.what);
            QCOMPARE(QString::fromStdString(watch.names), QStringLiteral("|Image@Pie-0>2"));
            // The splat stays a second.
            QVERIFY2(Host().TickCount() - start >= 1000, way.what);
            QVERIFY2(!watch.midway.isNull(), way.what);
            QVERIFY2(Changed(before, watch.midway, watch.midwayObject.adjusted(6, 6, -6, -6)) > 0.3, way.what);
            QVERIFY2(!watch.splat.isNull(), way.what);
            QVERIFY2(Changed(before, watch.splat, watch.splatTarget) > 0.3, way.what);
            QVERIFY(!view.IsShowingAnimation());
            if (QString(way.what) == QLatin1String("table menu")) {
                QDir().mkpath(QStringLiteral(CRESTGIN_SCREENSHOTS));
                QVERIFY(watch.midway.save(QStringLiteral(CRESTGIN_SCREENSHOTS "/pie-in-flight.png")));
            }
        }
    }

    // Resizing the window during a flight ends it and shows the table again.
    void aResizeEndsTheFlight() {
        SteppedTable table;
        frmView& view = table.view();
        Prepare(view);
        Game().Eng->m_sngDelaySecs = 3.0f;
        bool resized = false;
        const uint32_t start = Host().TickCount();
        // 0.2 s into the flight the window is made smaller.
        table.clock.afterStep = [&] {
            if (resized || Host().TickCount() - start < 200 || !view.IsShowingAnimation()) return;
            view.resize(900, 700);
            resized = true;
        };
        Game().Indicator->SetPosition(NORTH);
        Game().Stock->PickUpStock();
        table.clock.afterStep = nullptr;
        QVERIFY(resized);
        QVERIFY(Host().TickCount() - start < 1500);
        QVERIFY(!view.IsShowingAnimation());
        QVERIFY(view.AnimationBuffer().isNull());
        QCOMPARE(QString::fromStdString(Game().Animate->GetAnimating()), QString());
    }
};

QTEST_MAIN(FrmAnimateTest)
#include "frmAnimate_test.moc"

// The game's one look on its menus and dialogs: a felt face, not the platform's
// grey, text that stands out from it, and text that grows with the table.
#include "platform/qt_dialog_run.h"
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "platform/qt_game_look.h"
#include "sound/frmSounds.h"
#include "sound/frmVolumes.h"
#include "table/clsPlayer.h"
#include "table/frmSelect.h"
#include "qt_table_window.h"
#include "qt_poll.h"

#include <QApplication>
#include <QHash>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

double Luminance(const QColor& c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
bool Near(const QColor& a, const QColor& b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}
// The colour most pixels have.
QColor Dominant(const QImage& img) {
    QHash<QRgb, int> count;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++count[img.pixel(x, y) | 0xFF000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) best = it.key(), most = it.value();
    return QColor::fromRgb(best);
}
// The best contrast any pixel makes with the background: that of the text's own colour.
double TextContrast(const QImage& img, const QColor& background) {
    double best = 1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) best = std::max(best, Contrast(img.pixelColor(x, y), background));
    return best;
}
bool IsGrey(const QColor& c) { return std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12; }

// Opens the table's menu with a right click on the felt and hands it to a check.
void WithTableMenu(frmView& view, const std::function<void(QMenu&)>& check) {
    bool seen = false;
    Until(&view, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return false;
        seen = true;
        check(*menu);
        menu->close();
        return true;
    });
    QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(view.width() - 30, 40));
    QVERIFY(seen);
}

}  // namespace

class FrmLookTest : public QObject {
    Q_OBJECT
private slots:
    void theTableMenuIsFeltWithReadableText() {
        TableWindow fixture;
        Game().Player->SetNotPlayingFlags();
        Game().Eng->m_strGameState = "Pickup";
        frmView& view = fixture.host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        view.grab();
        QColor face;
        double contrast = 0;
        WithTableMenu(view, [&](QMenu& menu) {
            const QImage img = menu.grab().toImage();
            face = Dominant(img);
            contrast = TextContrast(img, face);
        });
        QVERIFY2(Near(face, look::kFelt), qPrintable(face.name()));
        QVERIFY(!IsGrey(face));
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    }

    // The sound, volume, request and chooser windows share the felt face and readable text.
    void everyDialogWearsTheLook() {
        qputenv("SDL_AUDIODRIVER", "dummy");
        TableWindow fixture;
        QtHost& host = fixture.host;
        frmView& view = host.View();
        QVERIFY(ShowAt(view, 1024, 768));
        struct Seen {
            QString name;
            QColor face;
            double contrast;
        };
        QList<Seen> seen;
        // The face at the window's left margin, and the text of its first label (or cell).
        auto look = [&](QWidget& w, int margin) {
            const QImage img = w.grab().toImage();
            const qreal d = img.devicePixelRatio();
            const QColor face = img.pixelColor(int(margin * d), int(img.height() / 2));
            QWidget* text = w.findChild<QToolButton*>();
            if (!text) text = w.findChild<QLabel*>();
            const double contrast = text ? TextContrast(text->grab().toImage(), face) : 0;
            seen << Seen{w.metaObject()->className(), face, contrast};
        };
        {
            frmSounds sounds(&view);
            sounds.Activate();
            QVERIFY(ShowAt(sounds, 720, 520));
            look(sounds, 3);
        }
        {
            frmVolumes volumes(&view);
            volumes.show();
            QVERIFY(QTest::qWaitForWindowExposed(&volumes));
            look(volumes, 10);
        }
        {
            frmSelect chooser(QStringLiteral("Change Tables"), {{"\\Tables\\Felt.gif", "Felt"}, {"\\Tables\\Oak.gif", "Oak"}}, &view);
            chooser.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chooser));
            look(chooser, 12);   // inside its brass rim
        }
        Until(&view, [&] {
            auto* ask = qobject_cast<QInputDialog*>(TopDialog());
            if (!ask || !ask->isVisible()) return false;
            look(*ask, 3);
            ask->reject();
            return true;
        });
        host.ChooseFromList("Jukebox request", "Select your request:", {"Greensleeves.mid", "Twinkle.mid"}, 0);
        QCOMPARE(seen.size(), 4);
        for (const Seen& s : seen) {
            // The volume window's and the chooser's felt runs from light to dark top to bottom.
            const bool shaded = s.name == "frmVolumes" || s.name == "frmSelect";
            QVERIFY2(Near(s.face, look::kFelt, shaded ? 24 : 6), qPrintable(s.name + " " + s.face.name()));
            QVERIFY2(!IsGrey(s.face), qPrintable(s.name));
            QVERIFY2(s.contrast >= 4.5, qPrintable(s.name + " " + QString::number(s.contrast)));
        }
    }

    // The menus' text follows the table's scale, and the smallest table keeps it readable.
    void menuTextFollowsTheTableScale() {
        TableWindow fixture;
        Game().Player->SetNotPlayingFlags();
        Game().Eng->m_strGameState = "Pickup";
        frmView& view = fixture.host.View();
        struct Case {
            int width, height;
            float scale;
            int pixels;
        } cases[] = {{800, 600, 1.0f, 13}, {1024, 768, 1.5f, 20}, {1600, 900, 2.0f, 26}};
        // The window never gets narrow enough for the 75% table, but should it, the text stays readable.
        QCOMPARE(GameLookFontPixels(0.75), 12);
        int lastItemHeight = 0;
        for (const Case& c : cases) {
            QVERIFY(ShowAt(view, c.width, c.height));
            view.grab();
            QCOMPARE(g_sngGfxScale, c.scale);
            int pixels = 0, itemHeight = 0;
            WithTableMenu(view, [&](QMenu& menu) {
                pixels = menu.font().pixelSize();
                for (QAction* a : menu.actions())
                    if (!a->isSeparator()) {
                        itemHeight = menu.actionGeometry(a).height();
                        break;
                    }
            });
            QCOMPARE(pixels, c.pixels);
            QVERIFY2(itemHeight > lastItemHeight, qPrintable(QStringLiteral("%1 after %2").arg(itemHeight).arg(lastItemHeight)));
            lastItemHeight = itemHeight;
        }
    }
};

QTEST_MAIN(FrmLookTest)
#include "frmLook_test.moc"

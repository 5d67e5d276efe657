// The help window as read: its links stand out from the page, and a search finds
// whole words only.
#include "table/frmHelp.h"

#include "qt_table_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QTextCursor>

#include <cmath>

namespace {

// The contrast of two colours as the accessibility guidelines reckon it (1 to 21).
double Contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

class FrmHelpTest : public QObject {
    Q_OBJECT
private slots:
    void linksAreReadableOnThePage() {
        TableWindow table;
        frmHelp help(&table.host.View());
        help.Open(QStringLiteral("contents.md"));
        QVERIFY(ShowAt(help, 860, 600));
        // The page's own background, as drawn, against the colour of its links.
        const QImage page = help.Browser()->viewport()->grab().toImage();
        const QColor paper = page.pixelColor(page.width() - 3, page.height() - 3);
        for (const QPalette::ColorRole role : {QPalette::Link, QPalette::LinkVisited}) {
            const QColor link = help.Browser()->palette().color(role);
            QVERIFY2(Contrast(link, paper) >= 4.5,
                     qPrintable(QStringLiteral("%1 on %2: %3").arg(link.name(), paper.name()).arg(Contrast(link, paper))));
        }
    }

    void aSearchFindsWholeWordsOnly() {
        TableWindow table;
        frmHelp help(&table.host.View());
        help.Open(QStringLiteral("contents.md"));
        QVERIFY(ShowAt(help, 860, 600));
        struct Case {
            const char* typed;
            bool found;
        };
        // "sound" is in the pages; "und" only inside it and other words.
        for (const Case& c : {Case{"und", false}, Case{"sound", true}, Case{"Sound", true}, Case{"oun", false}}) {
            help.Search()->setText(QString::fromLatin1(c.typed));
            QCOMPARE(help.Contents()->count() > 0, c.found);
            if (!c.found) continue;
            help.Open(help.Contents()->item(0)->data(Qt::UserRole).toString());
            help.Search()->setText(QString());
            help.Search()->setText(QString::fromLatin1(c.typed));
            const QString selected = help.Browser()->textCursor().selectedText();
            QVERIFY2(selected.compare(QString::fromLatin1(c.typed), Qt::CaseInsensitive) == 0, qPrintable(selected));
        }
    }
};

QTEST_MAIN(FrmHelpTest)
#include "frmHelp_test.moc"

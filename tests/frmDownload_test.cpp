// The news window: links underlined and opened only when safe, the banner's
// page on a click, and the keys that close it.
#include "addons/frmDownload.h"
#include "test_support.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>

class NewsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void linksAreAnchorsAndOpenOnlyWhenSafe() {
        const QString html = frmDownload::NewsHtml("Visit www.example.org or <b>ftp://files.example.org/x</b>\r\nbye");
        QVERIFY(html.contains(QStringLiteral("href=\"http://www.example.org\"")));
        QVERIFY(!html.contains(QStringLiteral("href=\"ftp:")));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;")));   // the text is never read as markup
        QVERIFY(html.contains(QStringLiteral("<br>bye")));

        TempDir dir;
        const std::string banner = (dir.path() / "news.png").string();
        QImage picture(468, 60, QImage::Format_RGB32);
        picture.fill(QColor(200, 160, 40));
        QVERIFY(picture.save(QString::fromStdString(banner), "PNG"));

        frmDownload window;
        std::vector<std::string> opened;
        // Records addresses instead of opening them, so the test can see which clicks were allowed
        // through.
        window.openAddress = [&](const std::string& a) { opened.push_back(a); };
        window.DisplayNews("Dec 1 Online News - Gin", "\r\nDecember 1, 2026\r\nSee https://gin.example.org/new now.", banner,
                           "http://gin.example.org/banners/news.html");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("Dec 1 Online News - Gin"));
        // Emitting anchorClicked directly stands for a click on a link in the text box.
        emit window.TextBox()->anchorClicked(QUrl(QStringLiteral("https://gin.example.org/new")));
        // A file URL must not reach openAddress, so only two addresses are expected below.
        emit window.TextBox()->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
        QLabel* bannerLabel = window.findChild<QLabel*>(QStringLiteral("banner"));
        QVERIFY(bannerLabel->isVisible());
        // The banner click opens the page given as the last argument of DisplayNews.
        QTest::mouseClick(bannerLabel, Qt::LeftButton);
        QCOMPARE(opened, (std::vector<std::string>{"https://gin.example.org/new", "http://gin.example.org/banners/news.html"}));
        // The banner's own colour is on screen where the banner sits.
        const QImage shot = window.grab().toImage();
        // The picture's fill colour at the banner label's centre shows the banner was actually
        // drawn there.
        QCOMPARE(shot.pixelColor(bannerLabel->geometry().center()), QColor(200, 160, 40));
        // Escape closes the window.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(NewsWindowTest)
#include "frmDownload_test.moc"

/*
 * Shows the online news in a modeless window: a caption, a banner picture that appears only when
 * it loads, the text as HTML from NewsHtml, and OK. DisplayNews fills all of these at once. A
 * click on a link or on the banner goes through clsChat::SafeAddress and then to openAddress, and
 * nothing opens when that gives an empty address or openAddress is unset.
 */
#include "addons/frmDownload.h"

#include "session/clsChat.h"
#include "session/news.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

frmDownload::frmDownload(QWidget* parent) : BrassDialog(parent) {
    setModal(false);
    setFixedSize(520, 420);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setGeometry(20, 12, 480, 22);
    m_caption->setStyleSheet(QStringLiteral("color: #f4dc8c; font: bold 12pt \"Liberation Sans\";"));
    m_banner = new QLabel(this);
    m_banner->setObjectName(QStringLiteral("banner"));
    m_banner->setGeometry(26, 40, 468, 60);
    m_banner->setCursor(Qt::PointingHandCursor);
    m_banner->installEventFilter(this);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("news"));
    m_text->setGeometry(20, 108, 480, 250);
    // The browser does not follow links itself; anchorClicked hands each one to the handler below.
    m_text->setOpenLinks(false);
    m_text->setStyleSheet(QStringLiteral("QTextBrowser { background: #fbf6e4; color: #1d1d1d; border: 1px solid #9a7b2c; }"));
    connect(m_text, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        const std::string address = clsChat::SafeAddress(url.toString().toStdString());
        if (!address.empty() && openAddress) openAddress(address);
    });
    QPushButton* ok = MakeButton(QStringLiteral("OK"), QStringLiteral("ok"));
    ok->setGeometry(210, 372, 100, 30);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The text is written front to back, with the plain runs escaped and each link made an anchor. For
// "see a.org now" with one link at 4, length 5, the output is "see ", the anchor, then " now".
QString frmDownload::NewsHtml(const std::string& text) {
    const std::vector<NewsLink> links = FindNewsLinks(text);
    QString html;
    size_t at = 0;
    auto plain = [&](size_t from, size_t to) {
        html += QString::fromStdString(text.substr(from, to - from)).toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))
                    .replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    };
    // Sorting by start lets the text be walked once, with at only moving forward.
    std::vector<NewsLink> sorted = links;
    std::sort(sorted.begin(), sorted.end(), [](const NewsLink& a, const NewsLink& b) { return a.start < b.start; });
    for (const NewsLink& l : sorted) {
        // A link starting inside one already written overlaps it and is dropped.
        if (l.start < at) continue;
        plain(at, l.start);
        const QString shown = QString::fromStdString(text.substr(l.start, l.length)).toHtmlEscaped();
        // A link with no address is shown as plain escaped text.
        if (l.address.empty()) html += shown;
        else html += QStringLiteral("<a href=\"%1\" style=\"color:#1a3fc4; text-decoration: underline\">%2</a>")
                         .arg(QString::fromStdString(l.address).toHtmlEscaped(), shown);
        // The plain text after the last link is written by the final plain call.
        at = l.start + l.length;
    }
    plain(at, text.size());
    return html;
}

void frmDownload::DisplayNews(const std::string& caption, const std::string& text, const std::string& bannerFile,
                              const std::string& bannerPage) {
    setWindowTitle(QString::fromStdString(caption));
    m_caption->setText(QString::fromStdString(caption));
    m_bannerPage = bannerPage;
    QPixmap banner;
    // An empty name or a file that fails to load leaves the picture null, which hides the banner.
    if (!bannerFile.empty()) banner.load(QString::fromStdString(bannerFile));
    // The picture is fitted into the label's 468 by 60 box with its proportions kept.
    m_banner->setPixmap(banner.isNull() ? QPixmap() : banner.scaled(m_banner->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_banner->setVisible(!banner.isNull());
    m_text->setHtml(NewsHtml(text));
}

void frmDownload::keyPressEvent(QKeyEvent* e) {
    // Escape, Return and Enter all simply close the window as OK.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return accept();
    BrassDialog::keyPressEvent(e);
}

bool frmDownload::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_banner && event->type() == QEvent::MouseButtonRelease) {
        const std::string address = clsChat::SafeAddress(m_bannerPage);
        if (!address.empty() && openAddress) openAddress(address);
        // Every release on the banner is taken, even when no page opens.
        return true;
    }
    return BrassDialog::eventFilter(watched, event);
}

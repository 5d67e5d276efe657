/*
 * Shows the recent play history and the win record in a dialog, with buttons for more statistics,
 * saving the game and OK. Fill reads BuildHistoryWindow and sets the monospaced history label and
 * the result label. It then shrinks the history's font until the whole window fits in nine tenths
 * of the screen's height, and centres everything in a width of at least 334 pixels. showEvent
 * fills the window again each time it is shown, so a window kept between showings reflects the
 * current play.
 */
#include "table/frmHistory.h"

#include "core/game_objects.h"
#include "core/host.h"
#include "options/game_file.h"
#include "table/info_windows.h"

#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <algorithm>
#include <QPushButton>

namespace {
constexpr int kTop = 14;        // the frame's top edge, the history label below it
constexpr int kMinWidth = 334;
constexpr int kSmallestText = 9;   // pixels: the record stays readable
}  // namespace

frmHistory::frmHistory(QWidget* parent) : KeyMarkDialog(parent) {
    setWindowTitle(QStringLiteral("Play History"));
    setObjectName(QStringLiteral("frmHistory"));
    m_lblPassed = new QLabel(this);
    m_lblPassed->setObjectName(QStringLiteral("lblPassed"));
    QFont mono(QStringLiteral("Courier New"), 9);
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    m_lblPassed->setFont(mono);
    m_lblPassed->setStyleSheet(QStringLiteral("color: #ffffff;"));
    m_lblLast = new QLabel(this);
    m_lblLast->setObjectName(QStringLiteral("lblLast"));
    m_lblLast->setStyleSheet(QStringLiteral("color: #ffe27a; font: bold 9pt \"Liberation Sans\";"));
    m_butStats = MakeButton(QStringLiteral("&More stats"), QStringLiteral("butStats"));
    m_butSave = MakeButton(QStringLiteral("&Save"), QStringLiteral("butSave"));
    m_butOK = MakeButton(QStringLiteral("OK"), QStringLiteral("butOK"));
    connect(m_butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_butSave, &QPushButton::clicked, this, &frmHistory::Save);
    connect(m_butStats, &QPushButton::clicked, this, &frmHistory::MoreStats);
    Fill();
}

QString frmHistory::HistoryText() const { return m_lblPassed->text(); }
QString frmHistory::ResultText() const { return m_lblLast->text(); }

void frmHistory::Fill() {
    const HistoryWindowText t = BuildHistoryWindow();
    QString history = QString::fromStdString(t.history).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // One trailing newline is chopped so the label gets no blank last line.
    if (history.endsWith(QLatin1Char('\n'))) history.chop(1);
    m_lblPassed->setText(history);
    m_lblLast->setText(QString::fromStdString(t.result));
    m_lblLast->adjustSize();
    // Forty lines at the table's text size can be taller than the screen: the record
    // then takes a smaller text, so the whole window shows without scrolling.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    // With no screen, a 768-pixel height is assumed, which allows a window 691 pixels high.
    const int room = (screen ? screen->availableGeometry().height() : 768) * 9 / 10;
    // Everything but the history label: its top offset, the gaps, the result label, the button row
    // and the bottom margin.
    const int rest = kTop + 5 + 6 + m_lblLast->height() + 6 + m_butOK->sizeHint().height() + 20;
    // The plain style drops any size left by an earlier Fill, so each fill starts again from the
    // font's own size.
    m_lblPassed->setStyleSheet(QStringLiteral("color: #ffffff;"));
    m_lblPassed->ensurePolished();
    m_lblPassed->adjustSize();
    // Each pass takes one pixel off and measures again, stopping once the window fits or the text
    // is 9 pixels. A history still too tall at 9 pixels stays at 9, and the window is then taller
    // than the room.
    for (int px = QFontInfo(m_lblPassed->font()).pixelSize(); m_lblPassed->height() + rest > room && px > kSmallestText;) {
        m_lblPassed->setStyleSheet(QStringLiteral("color: #ffffff; font-size: %1px;").arg(--px));
        m_lblPassed->ensurePolished();
        m_lblPassed->adjustSize();
    }
    // The history gets 15 pixels on either side, and the window is never narrower than 334.
    const int width = std::max(kMinWidth, m_lblPassed->width() + 30);
    m_lblPassed->move((width - m_lblPassed->width()) / 2, kTop + 5);
    m_lblLast->move((width - m_lblLast->width()) / 2, m_lblPassed->geometry().bottom() + 6);
    // The three buttons side by side, 5 pixels under the record.
    const int top = m_lblLast->geometry().bottom() + 6;
    int x = 0, total = 0;
    for (QPushButton* b : {m_butStats, m_butSave, m_butOK}) {
        b->adjustSize();
        total += b->width();
    }
    const int gap = 10;
    // Two 10-pixel gaps centre the row. Buttons 80, 60 and 50 wide in a 334-pixel window start at
    // (334 - 190 - 20) / 2 = 62.
    x = (width - total - 2 * gap) / 2;
    for (QPushButton* b : {m_butStats, m_butSave, m_butOK}) {
        b->move(x, top);
        x += b->width() + gap;
    }
    resize(width, top + m_butOK->height() + 20);
}

void frmHistory::showEvent(QShowEvent* e) {
    Fill();
    KeyMarkDialog::showEvent(e);
}

void frmHistory::Save() {
    // The window is hidden and accepted before saving, so it no longer shows while SaveGameFile
    // runs.
    hide();
    accept();
    SaveGameFile("");
}

void frmHistory::MoreStats() { Host().ShowStatistics(); }

void frmHistory::KeyAction(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: m_butOK->click(); break;
        case Qt::Key_S:
            // S and M act only through enabled buttons, so a key does nothing that a disabled
            // button would refuse.
            if (m_butSave->isEnabled()) m_butSave->click();
            break;
        case Qt::Key_M:
            if (m_butStats->isEnabled()) m_butStats->click();
            break;
        default: break;
    }
}

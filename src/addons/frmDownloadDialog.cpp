/*
 * Draws a DownloadDialog's state as a small window with text, a painted brass bar, a percentage
 * and the buttons OK, Pause and Cancel. The window hooks Refresh onto the state's onChange and
 * unhooks in its destructor, so each change redraws it. The first show queues the fetch. Cancel,
 * Escape and the close box all go through reject, which cancels the state and closes at once only
 * if no fetch runs; otherwise Refresh closes it once the state is finished, as accepted only on
 * success.
 */
#include "addons/frmDownloadDialog.h"

#include "addons/download_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {
// The bar is centred, so with a width of 340 and a length of 230 it starts at 55.
constexpr int kWidth = 340, kBarLeft = (kWidth - 230) / 2, kBarTop = 60, kBarLength = 230, kBarHeight = 12;
// Three buttons and four equal gaps fill the width: (340 - 300) / 4 = 10.
constexpr int kButtonWidth = 100, kButtonGap = (kWidth - 3 * kButtonWidth) / 4;
}

frmDownloadDialog::frmDownloadDialog(DownloadDialog& state, QWidget* parent) : BrassDialog(parent), m_state(state) {
    setFixedSize(kWidth, 140);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setGeometry(kBarLeft, 12, kBarLength, 40);
    m_text->setStyleSheet(QStringLiteral("color: white;"));
    m_percent = new QLabel(this);
    m_percent->setObjectName(QStringLiteral("percent"));
    // The percentage sits right-aligned just above the bar's right end.
    m_percent->setGeometry(kBarLeft + kBarLength - 50, kBarTop - 18, 50, 16);
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_percent->setStyleSheet(QStringLiteral("color: white;"));
    m_ok = MakeButton(QStringLiteral("OK"), QStringLiteral("ok"));
    m_pause = MakeButton(QStringLiteral("&Pause"), QStringLiteral("pause"));
    m_cancel = MakeButton(QStringLiteral("&Cancel"), QStringLiteral("cancel"));
    int x = kButtonGap;
    for (QPushButton* b : {m_ok, m_pause, m_cancel}) {
        b->setGeometry(x, 94, kButtonWidth, 28);
        x += kButtonWidth + kButtonGap;
    }
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pause, &QPushButton::clicked, this, [this] { m_state.PauseOrContinue(); });
    // Cancel goes through reject, so it acts as Escape and the close box do.
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    m_state.onChange = [this] { Refresh(); };
    Refresh();
}

// The state no longer calls Refresh on a window that is gone.
frmDownloadDialog::~frmDownloadDialog() { m_state.onChange = nullptr; }

void frmDownloadDialog::showEvent(QShowEvent* e) {
    BrassDialog::showEvent(e);
    // Only the first show queues a Start.
    if (m_startQueued) return;
    m_startQueued = true;
    // The fetch runs inside the window's own loop, so its buttons answer meanwhile.
    QTimer::singleShot(0, this, [this] { m_state.Start(); });
}

void frmDownloadDialog::Refresh() {
    setWindowTitle(QString::fromStdString(m_state.caption()));
    m_text->setText(QString::fromStdString(m_state.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A percent of -1 shows no figure at all.
    m_percent->setText(m_state.percent() >= 0 ? QString::number(m_state.percent()) + QLatin1Char('%') : QString());
    m_pause->setText(QString::fromStdString(m_state.pauseCaption()));
    m_ok->setEnabled(m_state.okEnabled());
    update();
    // The close is queued, so Start, which calls this through Changed, returns before the dialog
    // ends. Only "success" counts as accepted.
    if (m_state.finished() && !m_state.running()) QTimer::singleShot(0, this, [this] { done(m_state.result() == "success" ? Accepted : Rejected); });
}

void frmDownloadDialog::paintEvent(QPaintEvent* e) {
    BrassDialog::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF hole(kBarLeft, kBarTop, kBarLength, kBarHeight);
    p.setPen(QPen(QColor(120, 90, 20), 1));
    p.setBrush(QColor(10, 50, 25));
    p.drawRoundedRect(hole, 4, 4);
    // A percent of -1 draws an empty bar, and anything above 100 a full one.
    const int percent = m_state.percent() < 0 ? 0 : std::min(100, m_state.percent());
    if (percent > 0) {
        QLinearGradient brass(hole.topLeft(), hole.bottomLeft());
        brass.setColorAt(0, QColor(250, 220, 120));
        brass.setColorAt(1, QColor(180, 135, 30));
        p.setPen(Qt::NoPen);
        p.setBrush(brass);
        // The fill sits one pixel inside the well; at 50% it is (230 - 2) * 0.5 = 114 pixels long.
        p.drawRoundedRect(QRectF(hole.left() + 1, hole.top() + 1, (hole.width() - 2) * percent / 100.0, hole.height() - 2), 3, 3);
    }
}

void frmDownloadDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return reject();
    // P does what the Pause / Continue button does.
    if (e->key() == Qt::Key_P) return m_state.PauseOrContinue();
    // Enter closes only once OK is enabled, that is after the fetch ended without a pause.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_state.okEnabled()) return accept();
    BrassDialog::keyPressEvent(e);
}

void frmDownloadDialog::reject() {
    // The result becomes "cancelled", and a running fetch is told to stop.
    m_state.Cancel();
    // A running fetch ends first; the window closes when it has.
    if (!m_state.running()) QDialog::reject();
}

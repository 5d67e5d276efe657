#include "table/frmView.h"

#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "platform/program_folder.h"
#include "rules/clsScorecard.h"
#include "table/clsTable.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPainter>

frmView::frmView(const ProgramFolder& folder, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(640, 480);
    setFocusPolicy(Qt::StrongFocus);
    std::filesystem::path felt = folder.Find("Tables\\Blue.gif");
    if (!felt.empty()) m_felt.load(QString::fromStdString(felt.string()));
    resize(1024, 768);
}

void frmView::BringToFront() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void frmView::SetPrompt(const QString& text) {
    m_prompt = text;
    update();
}

void frmView::SetStatus(const QString& text) {
    m_status = text;
    update();
}

void frmView::RefreshTable() { update(); }

void frmView::RebuildBackground() {
    const qreal dpr = devicePixelRatioF();
    m_background = QPixmap(size() * dpr);
    m_background.setDevicePixelRatio(dpr);
    QPainter p(&m_background);
    if (!m_felt.isNull()) p.drawTiledPixmap(rect(), m_felt);
    else p.fillRect(rect(), QColor(18, 92, 56));
    // A soft vignette gives the felt some depth.
    QRadialGradient g(rect().center(), std::max(width(), height()) * 0.75);
    g.setColorAt(0.0, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.fillRect(rect(), g);
}

void frmView::resizeEvent(QResizeEvent*) { RebuildBackground(); }

void frmView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    if (m_background.isNull() || m_background.size() != size() * devicePixelRatioF()) RebuildBackground();
    p.drawPixmap(e->rect(), m_background, QRectF(QPointF(e->rect().topLeft()) * devicePixelRatioF(),
                                                  QSizeF(e->rect().size()) * devicePixelRatioF()));
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("Liberation Sans"), 14);
    p.setFont(f);
    if (!m_prompt.isEmpty()) {
        QRect box(width() / 2 - 260, height() / 2 - 40, 520, 80);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 230, 235));
        p.drawRoundedRect(box, 14, 14);
        p.setPen(QColor(40, 30, 20));
        p.drawText(box.adjusted(12, 8, -12, -8), Qt::AlignCenter | Qt::TextWordWrap, m_prompt);
    }
    if (!m_status.isEmpty()) {
        QRect bar(0, height() - 28, width(), 28);
        p.fillRect(bar, QColor(0, 0, 0, 120));
        p.setPen(QColor(240, 235, 210));
        f.setPointSize(11);
        p.setFont(f);
        p.drawText(bar.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, m_status);
    }
}

void frmView::Choose() {
    if (HasGame() && Game().Table && Game().Table->m_flgNotSelected) Game().Table->m_flgNotSelected = false;
}

void frmView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !HasGame() || !Game().Table) return;
    if ((Game().Deck && Game().Deck->m_flgCuttingDeck) || !Game().Stock) {
        Choose();
        return;
    }
    // The piles sit in the middle of the table: the stock left, the discard pile right.
    Game().Table->m_iTableWidth = width();
    Game().Table->m_iTableHeight = height();
    Game().Stock->Resize();
    Game().Stock->Click(1, e->position().toPoint().x(), e->position().toPoint().y());
}

void frmView::keyPressEvent(QKeyEvent* e) {
    if (!HasGame() || !Game().Eng) return QWidget::keyPressEvent(e);
    if (Game().Deck && Game().Deck->m_flgCuttingDeck &&
        (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Choose();
        return;
    }
    int code = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ? 13
               : e->key() == Qt::Key_Left                              ? 37
               : e->key() == Qt::Key_Up                                ? 38
               : e->key() == Qt::Key_Right                             ? 39
               : e->key() == Qt::Key_Down                              ? 40
               : e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z       ? e->key()
               : e->key() == Qt::Key_Space                             ? 32
                                                                       : 0;
    if (code == 0 || !Game().Eng->KeyUp(code, e->modifiers() & Qt::ShiftModifier)) QWidget::keyPressEvent(e);
    update();
}

void frmView::closeEvent(QCloseEvent* e) {
    // The game loop is not inside exec(); the close is turned into the orderly
    // shutdown at the next wait instead of tearing the window down here.
    e->ignore();
    m_closeRequested = true;
    emit closeRequested();
}

void frmView::ShowHandOver() {
    QStringList lines;
    if (HasGame() && Game().Scorecard) {
        const clsScorecard& score = *Game().Scorecard;
        for (int i = 0; i < 8; ++i) {
            QString line = QString::fromStdString(score.GetScoreText(i)).trimmed();
            if (!line.isEmpty()) lines << line;
        }
        lines << QStringLiteral("Score: South %1, North %2").arg(score.GetScore(0)).arg(score.GetScore(2));
    }
    QMessageBox::information(this, QString::fromUtf8(kTitle), lines.join(QStringLiteral("\n\n")));
}

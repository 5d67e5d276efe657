#include "table/frmView.h"

#include "core/cards.h"
#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "platform/program_folder.h"
#include "rules/clsScorecard.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/table_scale.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QMessageBox>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

frmView::frmView(const ProgramFolder& folder, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(640, 480);
    setFocusPolicy(Qt::StrongFocus);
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
    const QSize table(width(), std::max(height() - kStatusHeight, 1));
    m_background = QPixmap(table * dpr);
    m_background.setDevicePixelRatio(dpr);
    QPainter p(&m_background);
    const QPixmap& felt = m_pics.Table();
    const QRect area(QPoint(0, 0), table);
    if (felt.isNull()) {
        p.fillRect(area, QColor(18, 92, 56));
    } else if (felt.height() <= 200 || felt.width() <= 300 || (felt.width() >= table.width() && felt.height() >= table.height())) {
        // Small patterns (and pictures as large as the table) are tiled from the corner,
        // one picture pixel to a screen pixel so the pattern stays crisp on HiDPI screens.
        QPixmap tile = felt;
        tile.setDevicePixelRatio(dpr);
        p.drawTiledPixmap(area, tile);
    } else {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(area, felt);
    }
}

void frmView::resizeEvent(QResizeEvent*) {
    UpdateLayout();
    RebuildBackground();
}

void frmView::UpdateLayout() {
    if (!HasGame() || !Game().Table) return;
    if (!m_picturesLoaded) {
        // First use without the start-up's loading (no question may be asked while painting).
        m_picturesLoaded = true;
        Game().Table->m_iTableWidth = width();
        Game().Table->m_iTableHeight = height() - kStatusHeight;
        CheckIfScalingNeeded();
        m_pics.LoadPictures(devicePixelRatioF());
    }
    // The status strip runs below the table, so the table is the rest of the window.
    Game().Table->m_iTableWidth = width();
    Game().Table->m_iTableHeight = height() - kStatusHeight;
    const bool rescale = CheckIfScalingNeeded();
    if (m_pics.Refresh(devicePixelRatioF())) {
        m_background = QPixmap();
        m_shadows.clear();
    } else if (rescale) {
        m_pics.ScaleBitmapBuffers(devicePixelRatioF());
        m_shadows.clear();
    }
    if (Game().Player) {
        Game().Player->m_iTextHeight = QFontMetrics(TableFont(10)).height();
        Game().Player->m_flgScoreDialogLoaded = m_handScoreShown;
        Game().Player->SizeFaces();
    }
    if (Game().Stock) Game().Stock->Resize();
}

void frmView::paintEvent(QPaintEvent* e) {
    QElapsedTimer timer;
    timer.start();
    UpdateLayout();
    const qreal dpr = devicePixelRatioF();
    const QSize table(width(), std::max(height() - kStatusHeight, 1));
    if (m_background.isNull() || m_background.size() != table * dpr) RebuildBackground();
    // Minimised, nothing is composed; the last picture stands.
    if (isMinimized() && !m_frame.isNull()) return;
    QRegion region = e->region();
    if (m_frame.size() != size() * dpr) {
        m_frame = QPixmap(size() * dpr);
        m_frame.setDevicePixelRatio(dpr);
        m_frame.fill(Qt::black);
        region = QRegion(rect());
    }
    {
        // Only what changed is composed again; the rest of the back-buffer stands.
        QPainter b(&m_frame);
        b.setClipRegion(region);
        b.setRenderHint(QPainter::Antialiasing);
        b.setRenderHint(QPainter::SmoothPixmapTransform);
        b.setRenderHint(QPainter::TextAntialiasing);
        PaintForm(b);
        DrawPromptAndStatus(b);
        DrawDimmer(b);
    }
    QPainter p(this);
    for (const QRect& r : region) p.drawPixmap(r, m_frame, QRectF(r.topLeft() * dpr, r.size() * dpr));
    PaintWatchdog(timer.nsecsElapsed());
}

void frmView::RefreshRegion(const QRect& r) { update(r.adjusted(-Gfx(10), -Gfx(10), Gfx(10), Gfx(10))); }

void frmView::RefreshSouthHand() {
    if (!HasGame() || !Game().Player || !Game().Deck || !Game().Table) return;
    // The hand's strip, with room above it for a raised card and around it for shadows.
    const int top = Game().Player->GetCardsTop(SOUTH) - static_cast<int>(std::lround(16 * Game().Deck->m_sngScaleFactor));
    const int left = Game().Player->GetCardsLeft(SOUTH);
    RefreshRegion(QRect(left, top, Game().Table->m_iTableWidth - left, Game().Table->m_iTableHeight - top));
}

void frmView::Choose() {
    if (HasGame() && Game().Table && Game().Table->m_flgNotSelected) Game().Table->m_flgNotSelected = false;
}

void frmView::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) HandleClick(e->position().toPoint(), false);
}

void frmView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) HandleClick(e->position().toPoint(), true);
}

void frmView::HandleClick(QPoint at, bool doubleClick) {
    if (!HasGame() || !Game().Table) return;
    clsTable& table = *Game().Table;
    if ((Game().Deck && Game().Deck->m_flgCuttingDeck) || !Game().Stock || !Game().Eng) {
        // The cut takes any click.
        table.m_flgNotSelected = false;
        table.m_iSelected = NO_CARD;
        return;
    }
    if (Game().Eng->m_strGameState == "Startup") return;
    UpdateLayout();
    const int x = at.x(), y = at.y();
    clsStock& stock = *Game().Stock;
    if (x >= stock.GetLeft() - 6 && x < stock.GetLeft() + stock.GetWidth() && y >= stock.GetTop() && y < stock.GetTop() + stock.GetHeight()) {
        stock.Click(1, x, y);
    } else if (table.HandClick(x, y, doubleClick)) {
        // The hand took it.
    } else if (clsScorecard* score = Game().Scorecard.get();
               score && x >= score->GetKnockerLeft() && x < score->GetKnockerLeft() + score->GetKnockerWidth() &&
               y >= score->GetKnockerTop() && y < score->GetKnockerTop() + score->GetKnockerHeight()) {
        score->SetKnockerClicked(1);
        table.m_flgNotSelected = false;
    } else if (m_promptRect.contains(at) && Game().Hand && Game().Hand->GetPassSelectCount() == 1 &&
               !(Game().Scorecard && Game().Scorecard->IsKnockerClicked())) {
        // The balloon that asks to confirm the discard takes the click as the discard.
        stock.SetDiscardClicked(stock.GetDiscardCount());
        table.m_flgNotSelected = false;
    }
    update();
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
    // While the result is read, every hand lies open as its melds.
    SetHandScoreShown(true);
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
    SetHandScoreShown(false);
}

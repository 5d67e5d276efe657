#include "table/frmView.h"

#include "options/clsOptsDlg.h"
#include "platform/qt_dialog_run.h"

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
#include "session/clsChat.h"
#include "table/clsPlayer.h"
#include "core/commands.h"
#include "table/clsIndicator.h"
#include "table/clsTable.h"
#include "table/table_menus.h"
#include "table/table_scale.h"

#include <QCloseEvent>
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
    setMouseTracking(true);
    InstallTableAccessibility();
    setAccessibleName(QStringLiteral("Card table"));
    m_statusTimer = new QTimer(this);
    m_statusTimer->setSingleShot(true);
    connect(m_statusTimer, &QTimer::timeout, this, [this] {
        m_statusHighlighted = false;
        update();
    });
    // The message log's scroll strip repeats while the button is held on it.
    m_chatScrollTimer = new QTimer(this);
    m_chatScrollTimer->setInterval(120);
    connect(m_chatScrollTimer, &QTimer::timeout, this, [this] {
        clsTable* table = HasGame() ? Game().Table.get() : nullptr;
        clsChat* chat = GameChat();
        if (!table || !chat || !table->m_flgChatPressed) {
            m_chatScrollTimer->stop();
            return;
        }
        m_chatScrollTimer->setInterval(120);   // after the first pause, steadily
        chat->Click(-2, -2);
        update();
    });
    // The flights advance at the display's pace, also when no caller waits on them.
    m_animTimer = new QTimer(this);
    m_animTimer->setTimerType(Qt::PreciseTimer);
    connect(m_animTimer, &QTimer::timeout, this, [] {
        if (HasGame() && Game().Animate) Game().Animate->Pump();
    });
    SetAnimationSurface(this);
    resize(1024, 768);
}

frmView::~frmView() {
    if (GetAnimationSurface() != this) return;
    if (HasGame() && Game().Animate) Game().Animate->RemoveAllAnimations();
    SetAnimationSurface(nullptr);
}

void frmView::BringToFront() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void frmView::SetPrompt(const QString& text) {
    const bool changed = text != m_prompt;
    m_prompt = text;
    update();
    if (changed) AnnounceTableItem(this, AccessKind::Prompt);
}

std::vector<AccessItem> frmView::AccessItems() const {
    TableViewFacts facts = ViewFacts();
    facts.lookForMissingFaces = false;   // the painter looks for them; the reader need not touch the disk
    AccessFacts access;
    access.prompt = m_prompt.toStdString();
    access.status = m_saveWarning.isEmpty() ? m_status.toStdString() : (m_saveWarning + QStringLiteral("  ") + m_status).toStdString();
    access.handScoreShown = m_handScoreShown;
    return GetTableAccessItems(GetTableContents(facts), access);
}

void frmView::SetSaveWarning(const QString& text) {
    if (text == m_saveWarning) return;
    m_saveWarning = text;
    update();
    if (!text.isEmpty()) AnnounceTableItem(this, AccessKind::Status);
}

void frmView::SetStatus(const QString& text, bool flgContrast) {
    if (text == m_status && (!flgContrast || m_statusHighlighted)) return;
    const bool changed = text != m_status;
    m_status = text;
    m_statusHighlighted = flgContrast && !text.isEmpty();
    if (m_statusHighlighted) {
        // The strip stands out until the pace delay has passed.
        const float secs = HasGame() && Game().Eng ? Game().Eng->m_sngDelaySecs : 1.0f;
        m_statusTimer->start(std::max(200, static_cast<int>(secs * 1000)));
    }
    update();
    if (changed) AnnounceTableItem(this, AccessKind::Status);
}

void frmView::RefreshTable() { update(); }

void frmView::RebuildBackground() {
    const qreal dpr = devicePixelRatioF();
    const QSize table(width(), std::max(height() - StatusBarHeight(), 1));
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
    // The places the flights were planned for no longer hold.
    if (HasGame() && Game().Animate) Game().Animate->RemoveAllAnimations();
    UpdateLayout();
    RebuildBackground();
}

void frmView::UpdateLayout() {
    if (!HasGame() || !Game().Table) return;
    if (!m_picturesLoaded) {
        // First use without the start-up's loading (no question may be asked while painting).
        m_picturesLoaded = true;
        Game().Table->m_iTableWidth = width();
        Game().Table->m_iTableHeight = height() - StatusBarHeight();
        CheckIfScalingNeeded();
        m_pics.LoadPictures(devicePixelRatioF());
    }
    // The status bar, when shown, runs below the table, so the table is the rest of the window.
    Game().Table->m_iTableWidth = width();
    Game().Table->m_iTableHeight = height() - StatusBarHeight();
    const bool rescale = CheckIfScalingNeeded();
    if (m_pics.Refresh(devicePixelRatioF())) {
        m_background = QPixmap();
        m_shadows.clear();
    } else if (rescale) {
        m_pics.ScaleBitmapBuffers(devicePixelRatioF());
        m_shadows.clear();
    }
    if (clsChat* chat = GameChat()) {
        // The log wraps and spaces its lines in the font it is drawn in.
        const QFontMetrics fm(ChatFont());
        chat->SetFont([fm](std::string_view s) { return fm.horizontalAdvance(QString::fromUtf8(s.data(), static_cast<int>(s.size()))); },
                      fm.boundingRect(QStringLiteral("Typical Chat")).height() - 1);
    }
    if (Game().Player) {
        Game().Player->m_iTextHeight = QFontMetrics(TableFont(10)).height();
        Game().Player->m_flgScoreDialogLoaded = m_handScoreShown;
        Game().Player->SizeFaces();
    }
    if (Game().Stock) Game().Stock->Resize();
}

void frmView::paintEvent(QPaintEvent* e) {
    const qreal dpr = devicePixelRatioF();
    if (m_animating && m_animFrame.size() == size() * dpr) {
        // The table holds still while things fly: only the back buffer is shown.
        QPainter p(this);
        for (const QRect& r : e->region()) p.drawPixmap(r, m_animFrame, QRectF(r.topLeft() * dpr, r.size() * dpr));
        return;
    }
    const int64_t started = m_clock->Nanos();
    UpdateLayout();
    // Minimised, nothing is composed; the last picture stands.
    if (isMinimized() && !m_frame.isNull()) return;
    QRegion region = e->region();
    if (m_frame.size() != size() * dpr) region = QRegion(rect());
    ComposeFrame(region);
    QPainter p(this);
    for (const QRect& r : region) p.drawPixmap(r, m_frame, QRectF(r.topLeft() * dpr, r.size() * dpr));
    PaintWatchdog(m_clock->Nanos() - started);
}

void frmView::ComposeFrame(const QRegion& area) {
    const qreal dpr = devicePixelRatioF();
    const QSize table(width(), std::max(height() - StatusBarHeight(), 1));
    if (m_background.isNull() || m_background.size() != table * dpr) RebuildBackground();
    QRegion region = area;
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
        DrawHintBalloon(b, m_contents.hint);
        DrawSaveWarning(b);
        DrawCarriedCard(b);
        DrawDimmer(b);
    }
}

void frmView::RefreshRegion(const QRect& r) { update(r.adjusted(-Gfx(10), -Gfx(10), Gfx(10), Gfx(10))); }

void frmView::RefreshSouthHand() {
    if (!HasGame() || !Game().Player || !Game().Deck || !Game().Table) return;
    // The hand's strip, with room above it for a raised card and around it for shadows.
    const int top = Game().Player->GetCardsTop(SOUTH) - static_cast<int>(std::lround(16 * Game().Deck->m_sngScaleFactor));
    const int left = Game().Player->GetCardsLeft(SOUTH);
    RefreshRegion(QRect(left, top, Game().Table->m_iTableWidth - left, Game().Table->m_iTableHeight - top));
}

namespace {
// Buttons and shift states as the table takes them: 1 left, 2 right; 1 Shift, 2 Ctrl, 4 Alt.
int ButtonCode(Qt::MouseButton b) { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0; }
int ButtonsCode(Qt::MouseButtons b) { return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0); }
int ShiftCode(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
// The key codes the table and the engine know: letters and digits as themselves.
int KeyCode(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Space: return 32;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Menu: return 93;
        case Qt::Key_F10: return 121;
        default: break;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
    return 0;
}
clsTable* Table() { return HasGame() ? Game().Table.get() : nullptr; }
}  // namespace

void frmView::SyncPrompt() {
    if (HasGame() && Game().Indicator)
        Game().Indicator->SetPromptRect(m_promptRect.x(), m_promptRect.y(), m_promptRect.width(), m_promptRect.height());
}

void frmView::DrawCarriedCard(QPainter& p) {
    const int card = m_contents.carriedCard;
    if (card == kCardBack) return;
    DrawCard(p, card, m_pointer.x() - m_contents.cardW / 2, m_pointer.y() - m_contents.cardH / 2, true);
}

void frmView::UpdateCursor() {
    clsTable* table = Table();
    if (!table) return;
    if (table->m_iDraggingCard != NO_CARD || table->m_flgCarrying) setCursor(Qt::ClosedHandCursor);
    else if (table->m_flgHandCursor) setCursor(Qt::PointingHandCursor);
    else if (cursor().shape() != Qt::WaitCursor) unsetCursor();
}

void frmView::mousePressEvent(QMouseEvent* e) {
    clsTable* table = Table();
    if (!table) return;
    UpdateLayout();
    SyncPrompt();
    const QPoint at = e->position().toPoint();
    table->picView_MouseDown(ButtonCode(e->button()), ShiftCode(e->modifiers()), at.x(), at.y());
    if (table->m_flgChatPressed) m_chatScrollTimer->start(400);   // a held press repeats after a moment
    UpdateCursor();
    update();
    OpenRequestedMenu();
}

void frmView::wheelEvent(QWheelEvent* e) {
    clsChat* chat = GameChat();
    const QPoint at = e->position().toPoint();
    if (!chat || !chat->Contains(at.x(), at.y())) return QWidget::wheelEvent(e);
    chat->MouseWheel(e->angleDelta().y());
    update();
}

void frmView::mouseMoveEvent(QMouseEvent* e) {
    clsTable* table = Table();
    if (!table) return;
    SyncPrompt();
    const QPoint at = e->position().toPoint();
    m_pointer = at;
    if (table->picView_MouseMove(ButtonsCode(e->buttons()), at.x(), at.y()) || table->m_flgCarrying) update();
    UpdateCursor();
}

void frmView::mouseReleaseEvent(QMouseEvent* e) {
    clsTable* table = Table();
    if (!table) return;
    SyncPrompt();
    const QPoint at = e->position().toPoint();
    table->picView_MouseUp(ButtonCode(e->button()), ShiftCode(e->modifiers()), at.x(), at.y());
    UpdateCursor();
    update();
    OpenRequestedMenu();
}

void frmView::mouseDoubleClickEvent(QMouseEvent* e) {
    clsTable* table = Table();
    if (!table || e->button() != Qt::LeftButton) return;
    UpdateLayout();
    SyncPrompt();
    // The second press of a double click arrives here instead of as a press.
    table->m_iClickLocationX = static_cast<int>(e->position().x());
    table->m_iClickLocationY = static_cast<int>(e->position().y());
    table->picView_DblClick();
    update();
    OpenRequestedMenu();
}

bool frmView::CommandKey(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // The message log's clipboard keys, while it is shown; emptying it (Shift+Delete)
    // only while the person types in its line, since at the table the key opens the
    // play history.
    if (clsChat* chat = GameChat(); chat && chat->m_flgIsVisible) {
        const bool ctrl = mods == Qt::ControlModifier, shift = mods == Qt::ShiftModifier;
        const int key = e->key();
        const bool clipboard = (ctrl && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X || key == Qt::Key_Insert)) ||
                               (shift && key == Qt::Key_Insert) ||
                               (shift && key == Qt::Key_Delete && chat->m_flgEnteringText);
        if (clipboard && !e->isAutoRepeat()) {
            const int code = key == Qt::Key_Insert ? 45 : key == Qt::Key_Delete ? 46 : key;
            chat->OnKeyUp(code, ShiftCode(e->modifiers()), ChatKeySource::KeyUp);
            return true;
        }
    }
    if (mods == Qt::ControlModifier && e->key() == Qt::Key_E) {
        ::ToggleMessageLog();
        UpdateLayout();
        return true;
    }
    if (e->key() == Qt::Key_F1) {
        Host().ShowHelp("Contents");
        return true;
    }
    // The commands whose windows the options menu opens go through its captions.
    auto menuCommand = [](const char* caption) {
        if (HasGame() && Game().OptsDlg) Game().OptsDlg->ItemClickedAction(caption);
        return true;
    };
    if (mods == Qt::ShiftModifier && e->key() == Qt::Key_Delete) return menuCommand("Play History");
    if (mods == Qt::AltModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (isMaximized()) showNormal();
        else showMaximized();
        return true;
    }
    if (mods != Qt::ControlModifier) return false;
    switch (e->key()) {
        case Qt::Key_N: CmdNewGame(); return true;
        case Qt::Key_H: CmdHint(); return true;
        case Qt::Key_Z: CmdTakeBack(); return true;
        case Qt::Key_P: CmdPlayout(); return true;
        case Qt::Key_B: CmdReplayHand(); return true;
        case Qt::Key_Q: RefreshTable(); return true;
        case Qt::Key_Y: return menuCommand("Replay");
        case Qt::Key_L: return menuCommand("Last Play");
        case Qt::Key_T: return menuCommand("Statistics");
        case Qt::Key_G: return menuCommand("Game Info Summary");
        case Qt::Key_F: return menuCommand("Default Size");
        default: return false;
    }
}

void frmView::keyPressEvent(QKeyEvent* e) {
    clsTable* table = Table();
    if (!table || !HasGame() || !Game().Eng) return QWidget::keyPressEvent(e);
    if (CommandKey(e)) {
        update();
        return;
    }
    const int code = KeyCode(e->key());
    // A line typed into the message log takes every character, accents and signs too.
    if (clsChat* chat = GameChat(); chat && chat->m_flgIsVisible && chat->m_flgEnteringText &&
                                   code == 0 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString text = e->text();
        if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() <= 254 && text.at(0).unicode() != 127)
            table->frmView_KeyPress(text.at(0).unicode());
        update();
        return;
    }
    // Ctrl and Alt combinations belong to the window's commands, never to the table.
    if (code == 0 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return QWidget::keyPressEvent(e);
    if (e->isAutoRepeat() && code != 37 && code != 39) return;
    table->frmView_KeyDown(code, ShiftCode(e->modifiers()));
    const QString text = e->text();
    if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() < 127) table->frmView_KeyPress(text.at(0).unicode());
    else if (code == 13 || code == 8 || code == 9) table->frmView_KeyPress(code);
    OpenRequestedMenu();
    // The highlight walks the hand on each press, held arrows included.
    if (e->isAutoRepeat()) table->frmView_KeyUp(code, ShiftCode(e->modifiers()));
    update();
}

void frmView::keyReleaseEvent(QKeyEvent* e) {
    clsTable* table = Table();
    if (!table || e->isAutoRepeat()) return;
    const int code = KeyCode(e->key());
    if (code == 0 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return QWidget::keyReleaseEvent(e);
    table->frmView_KeyUp(code, ShiftCode(e->modifiers()));
    update();
    m_accessFocus = AnnounceTableFocus(this, m_accessFocus);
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
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(kTitle), lines.join(QStringLiteral("\n\n")), QMessageBox::Ok, this);
    RunDialog(box);
    SetHandScoreShown(false);
}

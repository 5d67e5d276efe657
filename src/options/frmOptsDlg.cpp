/*
 * Builds the option dialog's window from a clsOptsDlg logic object: up to kMaxRowButtons
 * left-aligned row buttons, sized to their widest text, with OK, Cancel and Help below. Clicks,
 * keys and drop-down picks become calls on that logic. After each call, AfterAction closes the
 * window, lays the rows out again when the logic's generation number changed, or only refreshes
 * the captions. The buttons take no keyboard focus; the dialog tracks its own focused element (-3
 * to -1 for OK, Cancel and Help, 0 up for rows) and shows it as a light border. A choice row opens
 * an OptsDropDown over the dialog, which takes the keys until it closes or an item is picked.
 */
#include "options/frmOptsDlg.h"

#include "options/clsOptsDlg.h"
#include "platform/qt_game_look.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
// The least layout sizes in pixels; InitForm grows the rows beyond them to fit the fonts.
constexpr int kMargin = 22;
constexpr int kRowWidth = 320;
constexpr int kRowHeight = 28;
constexpr int kTop = 18;

// The symbol font's glyphs the rows use, as ordinary characters.
QString Glyph(int n) {
    switch (n) {
        case 54: return QStringLiteral("\u25BE ");   // the drop-down arrow
        case 97: return QStringLiteral("\u2713 ");   // the check mark
        default: return {};
    }
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Creates every row button up front, and InitForm shows only as many as the logic needs. A click
// on a choice row opens its list; a click on any other row acts forward. The event filter lets
// pointing focus a button.
frmOptsDlg::frmOptsDlg(clsOptsDlg& logic, QWidget* parent) : BrassDialog(parent), m_logic(logic) {
    setObjectName(QStringLiteral("frmOptsDlg"));
    for (int i = 0; i < kMaxRowButtons; ++i) {
        QPushButton* b = MakeButton(QString(), QStringLiteral("butOption%1").arg(i));
        b->setStyleSheet(b->styleSheet() + QStringLiteral(" QPushButton { text-align: left; padding-left: 12px; }"));
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] {
            CloseDropDown();
            if (m_logic.IsChoiceRow(i)) OpenDropDown(i);
            else Act(i, true);
        });
        m_rows.push_back(b);
    }
    m_ok = MakeButton(QStringLiteral("OK"), QStringLiteral("butOK"));
    m_cancel = MakeButton(QStringLiteral("&Cancel"), QStringLiteral("butCancel"));
    m_help = MakeButton(QStringLiteral("&Help"), QStringLiteral("butHelp"));
    for (QPushButton* b : {m_ok, m_cancel, m_help}) b->installEventFilter(this);
    // The menu keeps its own focus, which the arrows walk and the rows wear as the same light edge.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setFocusPolicy(Qt::NoFocus);
    // Each button closes any open list first, then acts with its element number, -3, -2 or -1.
    connect(m_ok, &QPushButton::clicked, this, [this] { CloseDropDown(), Act(-3, true); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CloseDropDown(), Act(-2, true); });
    connect(m_help, &QPushButton::clicked, this, [this] { CloseDropDown(), Act(-1, true); });
    InitForm();
}

frmOptsDlg::~frmOptsDlg() = default;

// The glyph prefix plus the logic's caption, with ampersands doubled so Qt shows them rather than
// taking them as shortcut marks.
QString frmOptsDlg::RowText(int row) const {
    return Glyph(m_logic.GetWebDing(row)) + Q(m_logic.GetOptionString(row)).replace('&', QStringLiteral("&&"));
}

// Null for a number past the rows, which SetFocusTo and eventFilter skip.
QPushButton* frmOptsDlg::Element(int element) const {
    if (element == -3) return m_ok;
    if (element == -2) return m_cancel;
    if (element == -1) return m_help;
    return butOption(element);
}

// The widest the row's text gets over all its choices, in pixels of the
// button's own font.
int frmOptsDlg::WidestRowText(int row) const {
    const QFontMetrics fm(m_rows[static_cast<size_t>(row)]->font());
    const QString text = RowText(row);
    int widest = fm.horizontalAdvance(text);
    int current = -1;
    const std::vector<std::string> items = m_logic.IsChoiceRow(row) ? m_logic.ListItems(row, &current) : std::vector<std::string>{};
    if (current < 0 || current >= static_cast<int>(items.size())) return widest;
    QString chosen = Q(items[static_cast<size_t>(current)]);
    // A leading '^' on an item is not shown in the caption, so it is stripped before comparing.
    if (chosen.startsWith('^')) chosen.remove(0, 1);
    // Other items can be swapped in only when the caption ends with the current item. For caption
    // "Knock: 10" with items "10" and "Gin", both "Knock: 10" and "Knock: Gin" are measured.
    if (!text.endsWith(chosen)) return widest;
    const QString head = text.left(text.size() - chosen.size());
    for (const std::string& item : items) {
        QString other = Q(item);
        if (other.startsWith('^')) other.remove(0, 1);
        widest = std::max(widest, fm.horizontalAdvance(head + other));
    }
    return widest;
}

void frmOptsDlg::InitForm() {
    CloseDropDown();
    // Remembers the logic's generation so AfterAction can tell when the rows were replaced.
    m_generation = m_logic.State().generation;
    setWindowTitle(Q(m_logic.Title()));
    const int rows = std::min(m_logic.GetMaxOpts(), kMaxRowButtons);
    // The classic sizes are the least; a larger or wider font than the one the
    // dialog was drawn for (the desktop's text size, a substitute font) makes the
    // rows and buttons grow with it, so no text is ever cut off.
    int rowHeight = kRowHeight;
    int rowWidth = kRowWidth;
    for (int i = 0; i < rows; ++i) {
        QPushButton* b = m_rows[static_cast<size_t>(i)];
        b->setText(RowText(i));
        // Applies the style sheet before sizeHint is read, so the hint includes its padding and
        // border.
        b->ensurePolished();
        rowHeight = std::max(rowHeight, b->sizeHint().height());
        // The text, the left padding of the row style and room for the border.
        rowWidth = std::max(rowWidth, WidestRowText(i) + 36);
    }
    m_ok->setText(QStringLiteral("OK"));
    m_cancel->setText(m_logic.State().hasBackButton ? QStringLiteral("&Back") : QStringLiteral("&Cancel"));
    int buttonWidth = 92;
    for (QPushButton* b : {m_ok, m_cancel, m_help}) {
        b->ensurePolished();
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
        rowHeight = std::max(rowHeight, b->sizeHint().height());
    }
    // Leaves room for the three buttons side by side with two 12-pixel gaps.
    rowWidth = std::max(rowWidth, 3 * buttonWidth + 24);
    m_rowWidth = rowWidth;
    QFont title = TitleFont();
    const int titleHeight = std::max(24, QFontMetrics(title).height() + 4);
    m_titleHeight = titleHeight;

    int y = kTop + titleHeight - 2;   // under the title
    for (int i = 0; i < kMaxRowButtons; ++i) {
        QPushButton* b = m_rows[static_cast<size_t>(i)];
        if (i >= rows) {
            b->hide();
            continue;
        }
        // A separator before a row adds a third of a row height; with 28-pixel rows that is 9
        // pixels.
        if (i > 0 && m_logic.HasSeparator(i)) y += rowHeight / 3;
        b->setGeometry(kMargin, y, rowWidth, rowHeight);
        // A caption starting with '^' marks a disabled row.
        b->setEnabled(!m_logic.GetOptionString(i).starts_with('^'));
        b->show();
        y += rowHeight + 2;
    }
    const int buttonsTop = y + rowHeight / 2;
    m_ok->setGeometry(kMargin, buttonsTop, buttonWidth, rowHeight);
    m_help->setGeometry(kMargin + rowWidth - buttonWidth, buttonsTop, buttonWidth, rowHeight);
    m_cancel->setGeometry(kMargin + (rowWidth - buttonWidth) / 2, buttonsTop, buttonWidth, rowHeight);
    const int oldHeight = height();
    // Stored so CloseDropDown can shrink the dialog back after a list made it taller.
    m_baseHeight = buttonsTop + rowHeight + 15 + 6;
    setFixedSize(rowWidth + 2 * kMargin, m_baseHeight);
    // A shown window moves by half its change in height so its centre stays put; growing from 300
    // to 360 moves it up 30 pixels.
    if (isVisible() && oldHeight != m_baseHeight) move(pos().x(), pos().y() - (m_baseHeight - oldHeight) / 2);
    // Focus starts on OK each time the rows are laid out.
    SetFocusTo(-3);
    update();
}

QFont frmOptsDlg::TitleFont() const {
    QFont f = font();
    f.setBold(true);
    f.setPointSize(12);
    return f;
}

// Only elements whose "focused" property changes get their style rewritten. The edge is removed
// before it may be added, so it is never doubled.
void frmOptsDlg::SetFocusTo(int element) {
    m_focus = element;
    for (int e = -3; e < kMaxRowButtons; ++e) {
        QPushButton* b = Element(e);
        if (!b) continue;
        const bool on = e == element;
        if (b->property("focused").toBool() != on) {
            b->setProperty("focused", on);
            // The focused element wears a light edge, as a highlighted brass button.
            QString style = b->styleSheet();
            const QString edge = QStringLiteral(" QPushButton { border: 2px solid #fff6c8; }");
            style.remove(edge);
            if (on) style += edge;
            b->setStyleSheet(style);
            // The buttons take no focus of their own: a reader is drawn to the row the arrows reached.
            if (on && isVisible()) {
                QAccessibleEvent moved(b, QAccessible::Focus);
                QAccessible::updateAccessibility(&moved);
            }
        }
    }
}

// -3, -2 and -1 are OK, Cancel and Help; any other number is a row, stepped forward or back.
void frmOptsDlg::Act(int element, bool forward) {
    if (element == -3) m_logic.ClickOk();
    else if (element == -2) m_logic.ClickCancel();
    else if (element == -1) m_logic.ClickHelp();
    else m_logic.ActivateRow(element, forward);
    AfterAction();
}

void frmOptsDlg::AfterAction() {
    if (!m_logic.State().shown) {
        // The logic closed the menu (OK, Cancel, a command): the window goes.
        QDialog::done(m_logic.State().okClicked ? QDialog::Accepted : QDialog::Rejected);
    } else if (m_logic.State().generation != m_generation) {
        InitForm();
    } else {
        // Same generation means only the captions can have changed, so the geometry stays.
        for (int i = 0; i < std::min(m_logic.GetMaxOpts(), kMaxRowButtons); ++i) m_rows[static_cast<size_t>(i)]->setText(RowText(i));
    }
    emit stateChanged();
}

void frmOptsDlg::done(int r) {
    // Closed from outside (the main window closing): the logic hears a Cancel
    // and every dialog nested in this window ends.
    if (m_logic.State().shown) {
        m_logic.ClickCancel();
        // The state is marked closed and done whatever ClickCancel did, so a loop woken by
        // stateChanged sees the dialog finished.
        m_logic.MutableState().shown = false;
        m_logic.MutableState().done = true;
        emit stateChanged();
    }
    QDialog::done(r);
}

void frmOptsDlg::paintEvent(QPaintEvent* e) {
    BrassDialog::paintEvent(e);
    QPainter p(this);
    p.setFont(TitleFont());
    p.setPen(look::kCream);
    // The title is centred over the rows, in the band InitForm reserved above them.
    p.drawText(QRect(kMargin, kTop - 6, m_rowWidth, m_titleHeight), Qt::AlignCenter, windowTitle());
}

void frmOptsDlg::keyPressEvent(QKeyEvent* e) {
    // An open list takes every key press: arrows move its highlight, Enter picks, Escape closes
    // only the list, and no other key reaches the dialog.
    if (m_drop) {
        switch (e->key()) {
            case Qt::Key_Escape: CloseDropDown(); return;
            case Qt::Key_Return:
            case Qt::Key_Enter: PickDropDownItem(m_drop->Highlighted()); return;
            case Qt::Key_Left:
            case Qt::Key_Up: m_drop->Move(-1); return;
            case Qt::Key_Right:
            case Qt::Key_Down: m_drop->Move(1); return;
            default: return;
        }
    }
    // Keys act when they come up, and only when they went down here.
    if (!e->isAutoRepeat()) m_keyDown = e->key() | (e->modifiers() & Qt::ShiftModifier ? 0x10000000 : 0);
    if (e->key() == Qt::Key_Escape) return;   // not QDialog's own reject
}

void frmOptsDlg::keyReleaseEvent(QKeyEvent* e) {
    if (e->isAutoRepeat()) return;
    const int key = e->key();
    const bool shift = m_keyDown & 0x10000000;
    // A release whose press did not come here is ignored. Clearing the stored key makes each press
    // act once.
    if ((m_keyDown & 0x0FFFFFFF) != key) return;
    m_keyDown = 0;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter acts on the focused element, and on OK only while it is visible and enabled.
            if (m_focus == -3 && m_ok->isVisible() && m_ok->isEnabled()) Act(-3, true);
            else if (m_focus == -1) Act(-1, true);
            else if (m_focus == -2) Act(-2, true);
            else if (m_focus >= 0) Act(m_focus, true);
            break;
        case Qt::Key_H:
        case Qt::Key_F1: Act(-1, true); break;
        case Qt::Key_Escape: Act(-2, true); break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Left and right step a choice row's value back or forward without opening its list.
            if (m_focus >= 0 && m_logic.IsChoiceRow(m_focus)) Act(m_focus, key == Qt::Key_Right);
            break;
        case Qt::Key_Up:
        // The logic chooses the next focus, so it decides which rows up and down pass over.
        case Qt::Key_Down: SetFocusTo(m_logic.NextFocus(m_focus, key == Qt::Key_Down)); break;
        case Qt::Key_Space:
            if (m_focus >= 0 && m_logic.IsChoiceRow(m_focus)) OpenDropDown(m_focus);
            break;
        case Qt::Key_F10:
            // Shift+F10, like Space, opens the focused choice row's list.
            if (shift && m_focus >= 0 && m_logic.IsChoiceRow(m_focus)) OpenDropDown(m_focus);
            break;
        default: break;
    }
}

bool frmOptsDlg::eventFilter(QObject* obj, QEvent* e) {
    // Pointing focuses nothing while a list is open, since the list covers the dialog.
    if (e->type() == QEvent::Enter && !m_drop) {
        // Pointing at a row or button focuses it.
        for (int el = -3; el < kMaxRowButtons; ++el)
            if (Element(el) == obj) SetFocusTo(el);
    }
    return BrassDialog::eventFilter(obj, e);
}

void frmOptsDlg::OpenDropDown(int row) {
    CloseDropDown();
    int current = 0;
    const std::vector<std::string> items = m_logic.ListItems(row, &current);
    if (items.empty()) {
        Act(row, true);   // a row without a list (the preset line with none) acts as a click
        return;
    }
    std::vector<QString> texts;
    for (const std::string& s : items) texts.push_back(Q(s));
    // The list is a child of the dialog, placed from the row's geometry so its current item lies
    // over the row.
    m_drop = new OptsDropDown(this, row, std::move(texts), current, butOption(row)->geometry());
    m_drop->show();
    m_drop->raise();
    m_drop->setFocus();
}

void frmOptsDlg::PickDropDownItem(int item) {
    if (!m_drop) return;
    const int row = m_drop->Row();
    const QString text = m_drop->Item(item);
    // An item starting with '^' cannot be picked, and the list stays open.
    if (text.startsWith('^')) return;
    CloseDropDown();
    // The row was read before CloseDropDown cleared the list pointer.
    m_logic.PickFromList(row, item);
    AfterAction();
}

void frmOptsDlg::CloseDropDown() {
    if (!m_drop) return;
    // deleteLater lets a list whose own mouse handler called this return before it is destroyed.
    // The dialog's height then goes back to its base if the list had grown it.
    m_drop->deleteLater();
    m_drop->hide();
    m_drop = nullptr;
    if (height() != m_baseHeight && m_baseHeight > 0) setFixedSize(width(), m_baseHeight);
}

// ---- The drop-down list ----

OptsDropDown::OptsDropDown(frmOptsDlg* dialog, int row, std::vector<QString> items, int current, QRect rowRect)
    : QWidget(dialog), m_dialog(dialog), m_row(row), m_items(std::move(items)), m_highlight(current) {
    setObjectName(QStringLiteral("picDropDown"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The list is as wide as the row, or as its widest item plus 40 pixels. The dialog is made
    // taller when all items plus a 12-pixel margin do not fit.
    const int n = Count();
    QFontMetrics fm(font());
    int width = rowRect.width();
    for (const QString& s : m_items) width = std::max(width, fm.horizontalAdvance(s) + 40);
    const int listHeight = n * m_itemHeight;
    if (listHeight + 12 > dialog->height()) dialog->setFixedSize(dialog->width(), listHeight + 12);
    // The current item lies over the row; the list is kept inside the dialog by
    // turning its order round one place per step.
    int top = rowRect.top() - m_itemHeight * current;
    while (top + listHeight > dialog->height() - 6) {
        top -= m_itemHeight;
        ++m_rotation;
    }
    while (top < 6) {
        top += m_itemHeight;
        --m_rotation;
    }
    // Right-aligned with the row, so any extra width grows to the left.
    m_area = QRect(rowRect.right() - width + 1, top, width, listHeight);
    // The widget covers the whole dialog, so a click outside the list still lands here and closes
    // it.
    setGeometry(dialog->rect());
}

QRect OptsDropDown::ItemRect(int i) const {
    const int n = Count();
    if (n == 0) return {};
    // Item i is drawn at place i minus the rotation, wrapped into 0..n-1. With 4 items and
    // rotation 1, item 0 goes to the bottom and item 1 to the top.
    const int place = ((i - m_rotation) % n + n) % n;
    return QRect(m_area.left(), m_area.top() + place * m_itemHeight, m_area.width(), m_itemHeight - 1);
}

void OptsDropDown::Move(int step) {
    if (Count() == 0) return;
    // Wraps at both ends; the second modulo turns a step of -1 from item 0 into n-1.
    m_highlight = ((m_highlight + step) % Count() + Count()) % Count();
    update();
}

void OptsDropDown::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Half-transparent black dims the dialog around the list.
    p.fillRect(rect(), QColor(0, 0, 0, 128));
    for (int i = 0; i < Count(); ++i) {
        const QRect r = ItemRect(i);
        QLinearGradient brass(r.topLeft(), r.bottomLeft());
        const bool on = i == m_highlight;
        brass.setColorAt(0, on ? look::kBrassLight : look::kBrass);
        brass.setColorAt(1, on ? look::kBrass : look::kBrassDark);
        p.fillRect(r, brass);
        p.setPen(on ? QColor(255, 246, 200) : look::kBrassDark.darker(130));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // Items marked with '^' are drawn in a muted colour and without the mark.
        p.setPen(Item(i).startsWith('^') ? QColor(0x8c, 0x7a, 0x58) : QColor(0x2b, 0x1a, 0x04));
        QString text = Item(i);
        if (text.startsWith('^')) text.remove(0, 1);
        p.drawText(r.adjusted(10, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    }
}

void OptsDropDown::mouseMoveEvent(QMouseEvent* e) {
    for (int i = 0; i < Count(); ++i)
        if (ItemRect(i).contains(e->position().toPoint()) && i != m_highlight) {
            m_highlight = i;
            update();
        }
}

void OptsDropDown::mousePressEvent(QMouseEvent* e) {
    for (int i = 0; i < Count(); ++i)
        if (ItemRect(i).contains(e->position().toPoint())) {
            // A press on an item goes through the dialog's pick, so a '^' item leaves the list
            // open.
            m_dialog->PickDropDownItem(i);
            return;
        }
    m_dialog->CloseDropDown();   // a click anywhere else only closes the list
}

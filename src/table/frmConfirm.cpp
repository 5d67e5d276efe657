/*
 * Shows message and input boxes as borderless modal dialogs framed by eight pictures, falling back
 * to a QMessageBox when a picture is missing or a framed box is already open. Each constructor
 * runs Build to lay out the label, an optional line edit and a row named "buttons", then AddButton
 * finds that row by name and appends buttons. A closing stretch centers the row. Answers reach
 * done() as Result codes, from button clicks or keyPressEvent's shortcuts, and paintEvent draws
 * felt, frame and title.
 */
#include "table/frmConfirm.h"
#include "platform/qt_dialog_run.h"

#include "platform/program_folder.h"
#include "platform/qt_game_look.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The frame pieces in the order paintEvent draws them; the corners are drawn at their own size and
// the edges are tiled.
constexpr const char* kFrameNames[8] = {"DlgTopLeft", "DlgTop",        "DlgTopRight", "DlgLeft",
                                        "DlgRight",   "DlgBottomLeft", "DlgBottom",   "DlgBottomRight"};
// Pixel width of the frame band; it sets the layout margins, the tiled edge lengths and the title
// position.
constexpr int kBorder = 24;
// True while a framed box from Ask is open, so a nested Ask uses FallbackBox.
bool g_inUse = false;

// A picture of the dialog frame, from the shared pictures first, then the game's own.
QString FindPicture(const ProgramFolder* folder, const QString& name) {
    if (!folder) return {};
    for (const char* dir : {"..\\Common Files\\Images\\", "Images\\"}) {
        // Find returns an empty path when the file is absent, so the next folder is tried.
        std::filesystem::path p = folder->Find(std::string(dir) + name.toStdString() + ".gif");
        if (!p.empty()) return QString::fromStdString(p.string());
    }
    return {};
}

bool FramePicturesFound(const ProgramFolder* folder) {
    for (const char* n : kFrameNames)
        if (FindPicture(folder, QString::fromLatin1(n)).isEmpty()) return false;
    return true;
}

// Maps style codes to the same button sets the constructor uses, with an unknown style getting OK
// alone. Any answer other than OK, Yes or No, including closing the box, returns Cancel.
int FallbackBox(QWidget* parent, const QString& text, int style, const QString& title) {
    QMessageBox::StandardButtons buttons = style == 1   ? QMessageBox::Ok | QMessageBox::Cancel
                                           : style == 3 ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                           : style == 4 ? QMessageBox::Yes | QMessageBox::No
                                                        : QMessageBox::Ok;
    QMessageBox box(QMessageBox::NoIcon, title, text, buttons, parent);
    switch (RunDialog(box)) {
        case QMessageBox::Ok: return frmConfirm::OK;
        case QMessageBox::Yes: return frmConfirm::Yes;
        case QMessageBox::No: return frmConfirm::No;
        default: return frmConfirm::Cancel;
    }
}
}  // namespace

frmConfirm::frmConfirm(QWidget* parent, const QString& text, int style, const QString& title, const ProgramFolder* folder)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_style(style) {
    Build(text, title, folder);
    switch (style) {
        case 1:
            AddButton(QStringLiteral("OK"), OK);
            AddButton(QStringLiteral("&Cancel"), Cancel);
            break;
        case 3:
            AddButton(QStringLiteral("&Yes"), Yes);
            AddButton(QStringLiteral("&No"), No);
            AddButton(QStringLiteral("&Cancel"), Cancel);
            break;
        case 4:
            AddButton(QStringLiteral("&Yes"), Yes);
            AddButton(QStringLiteral("&No"), No);
            break;
        // Unknown styles are stored as 0, so keyPressEvent treats them as the plain OK box.
        default:
            m_style = 0;
            AddButton(QStringLiteral("OK"), OK);
            break;
    }
    // This stretch, after the one Build placed first, centers the buttons.
    if (auto* row = findChild<QHBoxLayout*>(QStringLiteral("buttons"))) row->addStretch();
    adjustSize();
}

frmConfirm::frmConfirm(QWidget* parent, const QString& prompt, const QString& title, const QString& proposed,
                       int maxLength, const ProgramFolder* folder)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_style(1) {
    // The edit must exist before Build runs, because Build adds it under the prompt only when
    // m_edit is set.
    m_edit = new QLineEdit(proposed, this);
    if (maxLength > 0) m_edit->setMaxLength(maxLength);
    m_edit->setMinimumWidth(280);
    m_edit->setStyleSheet(QStringLiteral("background: #fffbe8; color: #201810; border: 1px solid #8a6a28; padding: 3px;"));
    Build(prompt, title, folder);
    AddButton(QStringLiteral("OK"), OK);
    AddButton(QStringLiteral("&Cancel"), Cancel);
    if (auto* row = findChild<QHBoxLayout*>(QStringLiteral("buttons"))) row->addStretch();
    adjustSize();
    // Focus plus a full selection lets the person overwrite the proposed text at once.
    m_edit->setFocus();
    m_edit->selectAll();
}

bool frmConfirm::LoadFrame(const ProgramFolder* folder) {
    for (int i = 0; i < 8; ++i) {
        QString file = FindPicture(folder, QString::fromLatin1(kFrameNames[i]));
        if (file.isEmpty() || !m_frame[i].load(file)) return false;
    }
    return true;
}

void frmConfirm::Build(const QString& text, const QString& title, const ProgramFolder* folder) {
    m_title = title;
    setWindowTitle(title);
    setModal(true);
    m_hasFrame = LoadFrame(folder);
    m_buttonPicture = FindPicture(folder, QStringLiteral("butBrassMedium"));
    auto* outer = new QVBoxLayout(this);
    // The larger top margin leaves room for the title that paintEvent draws in the top band.
    outer->setContentsMargins(kBorder + 10, kBorder + 22, kBorder + 10, kBorder + 8);
    outer->setSpacing(12);
    m_label = new QLabel(text, this);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    // Short texts get a narrow label: 10 characters give 100 pixels, and 43 or more reach the 360
    // cap.
    m_label->setMinimumWidth(std::min(360, static_cast<int>(text.size()) * 8 + 20));
    m_label->setMaximumWidth(460);
    m_label->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(look::kCream.name()));
    outer->addWidget(m_label);
    if (m_edit) outer->addWidget(m_edit);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("buttons"));
    row->addStretch();
    outer->addLayout(row);
}

void frmConfirm::AddButton(const QString& caption, int result) {
    auto* b = new QPushButton(caption, this);
    b->setFixedSize(120, 28);
    b->setCursor(Qt::PointingHandCursor);
    QString look = QStringLiteral("QPushButton { color: #2a1a06; font-weight: bold; %1 }"
                                  "QPushButton:pressed { padding-top: 2px; }"
                                  "QPushButton:focus { color: #000000; }");
    // The button picture is used as a stretched border image when it was found; otherwise a flat
    // brass fill is used.
    look = look.arg(m_buttonPicture.isEmpty()
                        ? QStringLiteral("background: #c9a44c; border: 1px solid #6b4e12; border-radius: 5px;")
                        : QStringLiteral("border-image: url(%1) 0 0 0 0 stretch stretch;").arg(m_buttonPicture));
    b->setStyleSheet(look);
    connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
    auto* row = findChild<QHBoxLayout*>(QStringLiteral("buttons"));
    if (row) {
        row->addWidget(b);
        // Only the first button placed in the row becomes the default.
        if (m_buttons.empty()) b->setDefault(true);
    }
    m_buttons.push_back(b);
}

QString frmConfirm::Text() const { return m_edit ? m_edit->text() : QString(); }

void frmConfirm::keyPressEvent(QKeyEvent* e) {
    // The affirmative answer is Yes for styles 3 and 4 and OK otherwise, or Cancel when there are
    // no buttons.
    const int first = m_buttons.empty() ? Cancel : (m_style == 3 || m_style == 4 ? Yes : OK);
    const bool firstEnabled = !m_buttons.empty() && m_buttons.front()->isEnabled();
    // In the input form, letters and Space give no answer.
    const bool typing = m_edit != nullptr;
    switch (e->key()) {
        case Qt::Key_Escape: done(Cancel); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (firstEnabled) done(first);
            return;
        case Qt::Key_Space:
            if (!typing && firstEnabled) done(first);
            return;
        case Qt::Key_Y:
        case Qt::Key_O:
            if (!typing) done(first);
            return;
        case Qt::Key_C:
            if (!typing) done(Cancel);
            return;
        case Qt::Key_N:
            // N means No where a No button exists, and Cancel otherwise.
            if (!typing) done(m_style == 3 || m_style == 4 ? No : Cancel);
            return;
        default: QDialog::keyPressEvent(e);
    }
}

void frmConfirm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    // A dark felt surface inside the brass frame.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, look::kFelt.darker(110));
    g.setColorAt(1, look::kFeltDark.darker(130));
    p.fillRect(r, g);
    if (m_hasFrame) {
        // Corners are drawn at their own size, with edges tiled between them; for example, in a
        // 300-pixel-wide box the top edge starts at x 24 and runs 252 pixels.
        const int w = r.width(), h = r.height(), b = kBorder;
        p.drawPixmap(0, 0, m_frame[0]);
        p.drawTiledPixmap(b, 0, w - 2 * b, b, m_frame[1]);
        p.drawPixmap(w - b, 0, m_frame[2]);
        p.drawTiledPixmap(0, b, b, h - 2 * b, m_frame[3]);
        p.drawTiledPixmap(w - b, b, b, h - 2 * b, m_frame[4]);
        p.drawPixmap(0, h - b, m_frame[5]);
        p.drawTiledPixmap(b, h - b, w - 2 * b, b, m_frame[6]);
        p.drawPixmap(w - b, h - b, m_frame[7]);
    } else {
        // Without frame pictures, a 6-pixel brass outline inset by 3 pixels takes the frame's
        // place.
        p.setPen(QPen(QColor(190, 150, 70), 6));
        p.drawRect(r.adjusted(3, 3, -3, -3));
    }
    QFont f = font();
    f.setBold(true);
    f.setPointSize(11);
    p.setFont(f);
    p.setPen(QColor(240, 214, 140));
    p.drawText(QRect(kBorder + 6, kBorder - 4, r.width() - 2 * kBorder - 12, 22), Qt::AlignLeft | Qt::AlignVCenter, m_title);
}

// Stores the pointer's offset from the window corner so the grabbed point stays under the pointer
// while dragging.
void frmConfirm::mousePressEvent(QMouseEvent* e) { m_dragFrom = e->globalPosition().toPoint() - frameGeometry().topLeft(); }

void frmConfirm::mouseMoveEvent(QMouseEvent* e) {
    // Borderless: the whole surface drags the window.
    if (e->buttons() & Qt::LeftButton) move(e->globalPosition().toPoint() - m_dragFrom);
}

int frmConfirm::Ask(QWidget* parent, const QString& text, int style, const QString& title, const ProgramFolder* folder) {
    if (g_inUse || !FramePicturesFound(folder)) return FallbackBox(parent, text, style, title);
    frmConfirm dlg(parent, text, style, title, folder);
    g_inUse = true;
    const int r = RunDialog(dlg);
    g_inUse = false;
    // Any other value, such as a rejected close, becomes Cancel.
    return r == OK || r == Yes || r == No || r == Cancel ? r : Cancel;
}

// Runs without Ask's picture check or nesting guard; without pictures the box draws the plain
// outline. Returns the typed text only on OK and an empty string otherwise.
QString frmConfirm::Input(QWidget* parent, const QString& prompt, const QString& title, const QString& proposed,
                          int maxLength, const ProgramFolder* folder) {
    frmConfirm dlg(parent, prompt, title, proposed, maxLength, folder);
    return RunDialog(dlg) == OK ? dlg.Text() : QString();
}

#include "rules/qt_brass_dialog.h"

#include "addons/search_path.h"
#include "platform/qt_game_look.h"

#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

QPixmap GamePicture(const std::string& name, bool blackIsClear) {
    QPixmap pic;
    std::string path = FindGameFile(name);
    if (!path.empty()) pic.load(QString::fromStdString(path));
    if (blackIsClear && !pic.isNull() && !pic.hasAlphaChannel()) pic.setMask(pic.createMaskFromColor(Qt::black));
    return pic;
}

BrassDialog::BrassDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, look::kCream);
    setPalette(pal);
}

QPushButton* BrassDialog::MakeButton(const QString& text, const QString& objectName) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    b->setDefault(false);
    // Tab reaches every button and Space presses it; a click leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    b->setCursor(Qt::PointingHandCursor);
    const QString face = BrassButtonFace(BrassButtonPicture());
    // The focused button wears a light edge, as the game menu's highlighted row does.
    b->setStyleSheet(QStringLiteral("QPushButton { %1 color: #2b1a04; font: bold 10pt \"Liberation Sans\"; "
                                    "min-width: 78px; min-height: 26px; padding: 2px 10px; } "
                                    "QPushButton:disabled { color: #8c7a58; } QPushButton:pressed { padding-top: 4px; } "
                                    "QPushButton:focus { border: 2px solid #fff6c8; }")
                         .arg(face));
    return b;
}

QVBoxLayout* BrassDialog::MakeColumn() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 16, 22, 16);
    column->setSpacing(10);
    return column;
}

QLabel* BrassDialog::AddHeading(QVBoxLayout* column, const QString& text) {
    auto* heading = new QLabel(text, this);
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPixelSize(GameLookFontPixels(1.0) + 3);
    heading->setFont(bold);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(look::kBrassLight.name()));
    column->addWidget(heading);
    return heading;
}

void BrassDialog::CentreOver(QWidget* other) {
    // A window that lays its buttons out itself (no layout) has set its own size;
    // adjustSize() would shrink it to the default minimum before anything is placed.
    if (layout() || !testAttribute(Qt::WA_Resized)) adjustSize();
    QRect area = other && other->isVisible() ? other->frameGeometry()
                 : QGuiApplication::primaryScreen()   ? QGuiApplication::primaryScreen()->availableGeometry()
                                                      : QRect(0, 0, 1024, 768);
    move(area.center() - rect().center());
}

void BrassDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (focusWidget()) return;
    // A field to type in or choose from takes the keys first; the buttons come after it
    // in the Tab order whatever order they were made in.
    QWidget* w = this;
    while ((w = w->nextInFocusChain()) != this) {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QPushButton*>(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void BrassDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r = rect();
    QLinearGradient brass(r.topLeft(), r.bottomRight());
    brass.setColorAt(0, look::kBrassLight);
    brass.setColorAt(0.45, look::kBrass.darker(110));
    brass.setColorAt(1, look::kBrassDark);
    p.fillRect(r, brass);
    QRectF face = r.adjusted(6, 6, -6, -6);
    QLinearGradient felt(face.topLeft(), face.bottomLeft());
    felt.setColorAt(0, look::kFelt.lighter(118));
    felt.setColorAt(1, look::kFeltDark);
    p.fillRect(face, felt);
    p.setPen(QPen(look::kBrassDark.darker(150), 1));
    p.drawRect(face.adjusted(-0.5, -0.5, 0.5, 0.5));
}

void BrassDialog::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        m_dragging = true;
        m_grab = e->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void BrassDialog::mouseMoveEvent(QMouseEvent* e) {
    if (m_dragging && (e->buttons() & Qt::LeftButton)) move(e->globalPosition().toPoint() - m_grab);
}

void BrassDialog::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

/*
 * Show loads the picture, falls back to the unknown face when none loads, and notes which one it
 * drew. paintEvent draws the brass frame, the face scaled into it and the elided caption. A press
 * and release of the same button over the tile emit clicked.
 */
#include "ai/qt_face_tile.h"

#include "platform/qt_game_look.h"
#include "rules/qt_brass_dialog.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

FaceTile::FaceTile(QWidget* parent, QSize size) : QWidget(parent) {
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
}

void FaceTile::Show(const std::string& file, const QString& caption, bool dim) {
    // An empty path gives a null pixmap without trying to read a file.
    m_face = file.empty() ? QPixmap() : QPixmap(QString::fromStdString(file));
    m_hasPicture = !m_face.isNull();
    if (m_face.isNull()) m_face = GamePicture("Faces\\Unknown.gif");
    m_caption = caption;
    m_dim = dim;
    setToolTip(caption);
    update();
}

void FaceTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The name is written small enough for ten characters to fit under the face.
    QFont f = font();
    f.setBold(true);
    // The pixel size is the width divided by 8, kept between 10 and 14: a tile 104 wide gets 13,
    // and one 72 wide gets 10 instead of 9.
    f.setPixelSize(std::max(10, std::min(14, width() / 8)));
    const QFontMetrics metrics(f);
    const int nameHeight = metrics.height() + 4;
    QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(look::kBrassLight, 2));
    p.setBrush(m_dim ? look::kFeltDark : QColor(150, 110, 40));
    p.drawRoundedRect(frame, 7, 7);
    // The face area is inset 6 pixels on each side and stops above the name strip.
    const QRect picture = rect().adjusted(6, 6, -6, -6 - nameHeight);
    // A dim tile, an empty seat, shows no face.
    if (!m_face.isNull() && !m_dim) {
        const QPixmap scaled = m_face.scaled(picture.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap(picture.center() - QPoint(scaled.width() / 2, scaled.height() / 2), scaled);
    }
    p.setFont(f);
    p.setPen(m_dim ? look::kBrassLight : look::kCream);
    const QRect nameRect(4, height() - nameHeight - 3, width() - 8, nameHeight);
    p.drawText(nameRect, Qt::AlignCenter, metrics.elidedText(m_caption, Qt::ElideRight, nameRect.width()));
}

void FaceTile::mousePressEvent(QMouseEvent* e) {
    // The press is the tile's, so that a click never starts dragging the window.
    m_pressed = e->button();
    e->accept();
}

void FaceTile::mouseReleaseEvent(QMouseEvent* e) {
    const Qt::MouseButton button = m_pressed;
    m_pressed = Qt::NoButton;
    e->accept();
    // A left press dragged off the tile and released outside it gives no click, and neither does a
    // release with a different button.
    if (button == e->button() && rect().contains(e->position().toPoint())) emit clicked(button);
}

#include "table/qt_card_index.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr const char* kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
// Diamonds, clubs, hearts, spades.
constexpr char16_t kSuits[] = {u'\u2666', u'\u2663', u'\u2665', u'\u2660'};

// Text drawn to fill a box: as tall as the box allows, squeezed sideways where it
// would be wider (the "10" in a narrow strip).
void DrawFitted(QPainter& p, const QString& text, const QFont& font, const QRectF& box) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    if (ink.isEmpty()) return;
    const qreal sy = box.height() / ink.height();
    const qreal sx = std::min(sy, box.width() / ink.width());
    p.save();
    p.translate(box.center().x() - ink.center().x() * sx, box.center().y() - ink.center().y() * sy);
    p.scale(sx, sy);
    p.drawPath(path);
    p.restore();
}

void DrawIndex(QPainter& p, const QRectF& cell, int rank, int suit, const QColor& stock) {
    const QRectF patch = LargeIndexRect(cell.size()).translated(cell.topLeft());
    const qreal round = patch.width() * 0.18;
    p.setPen(Qt::NoPen);
    p.setBrush(stock);
    p.drawRoundedRect(patch, round, round);
    const QColor ink = suit == 0 || suit == 2 ? QColor(196, 0, 0) : QColor(0, 0, 0);
    p.setBrush(ink);
    const qreal pad = patch.width() * 0.08;
    const QRectF inner = patch.adjusted(pad, pad, -pad, -pad);
    QFont rankFont(QStringLiteral("Liberation Sans Narrow"));
    rankFont.setBold(true);
    rankFont.setPixelSize(std::max(8, static_cast<int>(inner.height())));
    QFont suitFont(QStringLiteral("DejaVu Sans"));
    suitFont.setPixelSize(std::max(8, static_cast<int>(inner.height())));
    // The rank over the top 56% of the patch, the suit under it.
    const qreal split = inner.height() * 0.56, gap = inner.height() * 0.06;
    DrawFitted(p, QString::fromLatin1(kRanks[rank]), rankFont, QRectF(inner.left(), inner.top(), inner.width(), split - gap));
    DrawFitted(p, QString(QChar(kSuits[suit])), suitFont,
               QRectF(inner.left(), inner.top() + split, inner.width(), inner.height() - split));
}

}  // namespace

QRectF LargeIndexRect(QSizeF card) {
    return {card.width() * 0.025, card.height() * 0.02, card.width() * 0.225, card.height() * 0.5};
}

QPixmap WithLargeIndices(const QPixmap& sheet) {
    if (sheet.isNull()) return {};
    QImage image = sheet.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal dpr = sheet.devicePixelRatio();
    image.setDevicePixelRatio(1.0);   // drawn in the sheet's own pixels
    const qreal cw = image.width() / 14.0, ch = image.height() / 4.0;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The cards' own stock, from the empty middle of the two of diamonds.
    QColor stock = image.pixelColor(static_cast<int>(cw / 2), static_cast<int>(ch / 2));
    if (stock.alpha() < 200) stock = Qt::white;
    stock.setAlpha(255);
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank) {
            const QRectF cell(rank * cw, suit * ch, cw, ch);
            DrawIndex(p, cell, rank, suit, stock);
            // Upside down in the opposite corner, as printed cards have it.
            p.save();
            p.translate(cell.center());
            p.rotate(180);
            p.translate(-cell.center());
            DrawIndex(p, cell, rank, suit, stock);
            p.restore();
        }
    p.end();
    QPixmap out = QPixmap::fromImage(image);
    out.setDevicePixelRatio(dpr);
    return out;
}

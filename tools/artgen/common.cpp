/*
 * Shared painting helpers for the picture groups, and a contact sheet of every finished picture.
 * AddBoth calls a drawing function at scale 1.0 and at 1.5 and files the larger image under the
 * name LargeName gives it. Canvas, Smooth and PixelFont set up the image, the render hints and the
 * pixel-sized fonts that drawing starts from. Brass, BrassSlab and EngravedText paint metal plates
 * and pressed-in lettering, and SuitPath with DrawSuit give the four suit shapes at any size.
 * ContactSheet takes the finished list and lays every picture out in rows, each with its name and
 * size.
 */
#include <QPainterPath>
// Painting helpers shared by the picture groups, and the contact sheet.
#include "art.h"

#include <algorithm>
#include <cmath>

namespace art {

QString LargeName(const QString& name) {
    const int dot = name.lastIndexOf('.');
    // Inserts 150 before the last dot, so Faces\Unknown.gif becomes Faces\Unknown150.gif.
    return name.left(dot) + "150" + name.mid(dot);
}

void AddBoth(Pictures& out, const QString& name, const std::function<QImage(double)>& draw) {
    // The drawing function runs twice, at scale 1.0 and at 1.5, and both results are stored, the
    // normal size first.
    out.push_back({name, draw(1.0)});
    out.push_back({LargeName(name), draw(1.5)});
}

QImage Canvas(int w, int h, QColor fill) {
    // This format keeps an alpha channel, so a transparent fill leaves the picture see-through
    // wherever nothing is painted.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

void Smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont PixelFont(const QString& family, double px, int weight) {
    QFont f(family);
    // The size is set in pixels, so it does not depend on the screen's resolution. It is rounded
    // and kept at least 1: 13.4 gives 13 and 0.3 gives 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QLinearGradient Brass(QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    // The stops alternate light and dark along the gradient's line, which gives the banded shine
    // of polished metal.
    g.setColorAt(0.00, QColor(255, 238, 170));
    g.setColorAt(0.22, QColor(214, 168, 66));
    g.setColorAt(0.48, QColor(252, 224, 138));
    g.setColorAt(0.74, QColor(176, 124, 40));
    g.setColorAt(1.00, QColor(228, 186, 92));
    return g;
}

void BrassSlab(QPainter& p, const QRectF& r, double radius, double bevel) {
    p.save();
    p.setPen(QPen(QColor(92, 60, 14), 1.0));
    p.setBrush(Brass(r.topLeft(), r.bottomRight()));
    // The half-pixel inset puts the 1-pixel outline on pixel centres inside r, so it is neither
    // cut off at the edge nor smeared across two pixels.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // Bevel lips: light along the top and left, dark along the bottom and right.
    const QRectF lip = r.adjusted(bevel * 0.5 + 1, bevel * 0.5 + 1, -bevel * 0.5 - 1, -bevel * 0.5 - 1);
    // The lip is inset by half the bevel plus one, so the bevel-wide pen, which reaches half its
    // width to each side of the path, stops one pixel inside the slab's edge. Its corner radius
    // shrinks by the same half bevel and never goes below 0: radius 6 and bevel 4 give an inset of
    // 3 and a radius of 4.
    const double rr = std::max(0.0, radius - bevel * 0.5);
    QPainterPath rim;
    rim.addRoundedRect(lip, rr, rr);
    p.setBrush(Qt::NoBrush);
    // This gradient runs from corner to corner: strong and light at the top left, nearly clear in
    // the middle, strong and dark at the bottom right, so one stroke draws both lips.
    QLinearGradient edge(lip.topLeft(), lip.bottomRight());
    edge.setColorAt(0.0, QColor(255, 250, 220, 230));
    edge.setColorAt(0.45, QColor(255, 240, 190, 60));
    edge.setColorAt(0.55, QColor(100, 66, 16, 60));
    edge.setColorAt(1.0, QColor(96, 62, 14, 220));
    p.setPen(QPen(QBrush(edge), bevel));
    p.drawPath(rim);
    p.restore();
}

void EngravedText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, QColor ink) {
    p.save();
    p.setFont(font);
    p.setPen(QColor(255, 246, 205, 200));
    // A light copy 1 pixel lower is painted first and the ink goes on top of it. This leaves a
    // thin highlight under each letter's lower edge, so the text looks cut into the surface.
    p.drawText(r.translated(0, 1), Qt::AlignCenter, text);
    p.setPen(ink);
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

// The shapes fit roughly a unit box centred on the origin, with y pointing down, so DrawSuit can
// scale them to any size. Suit 0 is a diamond, 1 a club, 2 a heart, and any other value a spade.
QPainterPath SuitPath(int suit) {
    QPainterPath path;
    // Winding fill makes the club's overlapping lobes, centre disc and stem fill as one solid
    // shape; with odd-even fill their overlaps would be left empty.
    path.setFillRule(Qt::WindingFill);
    switch (suit) {
        case 0:  // diamond, with gently curved sides
            path.moveTo(0, -0.5);
            path.quadTo(0.16, -0.2, 0.4, 0);
            path.quadTo(0.16, 0.2, 0, 0.5);
            path.quadTo(-0.16, 0.2, -0.4, 0);
            path.quadTo(-0.16, -0.2, 0, -0.5);
            break;
        case 1:  // club: three lobes and a flared stem
            path.addEllipse(QPointF(0, -0.24), 0.2, 0.2);
            path.addEllipse(QPointF(-0.24, 0.07), 0.2, 0.2);
            path.addEllipse(QPointF(0.24, 0.07), 0.2, 0.2);
            path.addEllipse(QPointF(0, 0.0), 0.12, 0.12);
            path.moveTo(-0.05, 0.05);
            path.quadTo(-0.04, 0.38, -0.2, 0.5);
            path.lineTo(0.2, 0.5);
            path.quadTo(0.04, 0.38, 0.05, 0.05);
            path.closeSubpath();
            break;
        case 2:  // heart
            path.moveTo(0, 0.47);
            path.cubicTo(-0.08, 0.33, -0.5, 0.12, -0.5, -0.16);
            path.cubicTo(-0.5, -0.46, -0.1, -0.52, 0, -0.24);
            path.cubicTo(0.1, -0.52, 0.5, -0.46, 0.5, -0.16);
            path.cubicTo(0.5, 0.12, 0.08, 0.33, 0, 0.47);
            break;
        default: {  // spade: an upturned heart on a flared stem
            path.moveTo(0, -0.5);
            path.cubicTo(0.08, -0.36, 0.5, -0.14, 0.5, 0.12);
            path.cubicTo(0.5, 0.36, 0.18, 0.42, 0.04, 0.24);
            path.quadTo(0.05, 0.4, 0.2, 0.5);
            path.lineTo(-0.2, 0.5);
            path.quadTo(-0.05, 0.4, -0.04, 0.24);
            path.cubicTo(-0.18, 0.42, -0.5, 0.36, -0.5, 0.12);
            path.cubicTo(-0.5, -0.14, -0.08, -0.36, 0, -0.5);
            break;
        }
    }
    return path;
}

void DrawSuit(QPainter& p, int suit, QPointF centre, double size, QColor colour, bool upsideDown) {
    p.save();
    p.translate(centre);
    if (upsideDown) p.rotate(180);
    // The scale is set last, so it acts on the path first. A size of 20 makes a suit about 20
    // pixels tall, centred on centre and turned about that point when upside down.
    p.scale(size, size);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(SuitPath(suit));
    p.restore();
}

static QString Caption(const Picture& pic) {
    // E.g. "Faces\Unknown.gif  80x100".
    return QStringLiteral("%1  %2x%3").arg(pic.name).arg(pic.image.width()).arg(pic.image.height());
}

QImage ContactSheet(const Pictures& all) {
    const int sheetW = 1600, pad = 14, label = 16;
    const QFont font = PixelFont(QStringLiteral("DejaVu Sans"), 10);
    // First pass places the pictures in rows; the second paints them.
    struct Spot { const Picture* pic; int x, y; };
    std::vector<Spot> spots;
    // The first row starts 30 pixels below the padding, which leaves room for the title line.
    int x = pad, y = pad + 30, rowH = 0;
    for (const Picture& pic : all) {
        QFontMetrics fm(font);
        // Each slot is as wide as its picture or its caption, whichever is wider.
        const int w = std::max(pic.image.width(), fm.horizontalAdvance(Caption(pic)));
        // A row wraps when the slot would cross the right margin, but only if the row already
        // holds something. A picture wider than the sheet is therefore placed alone at the left of
        // a row.
        if (x + w > sheetW - pad && x > pad) {
            x = pad;
            // The next row starts below the tallest picture in this one, its caption strip and the
            // padding.
            y += rowH + label + pad;
            rowH = 0;
        }
        // Spots keep pointers into all, which must stay unchanged until the painting pass is done.
        spots.push_back({&pic, x, y});
        x += w + pad;
        rowH = std::max(rowH, pic.image.height());
    }
    // The sheet's height comes from the last row, which is known only after the first pass.
    QImage sheet = Canvas(sheetW, y + rowH + label + pad, QColor(92, 98, 104));
    QPainter p(&sheet);
    Smooth(p);
    p.setPen(Qt::white);
    p.setFont(PixelFont(QStringLiteral("Liberation Sans"), 18, QFont::Bold));
    p.drawText(QRect(pad, 6, sheetW, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Crestmark Gin - every generated picture at its own size"));
    p.setFont(font);
    for (const Spot& s : spots) {
        const QImage& img = s.pic->image;
        // A checkerboard under each picture shows its transparent parts.
        for (int cy = 0; cy < img.height(); cy += 8)
            for (int cx = 0; cx < img.width(); cx += 8)
                p.fillRect(s.x + cx, s.y + cy, std::min(8, img.width() - cx), std::min(8, img.height() - cy),
                           ((cx + cy) / 8) % 2 ? QColor(150, 150, 150) : QColor(120, 120, 120));
        // The picture is drawn over its checkerboard. The checkerboard's squares are 8 pixels,
        // clipped by min at the picture's edges, and (cx + cy) / 8 alternates their shade: cx 8
        // and cy 0 give 1, the lighter grey.
        p.drawImage(s.x, s.y, img);
        p.setPen(QColor(235, 235, 235));
        // The caption sits 2 pixels below the picture, in the label strip the layout kept for it.
        p.drawText(QRect(s.x, s.y + img.height() + 2, 600, label), Qt::AlignLeft | Qt::AlignTop,
                   Caption(*s.pic));
    }
    return sheet;
}

}  // namespace art

// Joins the points in order into one closed outline and draws it with the painter's current pen
// and brush.
void art::FillPolygon(QPainter& p, std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first) path.moveTo(pt);
        else path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    p.drawPath(path);
}

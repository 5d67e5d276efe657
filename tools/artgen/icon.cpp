// The program's icon: two cards fanned on a brass-rimmed square of felt. It is
// described once as filled outlines on a 512-unit canvas, and either painted at
// a pixel size or written out as SVG, so the raster sizes and the scalable icon
// are the same drawing.
#include "art.h"

#include <QTransform>

#include <cmath>

namespace art {

namespace {

constexpr double kCanvas = 512.0;

struct Stop {
    double at;
    QColor colour;
};

// A linear gradient in canvas units, or a plain colour when it has one stop.
struct Paint {
    QPointF from, to;
    std::vector<Stop> stops;
};

Paint Plain(QColor c) { return {{0, 0}, {0, 0}, {{0.0, c}}}; }

struct Shape {
    QPainterPath path;
    Paint fill;
    Paint stroke;          // no stops: no outline
    double strokeWidth = 0;
};

Paint BrassPaint(QPointF from, QPointF to) {
    return {from, to,
            {{0.00, QColor(255, 238, 170)},
             {0.22, QColor(214, 168, 66)},
             {0.48, QColor(252, 224, 138)},
             {0.74, QColor(176, 124, 40)},
             {1.00, QColor(228, 186, 92)}}};
}

// One card turned by `degrees` about its centre, with a large pip in the middle
// and small ones in two corners, so it still reads as a card at 16 pixels.
void AddCard(std::vector<Shape>& out, QPointF centre, double degrees, int suit, QColor ink) {
    const double w = 210, h = 294;
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    QPainterPath body;
    body.addRoundedRect(QRectF(-w / 2, -h / 2, w, h), 22, 22);
    QPainterPath shadow = QTransform::fromTranslate(7, 9).map(t.map(body));
    out.push_back({shadow, Plain(QColor(0, 0, 0, 90)), {}, 0});
    out.push_back({t.map(body),
                   {t.map(QPointF(0, -h / 2)), t.map(QPointF(0, h / 2)),
                    {{0.0, QColor(255, 255, 250)}, {1.0, QColor(236, 230, 214)}}},
                   Plain(QColor(90, 72, 40)),
                   5});
    auto pip = [&](QPointF at, double size, bool upsideDown) {
        QTransform p;
        p.translate(at.x(), at.y());
        if (upsideDown) p.rotate(180);
        p.scale(size, size);
        return (p * t).map(SuitPath(suit));
    };
    out.push_back({pip({0, 10}, 132, false), Plain(ink), {}, 0});
    out.push_back({pip({-w / 2 + 36, -h / 2 + 40}, 44, false), Plain(ink), {}, 0});
    out.push_back({pip({w / 2 - 36, h / 2 - 40}, 44, true), Plain(ink), {}, 0});
}

std::vector<Shape> IconShapes() {
    std::vector<Shape> out;
    const QRectF square(24, 24, kCanvas - 48, kCanvas - 48);
    QPainterPath rim;
    rim.addRoundedRect(square, 92, 92);
    out.push_back({rim, BrassPaint(square.topLeft(), square.bottomRight()), Plain(QColor(92, 60, 14)), 6});
    QPainterPath felt;
    felt.addRoundedRect(square.adjusted(26, 26, -26, -26), 70, 70);
    out.push_back({felt,
                   {square.topLeft(), square.bottomRight(), {{0.0, QColor(44, 132, 72)}, {1.0, QColor(14, 70, 36)}}},
                   {},
                   0});
    AddCard(out, {205, 262}, -14, 3, QColor(24, 24, 28));
    AddCard(out, {310, 262}, 12, 2, QColor(196, 28, 36));
    return out;
}

QBrush ToBrush(const Paint& paint) {
    if (paint.stops.size() == 1) return QBrush(paint.stops.front().colour);
    QLinearGradient g(paint.from, paint.to);
    for (const Stop& s : paint.stops) g.setColorAt(s.at, s.colour);
    return QBrush(g);
}

QString Number(double v) {
    QString s = QString::number(std::round(v * 100) / 100, 'f', 2);
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

// The outline as SVG path data; a figure that ends where it began is closed.
QString PathData(const QPainterPath& path) {
    QString d;
    QPointF start;
    auto point = [](QPointF p) { return Number(p.x()) + ' ' + Number(p.y()); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            start = e;
            d += 'M' + point(e);
        } else if (e.isLineTo()) {
            d += 'L' + point(e);
        } else if (e.isCurveTo()) {
            d += 'C' + point(e) + ' ' + point(path.elementAt(i + 1)) + ' ' + point(path.elementAt(i + 2));
            i += 2;
        }
        const bool last = i + 1 >= path.elementCount() || path.elementAt(i + 1).isMoveTo();
        if (last && QPointF(path.elementAt(i)) == start) d += 'Z';
    }
    return d;
}

QString ColourText(QColor c) { return c.name(QColor::HexRgb); }

// A fill or stroke attribute pair; gradients go into defs under their own id.
QString PaintAttributes(const char* what, const Paint& paint, QString& defs, int& nextId) {
    if (paint.stops.empty()) return QStringLiteral(" %1=\"none\"").arg(QLatin1String(what));
    if (paint.stops.size() == 1) {
        const QColor c = paint.stops.front().colour;
        QString a = QStringLiteral(" %1=\"%2\"").arg(QLatin1String(what), ColourText(c));
        if (c.alpha() != 255) a += QStringLiteral(" %1-opacity=\"%2\"").arg(QLatin1String(what), Number(c.alphaF()));
        return a;
    }
    const QString id = QStringLiteral("g%1").arg(nextId++);
    defs += QStringLiteral("    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">\n")
                .arg(id, Number(paint.from.x()), Number(paint.from.y()), Number(paint.to.x()), Number(paint.to.y()));
    for (const Stop& s : paint.stops)
        defs += QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\"/>\n").arg(Number(s.at), ColourText(s.colour));
    defs += QStringLiteral("    </linearGradient>\n");
    return QStringLiteral(" %1=\"url(#%2)\"").arg(QLatin1String(what), id);
}

}  // namespace

// The small sizes (a menu's or a task bar's) are drawn apart, on the pixel grid:
// the fanned pair with its gradients blurs into a smudge there, one upright card
// with a large heart on plain felt reads at a glance.
QImage DrawSmallIcon(int size) {
    QImage img = Canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const double u = size / 16.0;
    auto px = [u](double v) { return static_cast<int>(std::lround(v * u)); };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 168, 66));
    p.drawRect(QRect(0, px(1), size, size - 2 * px(1)));
    p.drawRect(QRect(px(1), 0, size - 2 * px(1), size));
    p.setBrush(QColor(22, 104, 52));
    p.drawRect(QRect(px(1), px(1), size - 2 * px(1), size - 2 * px(1)));
    const QRect card(px(3), px(1), size - 2 * px(3), size - 2 * px(1));
    p.setBrush(QColor(40, 30, 20));
    p.drawRect(card);
    p.setBrush(QColor(255, 255, 250));
    p.drawRect(card.adjusted(std::max(1, px(1)), std::max(1, px(1)), -std::max(1, px(1)), -std::max(1, px(1))));
    p.setRenderHint(QPainter::Antialiasing, true);
    QTransform t;
    t.translate(size / 2.0, size / 2.0 + u * 0.5);
    t.scale(7.5 * u, 7.5 * u);
    p.setBrush(QColor(204, 24, 32));
    p.drawPath(t.map(SuitPath(2)));
    return img;
}

QImage DrawIcon(int size) {
    if (size <= 24) return DrawSmallIcon(size);
    QImage img = Canvas(size, size);
    QPainter p(&img);
    Smooth(p);
    p.scale(size / kCanvas, size / kCanvas);
    for (const Shape& s : IconShapes()) {
        p.setBrush(ToBrush(s.fill));
        if (s.stroke.stops.empty()) p.setPen(Qt::NoPen);
        else p.setPen(QPen(ToBrush(s.stroke), s.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(s.path);
    }
    return img;
}

QString IconSvg() {
    QString defs, body;
    int nextId = 1;
    for (const Shape& s : IconShapes()) {
        body += QStringLiteral("  <path d=\"%1\" fill-rule=\"nonzero\"").arg(PathData(s.path));
        body += PaintAttributes("fill", s.fill, defs, nextId);
        body += PaintAttributes("stroke", s.stroke, defs, nextId);
        if (!s.stroke.stops.empty())
            body += QStringLiteral(" stroke-width=\"%1\" stroke-linejoin=\"round\"").arg(Number(s.strokeWidth));
        body += QStringLiteral("/>\n");
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n"
                          "  <defs>\n") +
           defs + QStringLiteral("  </defs>\n") + body + QStringLiteral("</svg>\n");
}

}  // namespace art

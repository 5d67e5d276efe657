// Card backs (the "Decks" folder) and the felt tables.
#include "art.h"

#include <QRandomGenerator>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

constexpr double kW = 71, kH = 96;

using Pattern = std::function<void(QPainter&, const QRectF&)>;

// A back: white rim, a patterned field and a thin inner line, in a 71 x 96 frame scaled up as asked.
QImage Back(double scale, QColor field, const Pattern& pattern) {
    const int w = static_cast<int>(kW * scale), h = static_cast<int>(kH * scale);
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    p.scale(w / kW, h / kH);
    p.setPen(QPen(QColor(120, 112, 100), 1.0));
    p.setBrush(QColor(252, 250, 244));
    p.drawRoundedRect(QRectF(0.5, 0.5, kW - 1, kH - 1), 5, 5);
    const QRectF inner(4.5, 4.5, kW - 9, kH - 9);
    QPainterPath clip;
    clip.addRoundedRect(inner, 3, 3);
    p.save();
    p.setClipPath(clip);
    p.fillRect(inner, field);
    pattern(p, inner);
    p.restore();
    p.setPen(QPen(field.darker(140), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner, 3, 3);
    return img;
}

void Lattice(QPainter& p, const QRectF& r, QColor line, double step) {
    p.setPen(QPen(line, 0.9));
    for (double d = -r.height(); d < r.width() + r.height(); d += step) {
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d - r.height(), r.bottom()));
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d + r.height(), r.bottom()));
    }
}

void CentreMedallion(QPainter& p, const QRectF& r, QColor ring, QColor fill, int suit) {
    const QPointF c = r.center();
    p.setPen(QPen(ring, 1.6));
    p.setBrush(fill);
    p.drawEllipse(c, 14, 14);
    DrawSuit(p, suit, c, 15, ring);
}

QImage ClassicBack(double s) {
    return Back(s, QColor(28, 52, 120), [](QPainter& p, const QRectF& r) {
        Lattice(p, r, QColor(120, 150, 220), 6);
        CentreMedallion(p, r, QColor(236, 196, 90), QColor(28, 52, 120), 3);
    });
}

QImage BlueBack(double s) {
    return Back(s, QColor(40, 110, 190), [](QPainter& p, const QRectF& r) {
        // Rows of little diamonds.
        for (int row = 0; row * 7 < r.height() + 7; ++row)
            for (int col = 0; col * 8 < r.width() + 8; ++col)
                DrawSuit(p, 0, QPointF(r.left() + col * 8 + (row % 2) * 4, r.top() + row * 7), 6,
                         QColor(150, 200, 250));
    });
}

QImage RedBack(double s) {
    return Back(s, QColor(160, 24, 36), [](QPainter& p, const QRectF& r) {
        Lattice(p, r, QColor(220, 110, 110), 5);
        p.setPen(QPen(QColor(250, 220, 200), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(5, 5, -5, -5), 3, 3);
        CentreMedallion(p, r, QColor(250, 220, 200), QColor(160, 24, 36), 2);
    });
}

QImage PlaidBack(double s) {
    return Back(s, QColor(24, 100, 64), [](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        for (double x = r.left(); x < r.right(); x += 12) {
            p.fillRect(QRectF(x, r.top(), 4, r.height()), QColor(20, 40, 90, 150));
            p.fillRect(QRectF(x + 7, r.top(), 1, r.height()), QColor(240, 210, 80, 170));
        }
        for (double y = r.top(); y < r.bottom(); y += 12) {
            p.fillRect(QRectF(r.left(), y, r.width(), 4), QColor(20, 40, 90, 150));
            p.fillRect(QRectF(r.left(), y + 7, r.width(), 1), QColor(240, 210, 80, 170));
        }
    });
}

QImage CrestBack(double s) {
    return Back(s, QColor(104, 22, 40), [](QPainter& p, const QRectF& r) {
        p.setPen(QPen(QColor(200, 150, 70, 120), 0.8));
        for (double y = r.top() + 3; y < r.bottom(); y += 4) p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        // A brass shield with the four suits.
        const QPointF c = r.center();
        QPainterPath shield;
        shield.moveTo(c + QPointF(-17, -20));
        shield.lineTo(c + QPointF(17, -20));
        shield.lineTo(c + QPointF(17, 2));
        shield.quadTo(c + QPointF(16, 18), c + QPointF(0, 24));
        shield.quadTo(c + QPointF(-16, 18), c + QPointF(-17, 2));
        shield.closeSubpath();
        p.setPen(QPen(QColor(90, 60, 14), 1.0));
        p.setBrush(Brass(c + QPointF(-17, -20), c + QPointF(17, 24)));
        p.drawPath(shield);
        const QPointF spots[4] = {{-8, -10}, {8, -10}, {-8, 6}, {8, 6}};
        for (int suit = 0; suit < 4; ++suit)
            DrawSuit(p, suit, c + spots[suit], 11, suit % 2 == 0 ? QColor(170, 20, 36) : QColor(40, 24, 10));
    });
}

QImage WavesBack(double s) {
    return Back(s, QColor(16, 120, 130), [](QPainter& p, const QRectF& r) {
        p.setBrush(Qt::NoBrush);
        for (int row = 0; row * 6 < r.height() + 6; ++row) {
            QPainterPath wave;
            const double y = r.top() + row * 6;
            wave.moveTo(r.left() - 6, y);
            for (double x = r.left() - 6; x < r.right() + 6; x += 12) {
                wave.quadTo(QPointF(x + 3, y - 4), QPointF(x + 6, y));
                wave.quadTo(QPointF(x + 9, y + 4), QPointF(x + 12, y));
            }
            p.setPen(QPen(row % 2 ? QColor(140, 220, 220) : QColor(250, 240, 200), 1.1));
            p.drawPath(wave);
        }
    });
}

QImage StarsBack(double s) {
    return Back(s, QColor(30, 26, 70), [](QPainter& p, const QRectF& r) {
        QRandomGenerator rng(77);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 70; ++i) {
            const QPointF at(r.left() + rng.bounded(r.width()), r.top() + rng.bounded(r.height()));
            p.setBrush(QColor(255, 250, 220, 120 + static_cast<int>(rng.bounded(135))));
            p.drawEllipse(at, 0.5 + rng.bounded(0.7), 0.5 + rng.bounded(0.7));
        }
        // A crescent moon.
        QPainterPath moon;
        moon.addEllipse(r.center(), 14, 14);
        QPainterPath bite;
        bite.addEllipse(r.center() + QPointF(6, -4), 12, 12);
        p.setBrush(QColor(250, 226, 130));
        p.drawPath(moon.subtracted(bite));
    });
}

// A seamless felt tile: fine fibre noise, a faint weave and a gentle mottle.
QImage Felt(int size, QColor base, quint32 seed) {
    QImage img(size, size, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    const double k = 2 * M_PI / size;
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const double mottle = 5 * std::sin(k * 2 * x + 1.3) * std::cos(k * 3 * y) + 3 * std::sin(k * (x + 2 * y));
            const int weave = ((x + y) % 4 == 0) ? 3 : 0;
            const int n = static_cast<int>(rng.bounded(15)) - 7 + static_cast<int>(mottle) + weave;
            line[x] = qRgb(std::clamp(base.red() + n, 0, 255), std::clamp(base.green() + n, 0, 255),
                           std::clamp(base.blue() + n, 0, 255));
        }
    }
    return img;
}

// A seamless walnut tile: rings that wander along the grain.
QImage Walnut(int size) {
    QImage img(size, size, QImage::Format_RGB32);
    QRandomGenerator rng(11);
    const double k = 2 * M_PI / size;
    // Each grain line gets its own shade, so the wood shows streaks rather than stripes.
    std::vector<int> streak(size);
    for (int& s : streak) s = static_cast<int>(rng.bounded(13)) - 6;
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // Long, nearly straight grain lines that drift a little across the tile.
            const double wander = 2.5 * std::sin(k * x + 0.7) + 1.2 * std::sin(k * x * 3);
            const double ring = 0.5 + 0.4 * std::sin(k * 6 * (y + wander)) + 0.1 * std::sin(k * 17 * (y - wander));
            const int n = static_cast<int>(rng.bounded(7)) - 3 + streak[(y + static_cast<int>(wander) + size) % size];
            const int r = static_cast<int>(96 + 30 * ring) + n, g = static_cast<int>(60 + 20 * ring) + n,
                      b = static_cast<int>(34 + 10 * ring) + n;
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return img;
}

}  // namespace

void DrawBacksAndTables(Pictures& out) {
    AddBoth(out, "Decks\\Classic.gif", ClassicBack);
    AddBoth(out, "Decks\\Blue.gif", BlueBack);
    AddBoth(out, "Decks\\Red.gif", RedBack);
    AddBoth(out, "Decks\\Plaid.gif", PlaidBack);
    AddBoth(out, "Decks\\Crest.gif", CrestBack);
    AddBoth(out, "Decks\\Waves.gif", WavesBack);
    AddBoth(out, "Decks\\Night Sky.gif", StarsBack);
    out.push_back({"Tables\\Blue.gif", Felt(256, QColor(30, 66, 124), 1)});
    out.push_back({"Tables\\Vegas Green.jpg", Felt(256, QColor(24, 100, 60), 2)});
    out.push_back({"Tables\\Burgundy.gif", Felt(256, QColor(110, 26, 40), 3)});
    out.push_back({"Tables\\Walnut.gif", Walnut(256)});
}

}  // namespace art

// Card backs (the "Decks" folder) and the felt tables.
#include "art.h"

#include <QRandomGenerator>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

// The card size in drawing units. Every back draws in this 71 x 96 frame, whatever the output
// size.
constexpr double kW = 71, kH = 96;

using Pattern = std::function<void(QPainter&, const QRectF&)>;

// A back: white rim, a patterned field and a thin inner line, in a 71 x 96 frame scaled up as asked.
QImage Back(double scale, QColor field, const Pattern& pattern) {
    // Sizes are cut to whole pixels, and the painter is scaled by w / kW rather than by `scale`,
    // so the frame fills the image exactly. For example, scale 1.5 gives w = 106 (106.5 cut) and
    // an x factor of 106 / 71, about 1.493.
    const int w = static_cast<int>(kW * scale), h = static_cast<int>(kH * scale);
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    p.scale(w / kW, h / kH);
    p.setPen(QPen(QColor(120, 112, 100), 1.0));
    p.setBrush(QColor(252, 250, 244));
    p.drawRoundedRect(QRectF(0.5, 0.5, kW - 1, kH - 1), 5, 5);
    // The field is inset 4.5 on each side, giving 62 x 87. Patterns receive this rectangle in
    // unscaled units.
    const QRectF inner(4.5, 4.5, kW - 9, kH - 9);
    QPainterPath clip;
    clip.addRoundedRect(inner, 3, 3);
    p.save();
    // The clip keeps each pattern inside the field's rounded rectangle, so patterns may draw past
    // its edges. Restore then removes the clip and any pen or brush the pattern set before the
    // border goes on.
    p.setClipPath(clip);
    p.fillRect(inner, field);
    pattern(p, inner);
    p.restore();
    // The border uses the field colour darkened to about 71% brightness.
    p.setPen(QPen(field.darker(140), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner, 3, 3);
    return img;
}

void Lattice(QPainter& p, const QRectF& r, QColor line, double step) {
    p.setPen(QPen(line, 0.9));
    // d starts a full height left of the field and ends a full height past it, so slanted lines
    // still reach the corners; the 62 x 87 field gives d from -87 up to 149. Each step draws one
    // line leaning each way from the same top point, forming diamonds.
    for (double d = -r.height(); d < r.width() + r.height(); d += step) {
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d - r.height(), r.bottom()));
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d + r.height(), r.bottom()));
    }
}

void CentreMedallion(QPainter& p, const QRectF& r, QColor ring, QColor fill, int suit) {
    const QPointF c = r.center();
    p.setPen(QPen(ring, 1.6));
    p.setBrush(fill);
    // A radius-14 disc in the fill colour with a ring-coloured outline, and the suit on it in the
    // ring colour.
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
    // Rows are 7 apart and columns 8, with odd rows shifted 4. Both loops run one step past the
    // field so the clipped edges stay covered; for 62 x 87 that is 14 rows of 9 diamonds.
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
        // A pale frame 5 inside the field, between the lattice and the medallion.
        p.drawRoundedRect(r.adjusted(5, 5, -5, -5), 3, 3);
        CentreMedallion(p, r, QColor(250, 220, 200), QColor(160, 24, 36), 2);
    });
}

QImage PlaidBack(double s) {
    return Back(s, QColor(24, 100, 64), [](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        // Every 12 units there is a 4-wide translucent navy band and, 7 in, a 1-wide gold thread,
        // first down and then across. Where bands cross, the translucent fills stack darker.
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
        // Fine horizontal lines every 4 units, starting 3 below the top.
        for (double y = r.top() + 3; y < r.bottom(); y += 4) p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        // A brass shield with the four suits.
        const QPointF c = r.center();
        QPainterPath shield;
        // A flat top 34 wide and straight sides down to 2 below centre, then two curves meeting at
        // a point 24 below it.
        shield.moveTo(c + QPointF(-17, -20));
        shield.lineTo(c + QPointF(17, -20));
        shield.lineTo(c + QPointF(17, 2));
        shield.quadTo(c + QPointF(16, 18), c + QPointF(0, 24));
        shield.quadTo(c + QPointF(-16, 18), c + QPointF(-17, 2));
        shield.closeSubpath();
        p.setPen(QPen(QColor(90, 60, 14), 1.0));
        p.setBrush(Brass(c + QPointF(-17, -20), c + QPointF(17, 24)));
        p.drawPath(shield);
        // spots is indexed by suit, so suits 0..3 go top-left, top-right, bottom-left and
        // bottom-right. Even suits are red.
        const QPointF spots[4] = {{-8, -10}, {8, -10}, {-8, 6}, {8, 6}};
        for (int suit = 0; suit < 4; ++suit)
            DrawSuit(p, suit, c + spots[suit], 11, suit % 2 == 0 ? QColor(170, 20, 36) : QColor(40, 24, 10));
    });
}

QImage WavesBack(double s) {
    return Back(s, QColor(16, 120, 130), [](QPainter& p, const QRectF& r) {
        p.setBrush(Qt::NoBrush);
        // Rows are 6 apart, each starting and ending 6 past the sides so the clip hides the ends.
        // Each 12-unit step makes one crest up 4 and one trough down 4.
        for (int row = 0; row * 6 < r.height() + 6; ++row) {
            QPainterPath wave;
            const double y = r.top() + row * 6;
            wave.moveTo(r.left() - 6, y);
            for (double x = r.left() - 6; x < r.right() + 6; x += 12) {
                wave.quadTo(QPointF(x + 3, y - 4), QPointF(x + 6, y));
                wave.quadTo(QPointF(x + 9, y + 4), QPointF(x + 12, y));
            }
            // Rows alternate pale cyan and cream.
            p.setPen(QPen(row % 2 ? QColor(140, 220, 220) : QColor(250, 240, 200), 1.1));
            p.drawPath(wave);
        }
    });
}

QImage StarsBack(double s) {
    return Back(s, QColor(30, 26, 70), [](QPainter& p, const QRectF& r) {
        // The generator is made inside the pattern with a fixed seed, so each call, at any scale,
        // places the same stars.
        QRandomGenerator rng(77);
        p.setPen(Qt::NoPen);
        // 70 stars with alpha 120 to 254 and radii 0.5 to 1.2. Each star takes five draws in a
        // fixed order.
        for (int i = 0; i < 70; ++i) {
            const QPointF at(r.left() + rng.bounded(r.width()), r.top() + rng.bounded(r.height()));
            p.setBrush(QColor(255, 250, 220, 120 + static_cast<int>(rng.bounded(135))));
            p.drawEllipse(at, 0.5 + rng.bounded(0.7), 0.5 + rng.bounded(0.7));
        }
        // A crescent moon.
        QPainterPath moon;
        moon.addEllipse(r.center(), 14, 14);
        QPainterPath bite;
        // Removing a smaller circle shifted up and right from the moon disc leaves a crescent open
        // toward the upper right.
        bite.addEllipse(r.center() + QPointF(6, -4), 12, 12);
        p.setBrush(QColor(250, 226, 130));
        p.drawPath(moon.subtracted(bite));
    });
}

// A seamless felt tile: fine fibre noise, a faint weave and a gentle mottle.
QImage Felt(int size, QColor base, quint32 seed) {
    // RGB32 has no alpha, and every pixel is written below.
    QImage img(size, size, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    // Each wave term has a whole number of periods across `size` (k times 1, 2 or 3). So opposite
    // edges match and the tile repeats without a seam.
    const double k = 2 * M_PI / size;
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // mottle stays within ±8 and is truncated toward zero when added.
            const double mottle = 5 * std::sin(k * 2 * x + 1.3) * std::cos(k * 3 * y) + 3 * std::sin(k * (x + 2 * y));
            // Every fourth diagonal is lifted by 3. This repeats across the tile edges only when
            // `size` is a multiple of 4, as 256 is.
            const int weave = ((x + y) % 4 == 0) ? 3 : 0;
            // Noise of -7..7 plus mottle plus weave is added equally to all three channels, so the
            // hue stays that of `base`.
            const int n = static_cast<int>(rng.bounded(15)) - 7 + static_cast<int>(mottle) + weave;
            // Clamping keeps dark bases such as (20, 34, 58) from going below 0.
            line[x] = qRgb(std::clamp(base.red() + n, 0, 255), std::clamp(base.green() + n, 0, 255),
                           std::clamp(base.blue() + n, 0, 255));
        }
    }
    return img;
}

// A seamless walnut tile: rings that wander along the grain.
QImage Walnut(int size) {
    QImage img(size, size, QImage::Format_RGB32);
    // A fixed seed gives the same wood every run.
    QRandomGenerator rng(11);
    const double k = 2 * M_PI / size;
    // Each grain line gets its own shade, so the wood shows streaks rather than stripes.
    std::vector<int> streak(size);
    // One shade from -6 to 6 for each row index. Each pixel takes the shade of the row its grain
    // line passes through.
    for (int& s : streak) s = static_cast<int>(rng.bounded(13)) - 6;
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // Long, nearly straight grain lines that drift a little across the tile.
            const double wander = 2.5 * std::sin(k * x + 0.7) + 1.2 * std::sin(k * x * 3);
            // ring stays within 0..1 (0.5 ± 0.4 ± 0.1). Its 6 and 17 whole periods down the tile
            // keep the vertical edges matching too.
            const double ring = 0.5 + 0.4 * std::sin(k * 6 * (y + wander)) + 0.1 * std::sin(k * 17 * (y - wander));
            // Adding size before % keeps the index non-negative when y + wander dips below 0: y =
            // 0 with wander -3 gives 253. Pixel noise is -3..3.
            const int n = static_cast<int>(rng.bounded(7)) - 3 + streak[(y + static_cast<int>(wander) + size) % size];
            // At ring 0 the colour is (96, 60, 34) and at ring 1 (126, 80, 44), before noise and
            // streak shade.
            const int r = static_cast<int>(96 + 30 * ring) + n, g = static_cast<int>(60 + 20 * ring) + n,
                      b = static_cast<int>(34 + 10 * ring) + n;
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return img;
}

// A lighthouse on its rock, its beam sweeping over a night sea.
QImage LighthouseBack(double s) {
    return Back(s, QColor(18, 36, 78), [](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        // The beam fades from near-opaque at the lamp toward the upper right.
        QLinearGradient beam(c + QPointF(0, -18), c + QPointF(30, -30));
        beam.setColorAt(0, QColor(255, 240, 170, 170));
        beam.setColorAt(1, QColor(255, 240, 170, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(beam);
        // Two triangles fan out 32 to each side from the lamp, 20 above centre.
        FillPolygon(p, {c + QPointF(0, -20), c + QPointF(32, -36), c + QPointF(32, -8)});
        FillPolygon(p, {c + QPointF(0, -20), c + QPointF(-32, -36), c + QPointF(-32, -8)});
        // Waves along the foot.
        p.setBrush(Qt::NoBrush);
        // Four wave rows 5 apart, rising from the bottom and each 30 alpha fainter. They are drawn
        // before the rock and tower, which cover them.
        for (int row = 0; row < 4; ++row) {
            QPainterPath wave;
            const double y = r.bottom() - 6 - row * 5;
            wave.moveTo(r.left(), y);
            for (double x = r.left(); x < r.right(); x += 10) wave.quadTo(QPointF(x + 5, y - 3), QPointF(x + 10, y));
            p.setPen(QPen(QColor(110, 160, 220, 200 - row * 30), 1.0));
            p.drawPath(wave);
        }
        // The tower: white and red bands, a lamp room and a cap.
        p.setPen(QPen(QColor(20, 20, 30), 0.7));
        p.setBrush(QColor(70, 60, 60));
        p.drawEllipse(QRectF(c.x() - 16, c.y() + 22, 32, 10));
        // Four bands 10 tall, from c.y()+24 up to c.y()-16, alternate white and red. The
        // half-width shrinks 0.9 per band, from 8 at the foot to 4.4 at the top, so the tower
        // tapers.
        for (int band = 0; band < 4; ++band) {
            const double y0 = c.y() + 24 - band * 10, y1 = y0 - 10;
            const double w0 = 8 - band * 0.9, w1 = 8 - (band + 1) * 0.9;
            p.setBrush(band % 2 ? QColor(200, 36, 44) : QColor(246, 244, 236));
            FillPolygon(p, {QPointF(c.x() - w0, y0), QPointF(c.x() + w0, y0), QPointF(c.x() + w1, y1), QPointF(c.x() - w1, y1)});
        }
        p.setBrush(QColor(255, 226, 120));
        // The lit lamp room sits on the top band, from c.y()-22 to c.y()-16, under the dark cap.
        p.drawRect(QRectF(c.x() - 4.5, c.y() - 22, 9, 6));
        p.setBrush(QColor(30, 30, 40));
        FillPolygon(p, {QPointF(c.x() - 6, c.y() - 22), QPointF(c.x() + 6, c.y() - 22), QPointF(c.x(), c.y() - 29)});
    });
}

// A ship's anchor in brass on sailcloth stripes.
QImage AnchorBack(double s) {
    return Back(s, QColor(236, 230, 214), [](QPainter& p, const QRectF& r) {
        p.setPen(Qt::NoPen);
        // Navy stripes 5 wide every 10 units. The cream disc below clears a circle of them behind
        // the anchor.
        for (double x = r.left(); x < r.right(); x += 10) p.fillRect(QRectF(x, r.top(), 5, r.height()), QColor(30, 60, 120));
        const QPointF c = r.center();
        p.setBrush(QColor(236, 230, 214));
        p.drawEllipse(c, 20, 20);
        p.setPen(QPen(QColor(150, 104, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c + QPointF(0, -14), 3.2, 3.2);
        p.drawLine(c + QPointF(0, -10), c + QPointF(0, 14));
        p.drawLine(c + QPointF(-8, -6), c + QPointF(8, -6));
        // An arc from 180 degrees over 180 is the lower half, the anchor's crown. It ends at (±12,
        // 7), where the flukes are added.
        p.drawArc(QRectF(c.x() - 12, c.y() - 2, 24, 18), 180 * 16, 180 * 16);
        p.setPen(QPen(QColor(150, 104, 30), 1.6));
        p.setBrush(QColor(150, 104, 30));
        FillPolygon(p, {c + QPointF(-12, 7), c + QPointF(-15, 3), c + QPointF(-9, 4)});
        FillPolygon(p, {c + QPointF(12, 7), c + QPointF(15, 3), c + QPointF(9, 4)});
    });
}

// Rope knotwork: a chain of loops round a plain field.
QImage RopeBack(double s) {
    return Back(s, QColor(120, 30, 30), [](QPainter& p, const QRectF& r) {
        const QRectF loop = r.adjusted(5, 5, -5, -5);
        p.setBrush(Qt::NoBrush);
        // Every shape is stroked twice: a dark 3.0 pen first, then a light 1.6 pen on top, so the
        // rope reads as light with a dark edge. The other order would bury the light line.
        for (int pass = 0; pass < 2; ++pass) {
            p.setPen(QPen(pass ? QColor(236, 206, 140) : QColor(90, 60, 20), pass ? 1.6 : 3.0));
            // Circles of diameter 6 lie end to end along the top and bottom of a frame 5 inside
            // the field, then down the sides between them.
            for (double x = loop.left(); x <= loop.right() - 6; x += 6) {
                p.drawEllipse(QRectF(x, loop.top() - 3, 6, 6));
                p.drawEllipse(QRectF(x, loop.bottom() - 3, 6, 6));
            }
            for (double y = loop.top() + 6; y <= loop.bottom() - 6; y += 6) {
                p.drawEllipse(QRectF(loop.left() - 3, y, 6, 6));
                p.drawEllipse(QRectF(loop.right() - 3, y, 6, 6));
            }
            // A reef knot in the middle.
            const QPointF c = r.center();
            // Two overlapping circles 12 apart, stroked on both passes like the border.
            p.drawEllipse(QRectF(c.x() - 14, c.y() - 8, 16, 16));
            p.drawEllipse(QRectF(c.x() - 2, c.y() - 8, 16, 16));
        }
    });
}

// Falling leaves in the colours of the season.
QImage LeavesBack(double s) {
    return Back(s, QColor(92, 50, 24), [](QPainter& p, const QRectF& r) {
        // A fixed seed per call, as in the star back. Each leaf takes x, y and angle in that
        // order.
        QRandomGenerator rng(31);
        const QColor colours[4] = {QColor(214, 120, 30), QColor(190, 60, 30), QColor(230, 180, 60), QColor(150, 90, 40)};
        p.setPen(Qt::NoPen);
        // 26 leaves cycle through the four colours. Save and restore per leaf stop the moves and
        // turns from piling up.
        for (int i = 0; i < 26; ++i) {
            p.save();
            p.translate(r.left() + rng.bounded(r.width()), r.top() + rng.bounded(r.height()));
            p.rotate(rng.bounded(360.0));
            QPainterPath leaf;
            leaf.moveTo(0, -6);
            leaf.quadTo(5, -1, 0, 6);
            leaf.quadTo(-5, -1, 0, -6);
            p.setBrush(colours[i % 4]);
            p.drawPath(leaf);
            p.restore();
        }
    });
}

// A diagonal twill over the felt, as a baize's weave shows under the lamp.
QImage Baize(int size, QColor base, quint32 seed) {
    // The twill darkens 2 of every 6 diagonals of a Felt tile by about 7%. Adding size keeps x - y
    // + size positive, since x - y is never below 1 - size.
    QImage img = Felt(size, base, seed);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size; ++x)
            if ((x - y + size) % 6 < 2) line[x] = QColor(line[x]).darker(108).rgb();
    }
    return img;
}

}  // namespace

void DrawCatalogueBacksAndTables(Pictures& out) {
    // Backs are handed to AddBoth as drawing functions, not finished images.
    const QString backs = QStringLiteral("plugins\\Decks - Harbour Backs\\Decks\\");
    AddBoth(out, backs + "Lighthouse.gif", LighthouseBack);
    AddBoth(out, backs + "Anchor.gif", AnchorBack);
    AddBoth(out, backs + "Rope Knot.gif", RopeBack);
    // Each table felt has its own seed, so no two share the same noise.
    out.push_back({"plugins\\Tables - Midnight Felt\\Tables\\Midnight Felt.gif", Felt(256, QColor(20, 34, 58), 41)});
    out.push_back({"plugins\\Tables - Burgundy Baize\\Tables\\Burgundy Baize.gif", Baize(256, QColor(96, 20, 36), 42)});
    AddBoth(out, "skins\\Skin - Harbour Night\\Decks\\HarbourBack.gif", LighthouseBack);
    out.push_back({"skins\\Skin - Harbour Night\\Tables\\HarbourFelt.gif", Felt(256, QColor(16, 60, 84), 43)});
    AddBoth(out, "skins\\Skin - Autumn Parlour\\Decks\\AutumnBack.gif", LeavesBack);
    out.push_back({"skins\\Skin - Autumn Parlour\\Tables\\AutumnFelt.gif", Baize(256, QColor(120, 72, 30), 44)});
}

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

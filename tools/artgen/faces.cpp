// The eight characters' portraits, their smiling variants and the unknown face.
// Friendly cartoon heads built from simple shapes, each with its own hair,
// colours and accessories.
#include "art.h"

#include <cmath>
#include <span>

namespace art {
namespace {

// Every face is laid out in an 80 x 100 box. Portrait and Unknown scale the painter, so the same
// coordinates serve at any size.
constexpr double kW = 80, kH = 100;

// The style decides what both HairBehind and HairFront draw.
enum class Hair { Bob, Spiky, Long, Bun, Bald, Curly, Ponytail, Swept };
// Each value picks what Accessory draws, except BowTie, which Shoulders handles.
enum class Extra { None, Glasses, Earrings, Beret, Moustache, Freckles, Headband, BowTie, SailorCap, Beard, Scarf, Pipe };

// One person's look: the colours of skin, hair, irises, shirt and backdrop, a hairstyle and two
// accessories. Both accessories are drawn, extra2 over extra. A bow tie appears only when it is
// extra2, since Shoulders checks only that field and Accessory draws nothing for it.
struct Character {
    const char* name;
    QColor skin, hair, eyes, shirt, backdrop;
    Hair style;
    Extra extra, extra2;
};

const Character kCast[8] = {
    {"Pella", QColor(248, 214, 186), QColor(214, 96, 40), QColor(60, 120, 60), QColor(60, 150, 200),
     QColor(252, 220, 150), Hair::Bob, Extra::Freckles, Extra::Earrings},
    {"Rook", QColor(196, 140, 100), QColor(30, 26, 24), QColor(70, 46, 30), QColor(70, 70, 90),
     QColor(170, 200, 230), Hair::Spiky, Extra::Glasses, Extra::None},
    {"Nadia", QColor(236, 196, 160), QColor(52, 34, 28), QColor(90, 60, 40), QColor(190, 40, 90),
     QColor(236, 190, 220), Hair::Long, Extra::Earrings, Extra::Headband},
    {"Orla", QColor(252, 224, 204), QColor(240, 200, 90), QColor(50, 110, 170), QColor(40, 160, 120),
     QColor(190, 230, 200), Hair::Bun, Extra::Glasses, Extra::Earrings},
    {"Tad", QColor(226, 176, 136), QColor(130, 84, 44), QColor(60, 90, 140), QColor(220, 120, 30),
     QColor(250, 236, 170), Hair::Swept, Extra::Beret, Extra::Freckles},
    {"Lumi", QColor(150, 100, 70), QColor(24, 20, 22), QColor(50, 34, 24), QColor(130, 80, 190),
     QColor(250, 200, 160), Hair::Curly, Extra::Headband, Extra::Earrings},
    {"Pip", QColor(250, 218, 190), QColor(170, 60, 40), QColor(40, 140, 110), QColor(240, 200, 50),
     QColor(180, 220, 250), Hair::Ponytail, Extra::Freckles, Extra::None},
    {"Gusto", QColor(230, 180, 140), QColor(150, 150, 156), QColor(60, 60, 60), QColor(150, 30, 40),
     QColor(230, 210, 180), Hair::Bald, Extra::Moustache, Extra::BowTie},
};

// Portraits a person may choose for themselves: the same drawing, other people.
const Character kPortraits[8] = {
    {"Avery", QColor(240, 200, 170), QColor(120, 70, 40), QColor(50, 100, 150), QColor(70, 130, 90),
     QColor(200, 225, 245), Hair::Swept, Extra::None, Extra::None},
    {"Blake", QColor(170, 118, 84), QColor(40, 30, 26), QColor(60, 40, 28), QColor(200, 70, 60),
     QColor(245, 215, 175), Hair::Curly, Extra::Glasses, Extra::None},
    {"Casey", QColor(252, 222, 200), QColor(250, 214, 120), QColor(70, 120, 170), QColor(120, 90, 170),
     QColor(215, 235, 205), Hair::Ponytail, Extra::Earrings, Extra::None},
    {"Drew", QColor(210, 160, 120), QColor(20, 18, 20), QColor(50, 36, 26), QColor(40, 90, 150),
     QColor(240, 225, 190), Hair::Spiky, Extra::None, Extra::BowTie},
    {"Emery", QColor(246, 210, 180), QColor(180, 50, 40), QColor(60, 130, 80), QColor(230, 160, 40),
     QColor(205, 220, 245), Hair::Long, Extra::Freckles, Extra::Headband},
    {"Finley", QColor(130, 90, 64), QColor(30, 24, 22), QColor(40, 28, 20), QColor(30, 140, 140),
     QColor(250, 215, 190), Hair::Bun, Extra::Earrings, Extra::Glasses},
    {"Harper", QColor(236, 190, 150), QColor(100, 100, 108), QColor(70, 70, 80), QColor(90, 60, 40),
     QColor(225, 230, 200), Hair::Bald, Extra::Glasses, Extra::Moustache},
    {"Jordan", QColor(226, 180, 140), QColor(90, 50, 30), QColor(50, 80, 130), QColor(180, 40, 110),
     QColor(250, 235, 200), Hair::Bob, Extra::Beret, Extra::None},
};

// The harbour folk of the character plug-in: new people with new caps, beards and scarves.
const Character kHarbourFolk[8] = {
    {"Marlow", QColor(232, 186, 150), QColor(90, 90, 96), QColor(50, 80, 120), QColor(30, 50, 90),
     QColor(170, 196, 220), Hair::Swept, Extra::SailorCap, Extra::Beard},
    {"Wren", QColor(250, 220, 196), QColor(150, 70, 30), QColor(70, 110, 60), QColor(200, 180, 150),
     QColor(230, 214, 180), Hair::Ponytail, Extra::Freckles, Extra::Scarf},
    {"Bosun", QColor(160, 110, 80), QColor(40, 34, 30), QColor(50, 36, 26), QColor(40, 40, 60),
     QColor(150, 180, 200), Hair::Bald, Extra::Beard, Extra::Pipe},
    {"Calla", QColor(240, 204, 176), QColor(30, 26, 28), QColor(60, 50, 40), QColor(20, 110, 120),
     QColor(200, 230, 230), Hair::Bun, Extra::Earrings, Extra::Scarf},
    {"Ezra", QColor(200, 150, 110), QColor(110, 70, 40), QColor(60, 90, 70), QColor(150, 40, 40),
     QColor(240, 220, 190), Hair::Curly, Extra::SailorCap, Extra::None},
    {"Nell", QColor(252, 226, 206), QColor(230, 210, 170), QColor(80, 120, 160), QColor(60, 80, 140),
     QColor(214, 224, 244), Hair::Long, Extra::Glasses, Extra::Scarf},
    {"Otto", QColor(236, 196, 164), QColor(200, 200, 200), QColor(70, 70, 80), QColor(90, 70, 50),
     QColor(226, 216, 196), Hair::Bob, Extra::Moustache, Extra::Pipe},
    {"Signe", QColor(248, 216, 190), QColor(240, 220, 120), QColor(60, 120, 170), QColor(180, 60, 60),
     QColor(246, 214, 200), Hair::Long, Extra::Headband, Extra::Earrings},
};

// The face is an ellipse of 20 x 23 around this centre, so it spans x 20 to 60 and y 23 to 69.
// Ears, hair and features are placed against those edges.
const QPointF kHead(40, 46);
constexpr double kHeadRx = 20, kHeadRy = 23;

void Backdrop(QPainter& p, QColor c) {
    // The gradient centre sits above the middle of the box, and the colour fades from a lighter to
    // a darker shade of the backdrop colour going outwards.
    QRadialGradient g(QPointF(40, 36), 70);
    g.setColorAt(0, c.lighter(115));
    g.setColorAt(1, c.darker(115));
    p.fillRect(QRectF(0, 0, kW, kH), g);
}

void Shoulders(QPainter& p, const Character& c) {
    QPainterPath body;
    // The body rises from near the bottom corners to a flat top at y 72, just under the chin.
    body.moveTo(6, kH);
    body.cubicTo(8, 78, 20, 72, 40, 72);
    body.cubicTo(60, 72, 72, 78, 74, kH);
    body.closeSubpath();
    p.setPen(QPen(c.shirt.darker(150), 1));
    p.setBrush(c.shirt);
    p.drawPath(body);
    // Neck.
    p.setPen(Qt::NoPen);
    p.setBrush(c.skin.darker(110));
    // The neck's top, at y 62, lies under the face that is drawn later, so it seems to come out
    // from under the chin.
    p.drawRoundedRect(QRectF(33, 62, 14, 14), 5, 5);
    if (c.extra2 == Extra::BowTie) {
        p.setBrush(QColor(40, 40, 50));
        QPainterPath bow;
        // Two triangles meet at the knot point (40, 78) and open out to x 31 and 49.
        bow.moveTo(40, 78);
        bow.lineTo(31, 73);
        bow.lineTo(31, 83);
        bow.closeSubpath();
        bow.moveTo(40, 78);
        bow.lineTo(49, 73);
        bow.lineTo(49, 83);
        bow.closeSubpath();
        p.drawPath(bow);
        p.drawEllipse(QPointF(40, 78), 2.5, 2.5);
    } else {
        p.setPen(QPen(c.shirt.darker(140), 1.2));
        p.setBrush(Qt::NoBrush);
        // Qt gives arc angles in sixteenths of a degree, counterclockwise from three o'clock, so
        // 200 to 340 degrees is the lower part of the ellipse, a U-shaped neckline. The nose and
        // the calm mouth use the same span.
        p.drawArc(QRectF(32, 66, 16, 12), 200 * 16, 140 * 16);
    }
}

void HairBehind(QPainter& p, const Character& c) {
    // This is drawn before the shoulders, ears and face, so only the hair that shows around and
    // below the head stays visible.
    p.setPen(Qt::NoPen);
    p.setBrush(c.hair);
    switch (c.style) {
        case Hair::Long:
            p.drawRoundedRect(QRectF(16, 24, 48, 56), 18, 18);
            break;
        case Hair::Bob:
            p.drawRoundedRect(QRectF(16, 22, 48, 44), 18, 18);
            break;
        case Hair::Curly:
            for (int i = 0; i < 12; ++i) {
                // Twelve curls, 30 degrees apart, sit on an ellipse of 25 x 24 centred 4 pixels
                // above the head's centre. For i 3, a is pi / 2, which places a curl at (40, 66).
                const double a = i * 2 * M_PI / 12;
                p.drawEllipse(kHead + QPointF(25 * std::cos(a), 24 * std::sin(a) - 4), 9, 9);
            }
            break;
        case Hair::Bun:
            // The bun sits above the crown. HairFront's crown for this style rises to about y 20
            // and covers the lower part of the bun, which spans y 7 to 25.
            p.drawEllipse(QPointF(40, 16), 10, 9);
            break;
        case Hair::Ponytail: {
            QPainterPath tail;
            tail.moveTo(56, 30);
            tail.cubicTo(72, 30, 72, 56, 64, 66);
            tail.cubicTo(66, 52, 62, 40, 54, 38);
            tail.closeSubpath();
            p.drawPath(tail);
            break;
        }
        // Bald, spiky and swept hair have nothing behind the head.
        default:
            break;
    }
}

void Ears(QPainter& p, const Character& c) {
    p.setPen(QPen(c.skin.darker(125), 0.8));
    p.setBrush(c.skin);
    p.drawEllipse(QPointF(20.5, 48), 4, 6);
    p.drawEllipse(QPointF(59.5, 48), 4, 6);
}

// This is drawn over the face, so fringes and crowns cover the top of the forehead.
void HairFront(QPainter& p, const Character& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.hair);
    QPainterPath top;
    switch (c.style) {
        case Hair::Bob:
        case Hair::Long:
            top.moveTo(19, 46);
            top.cubicTo(16, 18, 60, 14, 61, 44);
            top.cubicTo(52, 34, 40, 30, 30, 32);
            top.cubicTo(26, 36, 22, 40, 19, 46);
            break;
        case Hair::Spiky:
            // A dome over the scalp with a row of spikes along its crown.
            top.moveTo(19, 44);
            top.cubicTo(18, 34, 19, 27, 22, 25);
            for (int i = 0; i < 7; ++i) {
                const double x = 22 + i * 6;
                // Spikes are 6 pixels wide, starting at x 22 along the crown. Their tips reach y
                // 13 for even i and y 17 for odd i, except the middle one, i 3, which reaches y
                // 14.
                top.lineTo(x + 3, 13 + (i % 2) * 4 - (i == 3 ? 3 : 0));
                top.lineTo(x + 6, 24);
            }
            top.cubicTo(61, 27, 62, 34, 61, 44);
            top.cubicTo(56, 33, 26, 33, 19, 44);
            break;
        case Hair::Bun:
        case Hair::Ponytail:
            // Drawn back from the forehead: the crown must cover the top of the head.
            top.moveTo(19, 44);
            top.cubicTo(17, 12, 63, 12, 61, 44);
            top.cubicTo(56, 32, 30, 28, 19, 44);
            break;
        case Hair::Curly:
            // Six overlapping curls form a fringe across the forehead.
            for (int i = 0; i < 6; ++i) p.drawEllipse(QPointF(24 + i * 6.4, 28 + (i % 2) * 2), 6, 6);
            break;
        case Hair::Swept:
            top.moveTo(19, 42);
            top.cubicTo(18, 18, 52, 14, 62, 34);
            top.cubicTo(50, 28, 36, 34, 24, 34);
            top.cubicTo(22, 36, 20, 38, 19, 42);
            break;
        case Hair::Bald:
            // A grey fringe around the sides.
            p.drawRoundedRect(QRectF(18, 38, 6, 14), 3, 3);
            p.drawRoundedRect(QRectF(56, 38, 6, 14), 3, 3);
            break;
    }
    // Draws the path built above. For curly and bald hair the path is empty, since those cases
    // paint their shapes directly.
    p.drawPath(top);
}

void Features(QPainter& p, const Character& c, bool happy) {
    // Eyes: open ovals, or happy arcs.
    if (happy) {
        p.setPen(QPen(QColor(40, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // With a span of 20 to 160 degrees each eye becomes an upper arc, the closed, smiling eyes
        // of a happy face.
        p.drawArc(QRectF(27, 43, 9, 7), 20 * 16, 140 * 16);
        p.drawArc(QRectF(44, 43, 9, 7), 20 * 16, 140 * 16);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Each eye is layered: white, iris, pupil and a small highlight. The iris and pupil sit
        // half a pixel to the right of the white and a little lower, and the highlight sits up and
        // to the right.
        p.drawEllipse(QPointF(31.5, 46), 4.2, 4.6);
        p.drawEllipse(QPointF(48.5, 46), 4.2, 4.6);
        p.setBrush(c.eyes);
        p.drawEllipse(QPointF(32, 46.6), 2.6, 2.8);
        p.drawEllipse(QPointF(49, 46.6), 2.6, 2.8);
        p.setBrush(QColor(20, 16, 16));
        p.drawEllipse(QPointF(32, 46.8), 1.3, 1.4);
        p.drawEllipse(QPointF(49, 46.8), 1.3, 1.4);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(33, 45.6), 0.7, 0.7);
        p.drawEllipse(QPointF(50, 45.6), 0.7, 0.7);
    }
    // Brows.
    p.setPen(QPen(c.style == Hair::Bald ? c.hair.darker(130) : c.hair.darker(120), 1.8, Qt::SolidLine, Qt::RoundCap));
    // A happy face lifts each brow by 1 pixel at the outer end and 1.5 at the inner end. Bald
    // characters get a stronger darkening of their hair colour for the brows.
    p.drawLine(QPointF(27.5, happy ? 39 : 40), QPointF(35, happy ? 38 : 39.5));
    p.drawLine(QPointF(45, happy ? 38 : 39.5), QPointF(52.5, happy ? 39 : 40));
    // Nose.
    p.setPen(QPen(c.skin.darker(140), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(37, 50, 6, 5), 200 * 16, 140 * 16);
    // Cheeks.
    p.setPen(Qt::NoPen);
    // Cheeks blush more on a happy face: alpha 110 instead of 60.
    p.setBrush(QColor(240, 110, 110, happy ? 110 : 60));
    p.drawEllipse(QPointF(27, 55), 4.5, 3);
    p.drawEllipse(QPointF(53, 55), 4.5, 3);
    // Mouth: a gentle smile, or an open grin.
    if (happy) {
        QPainterPath grin;
        grin.moveTo(31, 57);
        // The top edge of the grin dips slightly and its lower edge drops to y 67, which makes an
        // open mouth.
        grin.quadTo(40, 59, 49, 57);
        grin.quadTo(47, 67, 40, 67);
        grin.quadTo(33, 67, 31, 57);
        p.setPen(QPen(QColor(110, 30, 30), 1));
        p.setBrush(QColor(130, 30, 40));
        p.drawPath(grin);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // A strip of teeth along the top of the mouth, then a tongue near the bottom.
        p.drawRect(QRectF(33, 57.6, 14, 2.6));
        p.setBrush(QColor(240, 120, 130));
        p.drawEllipse(QPointF(40, 64.5), 4, 2.2);
    } else {
        p.setPen(QPen(QColor(150, 50, 50), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(34, 55, 12, 6), 200 * 16, 140 * 16);
    }
}

// Draws one accessory. None, BowTie and any other value draw nothing here.
void Accessory(QPainter& p, const Character& c, Extra e) {
    switch (e) {
        case Extra::Glasses:
            p.setPen(QPen(QColor(40, 40, 60), 1.6));
            // The lenses get a faint white tint, alpha 40, so the eyes still show through.
            p.setBrush(QColor(255, 255, 255, 40));
            p.drawRoundedRect(QRectF(25, 41, 13, 10), 3, 3);
            p.drawRoundedRect(QRectF(42, 41, 13, 10), 3, 3);
            p.drawLine(QPointF(38, 45), QPointF(42, 45));
            // The arms run from the outer edge of each lens towards the ears at x 20 and x 60.
            p.drawLine(QPointF(25, 45), QPointF(20, 43));
            p.drawLine(QPointF(55, 45), QPointF(60, 43));
            break;
        case Extra::Earrings:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 206, 60));
            p.drawEllipse(QPointF(20, 56), 2, 2);
            p.drawEllipse(QPointF(60, 56), 2, 2);
            break;
        case Extra::Freckles:
            p.setPen(Qt::NoPen);
            p.setBrush(c.skin.darker(135));
            for (QPointF f : {QPointF(25, 52), QPointF(28, 53.5), QPointF(26.5, 55.5), QPointF(55, 52),
                              QPointF(52, 53.5), QPointF(53.5, 55.5)})
                p.drawEllipse(f, 0.8, 0.8);
            break;
        case Extra::Beret: {
            QPainterPath beret;
            beret.moveTo(16, 34);
            beret.cubicTo(14, 16, 60, 10, 66, 28);
            beret.cubicTo(60, 32, 30, 36, 16, 34);
            p.setPen(QPen(QColor(30, 60, 100), 1));
            p.setBrush(QColor(50, 90, 160));
            p.drawPath(beret);
            // A small knob on top of the beret, in the beret's colours.
            p.drawEllipse(QPointF(42, 15), 2.5, 2.5);
            break;
        }
        case Extra::Moustache: {
            QPainterPath m;
            m.moveTo(40, 55);
            m.cubicTo(34, 51, 26, 53, 25, 58);
            m.cubicTo(30, 55.5, 35, 57, 40, 57);
            m.cubicTo(45, 57, 50, 55.5, 55, 58);
            m.cubicTo(54, 53, 46, 51, 40, 55);
            p.setPen(Qt::NoPen);
            // The moustache takes a darker shade of the hair colour, so it matches each character.
            p.setBrush(c.hair.darker(110));
            p.drawPath(m);
            break;
        }
        case Extra::Headband:
            p.setPen(Qt::NoPen);
            p.setBrush(c.shirt.lighter(130));
            p.drawRoundedRect(QRectF(19, 30, 42, 5), 2.5, 2.5);
            break;
        case Extra::SailorCap: {
            // A skipper's cap: a white crown over a dark peak with a gold badge.
            p.setPen(QPen(QColor(60, 60, 70), 0.9));
            p.setBrush(QColor(244, 244, 240));
            p.drawRoundedRect(QRectF(17, 16, 46, 14), 6, 6);
            p.setBrush(QColor(24, 30, 50));
            // A dark band along the bottom of the crown, with the peak below it, both in the same
            // dark brush.
            p.drawRect(QRectF(19, 27, 42, 4));
            QPainterPath peak;
            peak.moveTo(22, 31);
            peak.quadTo(40, 39, 58, 31);
            peak.closeSubpath();
            p.drawPath(peak);
            p.setBrush(QColor(230, 186, 60));
            p.drawEllipse(QPointF(40, 22), 3, 3);
            break;
        }
        case Extra::Beard: {
            QPainterPath beard;
            beard.moveTo(21, 50);
            beard.cubicTo(22, 68, 32, 74, 40, 74);
            beard.cubicTo(48, 74, 58, 68, 59, 50);
            // The upper edge dips below the mouth, so a smile still shows.
            beard.cubicTo(54, 60, 48, 64, 40, 64);
            beard.cubicTo(32, 64, 26, 60, 21, 50);
            p.setPen(Qt::NoPen);
            p.setBrush(c.hair.darker(105));
            p.drawPath(beard);
            break;
        }
        case Extra::Scarf:
            // The scarf takes a darker shade of the backdrop colour, so it suits each portrait.
            // The second rectangle is its hanging end.
            p.setPen(QPen(c.backdrop.darker(160), 0.8));
            p.setBrush(c.backdrop.darker(130));
            p.drawRoundedRect(QRectF(24, 68, 32, 9), 4, 4);
            p.drawRoundedRect(QRectF(44, 72, 8, 20), 3, 3);
            break;
        case Extra::Pipe:
            p.setPen(QPen(QColor(70, 40, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
            // The stem runs from near the right corner of the mouth to the bowl.
            p.drawLine(QPointF(46, 60), QPointF(56, 64));
            p.setPen(QPen(QColor(50, 28, 14), 0.8));
            p.setBrush(QColor(110, 64, 30));
            p.drawRoundedRect(QRectF(54, 58, 7, 9), 2, 2);
            break;
        default:
            break;
    }
}

QImage Portrait(const Character& c, bool happy, double s) {
    // The canvas is rounded to whole pixels: scale 1.5 gives 120 x 150.
    QImage img = Canvas(std::lround(kW * s), std::lround(kH * s));
    QPainter p(&img);
    Smooth(p);
    p.scale(s, s);
    // Layers are painted back to front: backdrop, hair behind, shoulders, ears, face, front hair,
    // features, then both accessories. Each step may cover the ones before it, so changing this
    // order changes what shows.
    Backdrop(p, c.backdrop);
    HairBehind(p, c);
    Shoulders(p, c);
    Ears(p, c);
    p.setPen(QPen(c.skin.darker(125), 0.8));
    // Light centred up and to the left of the head's centre gives the face soft, rounded shading.
    QRadialGradient face(kHead + QPointF(-6, -8), 30);
    face.setColorAt(0, c.skin.lighter(106));
    face.setColorAt(1, c.skin.darker(104));
    p.setBrush(face);
    p.drawEllipse(kHead, kHeadRx, kHeadRy);
    HairFront(p, c);
    Features(p, c, happy);
    Accessory(p, c, c.extra);
    Accessory(p, c, c.extra2);
    return img;
}

// A plain grey head and shoulders marked with a question mark, using the same box, head ellipse
// and scaling as Portrait.
QImage Unknown(double s) {
    QImage img = Canvas(std::lround(kW * s), std::lround(kH * s));
    QPainter p(&img);
    Smooth(p);
    p.scale(s, s);
    Backdrop(p, QColor(160, 166, 176));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 96, 108));
    p.drawEllipse(kHead, kHeadRx, kHeadRy);
    QPainterPath body;
    // The same shoulder outline as in Shoulders, filled in the head's grey.
    body.moveTo(6, kH);
    body.cubicTo(8, 78, 20, 72, 40, 72);
    body.cubicTo(60, 72, 72, 78, 74, kH);
    body.closeSubpath();
    p.drawPath(body);
    p.setFont(PixelFont(QStringLiteral("DejaVu Sans"), 30, QFont::Bold));
    p.setPen(QColor(230, 232, 236));
    p.drawText(QRectF(20, 24, 40, 44), Qt::AlignCenter, QStringLiteral("?"));
    return img;
}

}  // namespace

void DrawCatalogueFaces(Pictures& out) {
    const QString folder = QStringLiteral("plugins\\Players - Harbour Folk\\Faces\\");
    // The folder and names match the folder and list that PlayersPreview in catalogue.cpp uses to
    // find these plain portraits. Each person gives four pictures, plain and under Happy\, each at
    // two sizes: 32 in all.
    for (const Character& c : kHarbourFolk) {
        const QString name = QString::fromLatin1(c.name);
        // The lambda holds c by reference. AddBoth calls it before it returns, so the reference is
        // still valid when it is used.
        AddBoth(out, folder + name + ".gif", [&](double s) { return Portrait(c, false, s); });
        AddBoth(out, folder + "Happy\\" + name + ".gif", [&](double s) { return Portrait(c, true, s); });
    }
}

void DrawFaces(Pictures& out) {
    // Unknown already takes a scale and returns an image, so it serves as the drawing function as
    // it is.
    AddBoth(out, "Faces\\Unknown.gif", Unknown);
    for (const Character* cast : {kCast, kPortraits}) {
        // The span's length of 8 matches both arrays.
        for (const Character& c : std::span<const Character>(cast, 8)) {
            const QString name = QString::fromLatin1(c.name);
            AddBoth(out, "Faces\\" + name + ".gif", [&](double s) { return Portrait(c, false, s); });
            AddBoth(out, "Faces\\Happy\\" + name + ".gif", [&](double s) { return Portrait(c, true, s); });
        }
    }
}

}  // namespace art

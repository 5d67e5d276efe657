// Small pictures of the table and windows: dealer tag, coaches, turn arrows, pies,
// trophy and medal, suit icons, window icons, the chat card and the start-up picture.
#include "art.h"

#include <QRandomGenerator>

#include <cmath>

namespace art {
namespace {

const QColor kMaskBlack(0, 0, 0);  // the see-through colour of masked pictures
const QColor kInk(24, 20, 16);     // darkest colour inside masked pictures (never pure black)

// A 48 x 22 brass tag. On the left is a red disc with a white letter, centred at (11, 11); the
// word is engraved in the right 28 units.
QImage DealerTag() {
    QImage img = Canvas(48, 22, kMaskBlack);
    QPainter p(&img);
    Smooth(p);
    BrassSlab(p, QRectF(1, 1, 46, 20), 9, 2);
    p.setBrush(QColor(160, 24, 36));
    p.setPen(QPen(QColor(90, 14, 20), 1));
    p.drawEllipse(QPointF(11, 11), 7, 7);
    p.setFont(PixelFont(QStringLiteral("Liberation Sans"), 11, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 4, 14, 14), Qt::AlignCenter, QStringLiteral("D"));
    EngravedText(p, QRectF(18, 1, 28, 20), QStringLiteral("Deal"), PixelFont(QStringLiteral("Liberation Sans"), 11, QFont::Bold));
    return img;
}

// The coaches: Questie, a cheerful question mark, and the Professor, a wise owl.
QImage Questie() {
    QImage img = Canvas(64, 80, kMaskBlack);
    QPainter p(&img);
    Smooth(p);
    QPainterPath hook;
    // The hook starts at (18, 26), arcs over the top to (50, 24) and sweeps back to end at (34,
    // 52). With the 11-wide round-capped pen, its end reaches about 57.5, leaving a gap above the
    // dot, which spans 61..75.
    hook.moveTo(18, 26);
    hook.cubicTo(18, 6, 50, 4, 50, 24);
    hook.cubicTo(50, 38, 34, 38, 34, 52);
    p.setPen(QPen(QColor(40, 120, 200), 11, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 120, 200));
    p.drawEllipse(QPointF(34, 68), 7, 7);
    // A face on the curl.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(40, 18), 4, 4.5);
    p.drawEllipse(QPointF(50, 18), 4, 4.5);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(41, 19), 2, 2.2);
    p.drawEllipse(QPointF(51, 19), 2, 2.2);
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. Start 200
    // with span 140 passes through 270, the bottom, so the mouth smiles.
    p.drawArc(QRectF(41, 21, 9, 6), 200 * 16, 140 * 16);
    return img;
}

QImage Professor() {
    QImage img = Canvas(64, 80, kMaskBlack);
    QPainter p(&img);
    Smooth(p);
    // The body goes first, then a paler belly lower down over it.
    p.setPen(QPen(QColor(80, 50, 26), 1));
    p.setBrush(QColor(150, 100, 56));
    p.drawEllipse(QPointF(32, 50), 22, 26);
    p.setBrush(QColor(232, 210, 170));
    p.drawEllipse(QPointF(32, 58), 13, 16);
    // Eyes behind round glasses.
    for (double x : {23.0, 41.0}) {
        // The pen is set again on each pass because the iris and pupil below switch it off.
        p.setPen(QPen(QColor(200, 160, 60), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x, 38), 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 150, 30));
        p.drawEllipse(QPointF(x, 38), 4.5, 4.5);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(x, 38), 2.4, 2.4);
    }
    p.setBrush(QColor(240, 170, 40));
    // The beak sits centred between the eyes at x = 32, just below them.
    FillPolygon(p, {{29, 45}, {35, 45}, {32, 51}});
    // Mortarboard.
    p.setBrush(QColor(40, 40, 56));
    // The board is a flattened diamond. The cap band below it and the cord are drawn afterwards;
    // the cord runs from the board's middle out to (52, 24) and then hangs 10 down.
    FillPolygon(p, {{8, 20}, {32, 10}, {56, 20}, {32, 28}});
    p.drawRect(QRectF(22, 22, 20, 7));
    p.setPen(QPen(QColor(240, 200, 60), 1.5));
    p.drawLine(QPointF(32, 18), QPointF(52, 24));
    p.drawLine(QPointF(52, 24), QPointF(52, 34));
    return img;
}

// Turn arrows pointing at a seat: 0 South (down), 1 West (left), 2 North (up), 3 East (right).
QImage Arrow(int seat) {
    QImage img = Canvas(28, 28, kMaskBlack);
    QPainter p(&img);
    Smooth(p);
    // Drawing about the image centre keeps the arrow inside the 28 x 28 canvas at every rotation.
    p.translate(14, 14);
    // The path points down (+y) for seat 0. Each clockwise quarter turn moves it one seat on: 90
    // points left, 180 up and 270 right, as the seat list above gives.
    p.rotate(90 * seat);
    QPainterPath arrow;
    arrow.moveTo(0, 12);
    arrow.lineTo(11, 0);
    arrow.lineTo(5, 0);
    arrow.lineTo(5, -12);
    arrow.lineTo(-5, -12);
    arrow.lineTo(-5, 0);
    arrow.lineTo(-11, 0);
    arrow.closeSubpath();
    // The gradient is set in the rotated frame, so every arrow runs from yellow at its tail to
    // orange at its tip.
    QLinearGradient g(QPointF(0, -12), QPointF(0, 12));
    g.setColorAt(0, QColor(255, 236, 120));
    g.setColorAt(1, QColor(230, 120, 20));
    p.setPen(QPen(QColor(120, 60, 10), 1.2));
    p.setBrush(g);
    p.drawPath(arrow);
    return img;
}

QImage PieFly() {
    QImage img = Canvas(64, 48);
    QPainter p(&img);
    Smooth(p);
    // Speed lines, the tin and a heap of cream.
    p.setPen(QPen(QColor(255, 255, 255, 170), 2, Qt::SolidLine, Qt::RoundCap));
    // Three horizontal streaks 8 apart trail at the left, behind the pie.
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(2, 18 + i * 8), QPointF(14, 18 + i * 8));
    p.setPen(QPen(QColor(120, 120, 130), 1));
    p.setBrush(QColor(190, 192, 200));
    // The tin goes first. The slightly smaller crust sits 2 higher, so the tin's rim shows below
    // it.
    p.drawEllipse(QRectF(18, 26, 44, 14));
    p.setBrush(QColor(214, 160, 90));
    p.drawEllipse(QRectF(20, 24, 40, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 252, 240));
    // Five cream blobs 7 apart, with odd ones 3 higher, give a lumpy top; the cherry sits above
    // them.
    for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(26 + i * 7, 24 - (i % 2) * 3), 7, 6);
    p.setBrush(QColor(220, 30, 50));
    p.drawEllipse(QPointF(40, 14), 3.5, 3.5);
    return img;
}

QImage PieSplat() {
    QImage img = Canvas(96, 80);
    QPainter p(&img);
    Smooth(p);
    // A fixed seed gives the same splat every run. Draw order matters: the outline takes the first
    // 15 values, so changing n also moves the droplets.
    QRandomGenerator rng(42);
    QPainterPath splat;
    const QPointF c(48, 40);
    const int n = 14;
    // i runs up to n inclusive, so the last point returns to angle 0 and the outline closes. Its
    // radius is drawn afresh, so it need not land exactly on the first point.
    for (int i = 0; i <= n; ++i) {
        const double a = i * 2 * M_PI / n;
        // Even points lie 36 to 42 out and odd ones 24 to 30, which makes spikes. y is scaled by
        // 0.8 for an oval splat.
        const double r = (i % 2 ? 24 : 36) + rng.bounded(6.0);
        const QPointF pt = c + QPointF(r * std::cos(a), r * 0.8 * std::sin(a));
        if (i == 0)
            splat.moveTo(pt);
        else
            splat.lineTo(pt);
    }
    p.setPen(QPen(QColor(210, 200, 170), 1.5));
    p.setBrush(QColor(255, 250, 234));
    p.drawPath(splat);
    p.setPen(Qt::NoPen);
    // Eight droplets on an ellipse just outside the splat, still filled with the cream brush set
    // above.
    for (int i = 0; i < 8; ++i) {
        const double a = rng.bounded(2 * M_PI);
        p.drawEllipse(c + QPointF(44 * std::cos(a), 36 * std::sin(a)), 3, 3);
    }
    p.setBrush(QColor(214, 160, 90));
    p.drawEllipse(QPointF(38, 46), 8, 4);
    p.setBrush(QColor(220, 30, 50));
    p.drawEllipse(QPointF(52, 34), 4, 4);
    return img;
}

QImage Trophy() {
    QImage img = Canvas(64, 80);
    QPainter p(&img);
    Smooth(p);
    const QLinearGradient gold = Brass(QPointF(10, 0), QPointF(54, 80));
    p.setPen(QPen(QColor(110, 72, 14), 1.4));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 150, 50), 4));
    // The handles are half-ellipses: from 90 degrees over 180 gives the left half, from -90 the
    // right half. They are drawn before the cup, so the cup covers their inner ends.
    p.drawArc(QRectF(2, 10, 20, 22), 90 * 16, 180 * 16);
    p.drawArc(QRectF(42, 10, 20, 22), -90 * 16, 180 * 16);
    p.setPen(QPen(QColor(110, 72, 14), 1.2));
    p.setBrush(gold);
    QPainterPath cup;
    cup.moveTo(12, 6);
    cup.lineTo(52, 6);
    cup.cubicTo(52, 34, 42, 44, 32, 46);
    // The cup runs along the straight rim, then curves down to a point at (32, 46) and back up,
    // symmetric about x = 32.
    cup.cubicTo(22, 44, 12, 34, 12, 6);
    p.drawPath(cup);
    // Stem, collar and dark plinth stack downward from y = 46 to 78.
    p.drawRect(QRectF(28, 46, 8, 12));
    p.drawRoundedRect(QRectF(18, 58, 28, 6), 2, 2);
    p.setBrush(QColor(90, 50, 24));
    p.drawRoundedRect(QRectF(14, 64, 36, 14), 2, 2);
    DrawSuit(p, 3, QPointF(32, 22), 16, QColor(120, 80, 20));
    return img;
}

QImage Medal() {
    QImage img = Canvas(64, 80);
    QPainter p(&img);
    Smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 190));
    // Two ribbons cross in a V: blue from the top left down to the right, red mirrored. Both end
    // at y = 36, below the disc's top at 32, so the disc hides their ends.
    FillPolygon(p, {{16, 0}, {30, 0}, {38, 36}, {26, 36}});
    p.setBrush(QColor(200, 40, 50));
    FillPolygon(p, {{48, 0}, {34, 0}, {26, 36}, {38, 36}});
    p.setPen(QPen(QColor(110, 72, 14), 1.4));
    p.setBrush(Brass(QPointF(12, 30), QPointF(52, 78)));
    p.drawEllipse(QPointF(32, 54), 22, 22);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(140, 96, 24), 1.2));
    // An inner ring 5 inside the rim.
    p.drawEllipse(QPointF(32, 54), 17, 17);
    DrawSuit(p, 2, QPointF(32, 54), 18, QColor(180, 30, 40));
    return img;
}

QImage SuitIcon(int suit, int size) {
    QImage img = Canvas(size, size);
    QPainter p(&img);
    Smooth(p);
    // Even suit indexes are red and odd ones near-black, and the suit fills 90% of the square.
    // With DrawMisc's names, that makes Diamonds and Hearts red.
    DrawSuit(p, suit, QPointF(size / 2.0, size / 2.0), size * 0.9,
             suit % 2 == 0 ? QColor(200, 24, 40) : QColor(24, 24, 32));
    return img;
}

QImage BidIcon() {
    // A raised auction paddle.
    QImage img = Canvas(24, 24);
    QPainter p(&img);
    Smooth(p);
    p.setPen(QPen(QColor(100, 64, 24), 1));
    p.setBrush(QColor(170, 120, 60));
    // The handle is drawn before the paddle, so its top is hidden under the round face.
    p.drawRoundedRect(QRectF(10.5, 13, 3, 10), 1, 1);
    p.setBrush(QColor(250, 240, 220));
    p.drawEllipse(QPointF(12, 8), 8, 7);
    p.setFont(PixelFont(QStringLiteral("Liberation Sans"), 9, QFont::Bold));
    p.setPen(QColor(160, 24, 36));
    p.drawText(QRectF(4, 1, 16, 14), Qt::AlignCenter, QStringLiteral("$"));
    return img;
}

QImage LockIcon() {
    QImage img = Canvas(16, 16);
    QPainter p(&img);
    Smooth(p);
    p.setPen(QPen(QColor(110, 110, 120), 2));
    p.setBrush(Qt::NoBrush);
    // The shackle is drawn first; the body, from y = 7 down, covers its lower legs.
    p.drawRoundedRect(QRectF(4.5, 1.5, 7, 10), 3.5, 3.5);
    p.setPen(QPen(QColor(90, 60, 14), 1));
    p.setBrush(Brass(QPointF(2, 7), QPointF(14, 15)));
    p.drawRoundedRect(QRectF(2.5, 7, 11, 8), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 10));
    p.drawEllipse(QPointF(8, 10.5), 1.3, 1.3);
    return img;
}

QImage PauseIcon() {
    QImage img = Canvas(16, 16);
    QPainter p(&img);
    Smooth(p);
    p.setPen(QPen(QColor(40, 70, 140), 1));
    p.setBrush(QColor(70, 120, 210));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Two white bars, each 2 wide, with a 2-unit gap between them, centred on the disc.
    p.drawRect(QRectF(5, 4.5, 2, 7));
    p.drawRect(QRectF(9, 4.5, 2, 7));
    return img;
}

// The chat card: a pale index card with faint lines; the panel copies its right part.
QImage ChatCard() {
    QImage img = Canvas(420, 130);
    QPainter p(&img);
    Smooth(p);
    p.setPen(QPen(QColor(170, 160, 130), 1));
    p.setBrush(QColor(252, 249, 236));
    p.drawRoundedRect(QRectF(0.5, 0.5, 419, 129), 6, 6);
    p.setPen(QPen(QColor(150, 190, 230), 0.8));
    // Blue rules every 14 from 28 through 112, seven in all. The red line at 20 marks off the
    // header.
    for (double y = 28; y < 126; y += 14) p.drawLine(QPointF(8, y), QPointF(412, y));
    p.setPen(QPen(QColor(230, 120, 120), 1));
    p.drawLine(QPointF(8, 20), QPointF(412, 20));
    return img;
}

// The start-up picture: the title on felt inside brass, with a fan of cards.
QImage StartupPicture(QColor feltCentre, QColor feltEdge, const QString& subtitle) {
    const int w = 480, h = 320;
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    BrassSlab(p, QRectF(0, 0, w, h), 10, 4);
    const QRectF inner(14, 14, w - 28, h - 28);
    // The gradient reaches 288 from the middle, past the felt's corners (about 269 away), so no
    // pixel gets the full edge colour.
    QRadialGradient felt(inner.center(), w * 0.6);
    felt.setColorAt(0, feltCentre);
    felt.setColorAt(1, feltEdge);
    p.fillRect(inner, felt);
    struct FanCard { const char* rank; int suit; };
    // Rank and suit index for each card. The suit index picks both the pips and red or black ink.
    const FanCard fan[] = {{"A", 3}, {"K", 2}, {"Q", 1}, {"J", 0}, {"10", 3}};
    // Save and restore around the fan drop its translation, so the title below starts from image
    // coordinates.
    p.save();
    // The pivot is 40 below the bottom edge, at (240, 360), and the cards turn -24, -12, 0, 12 and
    // 24 degrees about it. Each card spans 226 to 114 above the pivot, so the upright one covers y
    // = 134 to 246.
    p.translate(w / 2.0, h + 40);
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.rotate(-24.0 + i * 12.0);
        const QRectF card(-40, -226, 80, 112);
        p.setPen(QPen(QColor(70, 70, 70), 1.2));
        p.setBrush(QColor(252, 250, 244));
        p.drawRoundedRect(card, 6, 6);
        const QColor ink = fan[i].suit % 2 == 0 ? QColor(200, 30, 40) : QColor(25, 25, 30);
        p.setPen(ink);
        p.setFont(PixelFont(QStringLiteral("Liberation Serif"), 17, QFont::Bold));
        p.drawText(QRectF(card.left() + 3, card.top() + 3, 24, 20), Qt::AlignCenter, QString::fromLatin1(fan[i].rank));
        DrawSuit(p, fan[i].suit, QPointF(card.left() + 15, card.top() + 31), 12, ink);
        DrawSuit(p, fan[i].suit, card.center() + QPointF(4, 4), 34, ink);
        p.restore();
    }
    p.restore();
    QPainterPath title;
    title.addText(0, 0, PixelFont(QStringLiteral("Liberation Serif"), 54, QFont::Bold), QStringLiteral("Crestmark Gin"));
    const QRectF b = title.boundingRect();
    // Centres the title's box on (240, 62); the shadow goes first, then the brass, as in the
    // menus' brand mark.
    p.translate(QPointF(w / 2.0, 62) - b.center());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawPath(title.translated(2, 3));
    p.setPen(QPen(QColor(90, 58, 12), 1.2));
    p.setBrush(Brass(b.topLeft(), b.bottomLeft()));
    p.drawPath(title);
    // Undoes the title translation, so the subtitle rectangle is a full-width band from y = 92 in
    // image coordinates.
    p.resetTransform();
    p.setFont(PixelFont(QStringLiteral("Liberation Serif"), 18, QFont::Normal));
    p.setPen(QColor(236, 222, 180));
    p.drawText(QRectF(0, 92, w, 24), Qt::AlignCenter, subtitle);
    return img;
}

}  // namespace

void DrawCatalogueImages(Pictures& out) {
    // The two catalogue start-up pictures differ only in felt colours and subtitle.
    out.push_back({"skins\\Skin - Harbour Night\\Images\\HarbourStartup.jpg",
                   StartupPicture(QColor(30, 80, 120), QColor(8, 24, 50), QStringLiteral("Harbour Night"))});
    out.push_back({"skins\\Skin - Autumn Parlour\\Images\\AutumnStartup.jpg",
                   StartupPicture(QColor(150, 90, 40), QColor(70, 36, 14), QStringLiteral("Autumn Parlour"))});
}

void DrawMisc(Pictures& out) {
    out.push_back({"Images\\VXStartup.jpg",
                   StartupPicture(QColor(36, 120, 74), QColor(12, 60, 34), QStringLiteral("a friendly game of Gin Rummy"))});
    out.push_back({"Images\\frmDealIcon.gif", DealerTag()});
    out.push_back({"Images\\picCoachQuestie.gif", Questie()});
    out.push_back({"Images\\picCoachProfessor.gif", Professor()});
    // File numbers 0..3 are the seat indexes Arrow takes.
    for (int seat = 0; seat < 4; ++seat) out.push_back({QStringLiteral("Images\\H_Arrow%1.gif").arg(seat), Arrow(seat)});
    out.push_back({"Images\\PieFly.gif", PieFly()});
    out.push_back({"Images\\PieSplat.gif", PieSplat()});
    out.push_back({"Images\\Trophy.gif", Trophy()});
    out.push_back({"Images\\Medal.gif", Medal()});
    // The names follow suit indexes 0..3 as passed to SuitIcon. Each suit gets a 16 and a 32
    // square icon.
    const char* const suits[4] = {"Diamonds", "Clubs", "Hearts", "Spades"};
    for (int s = 0; s < 4; ++s) {
        out.push_back({QStringLiteral("Images\\frmSuit%1.gif").arg(suits[s]), SuitIcon(s, 16)});
        out.push_back({QStringLiteral("Images\\frmSuit%1Large.gif").arg(suits[s]), SuitIcon(s, 32)});
    }
    out.push_back({"Images\\frmBidIcon.gif", BidIcon()});
    out.push_back({"Images\\frmIconLock.gif", LockIcon()});
    out.push_back({"Images\\frmIconPause.gif", PauseIcon()});
    out.push_back({"Images\\H_ChatCard.gif", ChatCard()});
}

}  // namespace art

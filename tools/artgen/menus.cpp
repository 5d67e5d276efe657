// Picture-menu tiles: the game menu, the game variations and the coach choice,
// and the shimmer frames that sweep over the start menu's title.
#include "art.h"

#include <cmath>

namespace art {
namespace {

// Shared gold for emblems, gold pens and captions, so each tile's emblem and caption come out in
// the same colour.
const QColor kGold(250, 224, 140);

// A tile: brass rim, felt middle, a gold emblem drawn by `emblem` and the caption below.
QImage Tile(const QString& caption, const std::function<void(QPainter&, QPointF)>& emblem) {
    // The tile is 120 x 96. The felt is inset 7 on each side so the brass rim shows round it, and
    // spans 7..113 by 7..89.
    const int w = 120, h = 96;
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    BrassSlab(p, QRectF(0, 0, w, h), 10, 3);
    const QRectF felt(7, 7, w - 14, h - 14);
    // The gradient's bright centre sits 10 above the felt's middle, at (60, 38). That is the same
    // point handed to `emblem`, so the light falls behind the emblem. Radius 70 reaches past the
    // felt's corners.
    QRadialGradient g(felt.center() - QPointF(0, 10), 70);
    g.setColorAt(0, QColor(40, 126, 80));
    g.setColorAt(1, QColor(14, 62, 38));
    p.setPen(QPen(QColor(90, 60, 14), 1));
    p.setBrush(g);
    p.drawRoundedRect(felt, 6, 6);
    // The emblem draws with whatever pen, brush and font it sets itself. The caption code below
    // sets its own font and pens again, so emblems need not restore the painter.
    emblem(p, QPointF(w / 2.0, 38));
    p.setFont(PixelFont(QStringLiteral("Liberation Sans"), 13, QFont::Bold));
    // The caption is drawn twice: first a translucent black copy shifted by (1, 1) as a shadow,
    // then gold on top. The other order would bury the gold under the shadow.
    p.setPen(QColor(0, 0, 0, 130));
    p.drawText(QRectF(7, 64, w - 14, 22).translated(1, 1), Qt::AlignCenter, caption);
    p.setPen(kGold);
    p.drawText(QRectF(7, 64, w - 14, 22), Qt::AlignCenter, caption);
    return img;
}

// Round caps and joins keep thick emblem strokes from showing square ends at arrow tips and
// corners.
QPen GoldPen(double width) { return QPen(kGold, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Three cards fanned from one pivot 16 below the centre, turned -18, 0 and 18 degrees. Save and
// restore around each card keep the turns from adding up. The middle card shows suit 2 in red, the
// outer two suit 3 in near-black.
void MiniFan(QPainter& p, QPointF c) {
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(c + QPointF(0, 16));
        p.rotate(-18 + i * 18);
        p.setPen(QPen(QColor(80, 70, 60), 0.8));
        p.setBrush(QColor(252, 250, 244));
        p.drawRoundedRect(QRectF(-9, -38, 18, 26), 2.5, 2.5);
        DrawSuit(p, i == 1 ? 2 : 3, QPointF(0, -25), 9, i == 1 ? QColor(200, 30, 40) : QColor(25, 25, 30));
        p.restore();
    }
}

void Target(QPainter& p, QPointF c) {
    p.setBrush(Qt::NoBrush);
    // Rings of radius 20, 13 and 6; the next step, -1, ends the loop. The bull's-eye dot below is
    // outlined with the last gold pen set here.
    for (int r = 20; r > 0; r -= 7) {
        p.setPen(GoldPen(3));
        p.drawEllipse(c, r, r);
    }
    p.setBrush(kGold);
    p.drawEllipse(c, 3, 3);
}

void Gear(QPainter& p, QPointF c) {
    QPainterPath gear;
    const int teeth = 8;
    // The outline is 16 straight chords of pi/8 each, even steps at radius 19 and odd ones at 14.
    // Each step's lineTo(p0) jumps radially from the last chord's radius to the new one, forming a
    // tooth flank, which gives 8 teeth.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
        const double r = i % 2 ? 14 : 19;
        const QPointF p0 = c + QPointF(r * std::cos(a0), r * std::sin(a0));
        const QPointF p1 = c + QPointF(r * std::cos(a1), r * std::sin(a1));
        if (i == 0) gear.moveTo(p0); else gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    // The axle circle is added to the same path. Under OddEvenFill it counts as inside twice, so
    // it stays empty and makes a hole.
    gear.addEllipse(c, 6, 6);
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawPath(gear);
}

void Book(QPainter& p, QPointF c) {
    p.setPen(QPen(QColor(120, 84, 20), 1));
    p.setBrush(kGold);
    QPainterPath left, right;
    left.moveTo(c + QPointF(0, -12));
    left.quadTo(c + QPointF(-10, -18), c + QPointF(-22, -14));
    left.lineTo(c + QPointF(-22, 14));
    left.quadTo(c + QPointF(-10, 10), c + QPointF(0, 16));
    left.closeSubpath();
    // The right page is the left one mirrored about the line x = c.x(): move that line to the
    // origin, flip x, move back. Only x flips, so both pages share their top and bottom curves.
    right = QTransform().translate(c.x(), 0).scale(-1, 1).translate(-c.x(), 0).map(left);
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(120, 84, 20), 0.8));
    // Four ruled lines per page, 6 apart, each dropping 2 toward the spine at c.x().
    for (int i = 0; i < 4; ++i) {
        p.drawLine(c + QPointF(-18, -8 + i * 6), c + QPointF(-4, -6 + i * 6));
        p.drawLine(c + QPointF(18, -8 + i * 6), c + QPointF(4, -6 + i * 6));
    }
}

void Question(QPainter& p, QPointF c) {
    p.setFont(PixelFont(QStringLiteral("DejaVu Sans"), 38, QFont::Bold));
    p.setPen(kGold);
    // A 50 x 50 box from 25 left and 26 above c, so the glyph centres about 1 unit above the
    // emblem point.
    p.drawText(QRectF(c.x() - 25, c.y() - 26, 50, 50), Qt::AlignCenter, QStringLiteral("?"));
}

void Door(QPainter& p, QPointF c) {
    p.setPen(GoldPen(3));
    p.setBrush(Qt::NoBrush);
    // The frame spans c.x()-18 to c.x()+2. The arrow shaft starts inside it at c.x()-2 and ends at
    // c.x()+20, where two 7-unit strokes form the head.
    p.drawRect(QRectF(c.x() - 18, c.y() - 20, 20, 40));
    p.drawLine(c + QPointF(-2, 0), c + QPointF(20, 0));
    p.drawLine(c + QPointF(20, 0), c + QPointF(13, -7));
    p.drawLine(c + QPointF(20, 0), c + QPointF(13, 7));
}

void Suits(QPainter& p, QPointF c, int big) {
    // Suits 0 to 3 in a row, centred 16 apart at x offsets -24, -8, 8, 24 and 12 below c. The
    // large suit `big` sits above them.
    for (int s = 0; s < 4; ++s) DrawSuit(p, s, c + QPointF(-24 + s * 16, 12), 11, kGold);
    DrawSuit(p, big, c + QPointF(0, -8), 24, kGold);
}

void Palette(QPainter& p, QPointF c) {
    QPainterPath board;
    board.addEllipse(c, 22, 16);
    QPainterPath hole;
    hole.addEllipse(c + QPointF(10, 6), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    // Subtracting the thumb hole from the board leaves a real hole in one filled path, through
    // which the felt shows.
    p.drawPath(board.subtracted(hole));
    const QColor dabs[4] = {QColor(210, 40, 50), QColor(40, 110, 210), QColor(40, 160, 80), QColor(250, 250, 250)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dabs[i]);
        // Dabs step 7 to the right, with odd ones 3 lower, so they zigzag.
        p.drawEllipse(c + QPointF(-13 + i * 7, -6 + (i % 2) * 3), 3.5, 3.5);
    }
}

void AceCard(QPainter& p, QPointF c) {
    p.setPen(QPen(QColor(80, 70, 60), 0.8));
    p.setBrush(QColor(252, 250, 244));
    p.drawRoundedRect(QRectF(c.x() - 14, c.y() - 20, 28, 40), 3, 3);
    p.setFont(PixelFont(QStringLiteral("Liberation Serif"), 13, QFont::Bold));
    p.setPen(QColor(25, 25, 30));
    p.drawText(QRectF(c.x() - 13, c.y() - 20, 12, 14), Qt::AlignCenter, QStringLiteral("A"));
    // Suit 3 in near-black, nudged right and down so the corner letter stays clear.
    DrawSuit(p, 3, c + QPointF(1, 3), 17, QColor(25, 25, 30));
}

void Boxes(QPainter& p, QPointF c) {
    p.setPen(GoldPen(2.5));
    p.setBrush(Qt::NoBrush);
    // A 2 x 2 grid: i % 2 picks the column and i / 2 the row. Squares are 19 wide on a 21 pitch,
    // leaving a 2-unit gap. The number goes in the top-left square.
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(c.x() - 20 + (i % 2) * 21, c.y() - 20 + (i / 2) * 21, 19, 19));
    p.setFont(PixelFont(QStringLiteral("Liberation Sans"), 12, QFont::Bold));
    p.setPen(kGold);
    p.drawText(QRectF(c.x() - 20, c.y() - 20, 19, 19), Qt::AlignCenter, QStringLiteral("20"));
}

void Bubble(QPainter& p, QPointF c) {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(c.x() - 22, c.y() - 22, 44, 34), 12, 12);
    QPainterPath tail;
    tail.moveTo(c + QPointF(-10, 10));
    tail.lineTo(c + QPointF(-16, 22));
    tail.lineTo(c + QPointF(0, 11));
    tail.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    // Uniting bubble and tail gives one outline with no seam where they meet. The question mark is
    // then drawn in felt green, so it reads as cut out.
    p.drawPath(bubble.united(tail));
    p.setFont(PixelFont(QStringLiteral("DejaVu Sans"), 26, QFont::Bold));
    p.setPen(QColor(30, 100, 60));
    p.drawText(QRectF(c.x() - 22, c.y() - 22, 44, 34), Qt::AlignCenter, QStringLiteral("?"));
}

void Keycap(QPainter& p, QPointF c) {
    // Two keys of a keyboard, the front one lettered.
    p.setPen(GoldPen(2.5));
    p.setBrush(QColor(20, 80, 50));
    // The back key is drawn first, so the front key overlaps it; the two share the square
    // c.x()-4..c.x()+4 by c.y()-8..c.y()+4.
    p.drawRoundedRect(QRectF(c.x() - 4, c.y() - 22, 26, 26), 5, 5);
    p.drawRoundedRect(QRectF(c.x() - 22, c.y() - 8, 26, 26), 5, 5);
    p.setFont(PixelFont(QStringLiteral("Liberation Sans"), 15, QFont::Bold));
    p.setPen(kGold);
    p.drawText(QRectF(c.x() - 22, c.y() - 8, 26, 26), Qt::AlignCenter, QStringLiteral("K"));
    p.drawText(QRectF(c.x() - 4, c.y() - 22, 26, 26), Qt::AlignCenter, QStringLiteral("S"));
}

// The maker's name in brass, the part of the start menu's title the light sweeps over.
QImage BrandMark() {
    // Same 372 x 61 size as Shimmer's canvas, since each shimmer frame copies this picture at (0,
    // 0).
    QImage img = Canvas(372, 61);
    QPainter p(&img);
    Smooth(p);
    QPainterPath text;
    // addText puts the baseline at y = 0, so the glyphs lie mostly above the origin. The centring
    // on the bounding box below is what brings them onto the canvas.
    text.addText(0, 0, PixelFont(QStringLiteral("Liberation Serif"), 50, QFont::Bold), QStringLiteral("CRESTMARK"));
    const QRectF b = text.boundingRect();
    // Moves the text box's centre to (186, 30), the middle of the canvas.
    p.translate(QPointF(186, 30) - b.center());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    // The shadow goes first, offset (2, 3), then the brass text over it.
    p.drawPath(text.translated(2, 3));
    p.setPen(QPen(QColor(90, 58, 12), 1.2));
    // The brass gradient runs down the text's own box, in the same translated coordinates as the
    // path.
    p.setBrush(Brass(b.topLeft(), b.bottomLeft()));
    p.drawPath(text);
    return img;
}

// The start menu's title area: a sunken felt panel with a gold inlay line.
QImage TitleLevel() {
    const int w = 612, h = 192;
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    // The panel is inset 1 so the 2-wide border pen is not cut off at the image edge. The gold
    // inlay sits a further 6 inside it.
    const QRectF panel(1, 1, w - 2, h - 2);
    QLinearGradient g(panel.topLeft(), panel.bottomLeft());
    g.setColorAt(0, QColor(10, 48, 28));
    g.setColorAt(0.5, QColor(22, 82, 50));
    g.setColorAt(1, QColor(12, 52, 31));
    p.setPen(QPen(QColor(4, 26, 14), 2));
    p.setBrush(g);
    p.drawRoundedRect(panel, 10, 10);
    p.setPen(QPen(QColor(214, 178, 92, 200), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel.adjusted(6, 6, -6, -6), 7, 7);
    // Faint suits along the bottom of the panel, under the game's name.
    for (int i = 0; i < 8; ++i)
        DrawSuit(p, i % 4, QPointF(34 + i * 48, 172), 12, QColor(250, 224, 140, 60));
    return img;
}

// The banner across the lower area.
QImage Banner(const QString& caption) {
    const int w = 560, h = 44;
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    BrassSlab(p, QRectF(0, 0, w, h), 0, 3);
    // The red inlay leaves a 6-unit brass border all round, so it measures 548 x 32.
    const QRectF inlay(6, 6, w - 12, h - 12);
    QLinearGradient g(inlay.topLeft(), inlay.bottomLeft());
    g.setColorAt(0, QColor(120, 26, 34));
    g.setColorAt(1, QColor(70, 12, 20));
    p.setPen(QPen(QColor(90, 60, 14), 1));
    p.setBrush(g);
    p.drawRect(inlay);
    for (int s = 0; s < 4; ++s) {
        // Each end gets all four suits 14 apart. The left group centres at 26..68 and the right at
        // 492..534, so both sit 26 from their edge.
        DrawSuit(p, s, QPointF(26 + s * 14, h / 2.0), 10, kGold);
        DrawSuit(p, s, QPointF(w - 68 + s * 14, h / 2.0), 10, kGold);
    }
    p.setFont(PixelFont(QStringLiteral("Liberation Serif"), 19, QFont::Bold));
    p.setPen(QColor(0, 0, 0, 140));
    // Same shadow-then-gold order as the tiles, with the shadow 1.5 lower.
    p.drawText(inlay.translated(1, 1.5), Qt::AlignCenter, caption);
    p.setPen(kGold);
    p.drawText(inlay, Qt::AlignCenter, caption);
    return img;
}

// A band of light moving left to right over the title, frame `i` of `n`.
QImage Shimmer(const QImage& title, int i, int n) {
    QImage img = Canvas(372, 61);
    QPainter p(&img);
    Smooth(p);
    p.drawImage(QPointF(0, 0), title);
    // SourceAtop paints only where the title already has paint, and it keeps the title's alpha. So
    // the light lands on the letters and their shadow and leaves the empty canvas untouched.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    // The band centre moves evenly from -60 at frame 0 to 432 at frame n-1. With n = 12, frame 1
    // sits at -60 + 492/11, about -15.3. At both ends the 40-unit half-width keeps the band off
    // the 372-wide image, so the first and last frames show the title unlit. n must be at least 2,
    // or the divisor is zero.
    const double x = -60 + (372 + 120) * i / double(n - 1);
    // The gradient runs 80 across and 20 down, so the band leans instead of standing upright.
    QLinearGradient band(QPointF(x - 40, 0), QPointF(x + 40, 20));
    band.setColorAt(0, QColor(255, 255, 255, 0));
    band.setColorAt(0.5, QColor(255, 255, 240, 190));
    band.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), band);
    return img;
}

}  // namespace

void DrawMenus(Pictures& out) {
    out.push_back({"Images\\butGameMenuNewGame.gif", Tile(QStringLiteral("New Game"), MiniFan)});
    out.push_back({"Images\\butGameMenuPractice.gif", Tile(QStringLiteral("Practice"), Target)});
    out.push_back({"Images\\butGameMenuSettings.gif", Tile(QStringLiteral("Settings"), Gear)});
    out.push_back({"Images\\butGameMenuHistory.gif", Tile(QStringLiteral("History"), Book)});
    out.push_back({"Images\\butGameMenuHelp.gif", Tile(QStringLiteral("Help"), Question)});
    out.push_back({"Images\\butGameMenuExit.gif", Tile(QStringLiteral("Exit"), Door)});
    // presets and emblems are parallel arrays. Name i becomes both the file name and the caption,
    // and emblems[i] must be its picture. Classic, Simple and Oklahoma all use Suits and differ
    // only in the large suit (3, 2, 1).
    const char* const presets[5] = {"Classic", "Aces", "Simple", "Oklahoma", "Boxes"};
    const std::function<void(QPainter&, QPointF)> emblems[5] = {
        [](QPainter& p, QPointF c) { Suits(p, c, 3); }, AceCard, [](QPainter& p, QPointF c) { Suits(p, c, 2); },
        [](QPainter& p, QPointF c) { Suits(p, c, 1); }, Boxes};
    for (int i = 0; i < 5; ++i)
        out.push_back({QStringLiteral("Images\\VX_Opt%1.gif").arg(presets[i]), Tile(QString::fromLatin1(presets[i]), emblems[i])});
    out.push_back({"Images\\VX_OptCustom.gif", Tile(QStringLiteral("Custom"), Gear)});
    out.push_back({"Images\\VX_OptArt.gif", Tile(QStringLiteral("Art"), Palette)});
    out.push_back({"Images\\butCoachQuestie.gif", Tile(QStringLiteral("Questie"), Bubble)});
    out.push_back({"Images\\butCoachCoach.gif", Tile(QStringLiteral("Professor"), Book)});
    out.push_back({"Images\\frmTitleLevel.gif", TitleLevel()});
    out.push_back({"Images\\butTitleBanner.gif", Banner(QStringLiteral("New to Gin?  Read how to play"))});
    out.push_back({"Images\\butTitleRules.gif", Tile(QStringLiteral("Rules"), Book)});
    out.push_back({"Images\\butTitleScoring.gif", Tile(QStringLiteral("Scoring"), Boxes)});
    out.push_back({"Images\\butTitleKeys.gif", Tile(QStringLiteral("Keys"), Keycap)});
    // The brand mark is drawn once, and every frame composites its band over a copy of it.
    const QImage title = BrandMark();
    const int frames = 12;
    // Files are numbered 01 to 12 with a leading zero, while Shimmer takes the zero-based i - 1.
    for (int i = 1; i <= frames; ++i)
        out.push_back({QStringLiteral("Images\\frmShimmerTitle_%1.gif").arg(i, 2, 10, QLatin1Char('0')),
                       Shimmer(title, i - 1, frames)});
}

}  // namespace art

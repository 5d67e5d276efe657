// Card faces: one sheet of 14 columns by 4 rows per style. Rows follow the game's
// suit order (diamonds, clubs, hearts, spades), columns the ranks two to ace, and
// the fourteenth column holds the jokers.
#include "art.h"

#include <cmath>

namespace art {
namespace {

// A card in unscaled units; Sheet scales every drawing from this box to the cell size.
constexpr double kW = 71, kH = 96;  // a card at scale 1
// Column col holds kRanks[col], so columns 0 to 8 are two to ten and col + 2 is their pip count.
const char* const kRanks[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

// suit[] follows the suit order 0 to 3, and robe[] follows court 0 to 2. modern switches off
// outlines and changes the trims drawn on courts and aces.
struct Style {
    QString name;
    QColor paper, edge;
    QColor suit[4];
    QString indexFamily;
    double indexSize;
    bool modern;
    QColor robe[3];  // jack, queen, king
    QColor trim;
};

// Two colours: suits 0 and 2 share the red ink, and suits 1 and 3 share the dark ink.
Style Classic() {
    return {QStringLiteral("Classic"), QColor(253, 251, 243), QColor(120, 112, 100),
            {QColor(196, 22, 38), QColor(22, 22, 30), QColor(196, 22, 38), QColor(22, 22, 30)},
            QStringLiteral("Liberation Serif"), 15.5, false,
            {QColor(36, 84, 170), QColor(190, 30, 50), QColor(44, 120, 70)}, QColor(232, 182, 48)};
}

Style Modern() {
    // Four colours, so suits tell apart at a glance even in a tight fan.
    return {QStringLiteral("Modern"), QColor(255, 255, 255), QColor(150, 156, 166),
            {QColor(24, 104, 200), QColor(22, 138, 72), QColor(222, 40, 52), QColor(30, 30, 40)},
            QStringLiteral("Liberation Sans"), 15, true,
            {QColor(255, 160, 40), QColor(150, 70, 190), QColor(40, 170, 180)}, QColor(255, 214, 64)};
}

// Text as a filled outline, squeezed to fit a width and centred on a point.
void FittedText(QPainter& p, const QString& text, const QFont& font, QPointF centre, double maxW, QColor colour) {
    // The text becomes a path at the origin and its bounds are measured. Only the width is
    // squeezed: a 16-wide rank with maxW 12.5 gets sx = 0.78. The transforms move the path's box
    // centre to centre, then scale.
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    const double sx = b.width() > maxW ? maxW / b.width() : 1.0;
    p.save();
    p.translate(centre);
    p.scale(sx, 1.0);
    p.translate(-b.center());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

// Both corners use the same coordinates. The second is turned 180 degrees about the card's far
// corner, so it lands upside down at the bottom right.
void CornerIndex(QPainter& p, const Style& st, const QString& rank, int suit, QColor ink) {
    const QFont f = PixelFont(st.indexFamily, st.indexSize, QFont::Bold);
    for (int corner = 0; corner < 2; ++corner) {
        p.save();
        if (corner == 1) {
            p.translate(kW, kH);
            p.rotate(180);
        }
        // The rank is centred at (8.5, 11) and held to 12.5 wide, and the suit sits below it at
        // 24.5.
        FittedText(p, rank, f, QPointF(8.5, 11), 12.5, ink);
        DrawSuit(p, suit, QPointF(8.5, 24.5), 9.5, ink);
        p.restore();
    }
}

// Pip places for two to ten: column (0 left, 1 middle, 2 right) and height (0 top .. 1 bottom).
struct Pip { int col; double row; };
// Rows run from 0 at the top to 1 at the bottom. The default case lays out ten pips and also
// catches any other count.
std::vector<Pip> PipLayout(int count) {
    switch (count) {
        case 2: return {{1, 0}, {1, 1}};
        case 3: return {{1, 0}, {1, 0.5}, {1, 1}};
        case 4: return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
        case 5: return {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}};
        case 6: return {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
        case 7: return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
        case 8: return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}};
        case 9: return {{0, 0}, {2, 0}, {0, 1 / 3.0}, {2, 1 / 3.0}, {1, 0.5}, {0, 2 / 3.0}, {2, 2 / 3.0}, {0, 1}, {2, 1}};
        default:
            return {{0, 0}, {2, 0}, {1, 1 / 6.0}, {0, 1 / 3.0}, {2, 1 / 3.0},
                    {0, 2 / 3.0}, {2, 2 / 3.0}, {1, 5 / 6.0}, {0, 1}, {2, 1}};
    }
}

void Pips(QPainter& p, int count, int suit, QColor ink) {
    const double xs[3] = {23.5, 35.5, 47.5};
    // Pips span y 16 to 80 over three columns. For seven, the pip at row 0.25 lands at y = 16 + 64
    // x 0.25 = 32. Only pips below the middle (row > 0.5) are drawn upside down.
    const double top = 16, bottom = 80, size = 12.5;
    for (const Pip& pip : PipLayout(count))
        DrawSuit(p, suit, QPointF(xs[pip.col], top + (bottom - top) * pip.row), size, ink, pip.row > 0.5);
}

// One half of a court figure, drawn upright in a 41 x 37 box whose bottom edge is the card's middle.
void CourtHalf(QPainter& p, const Style& st, int court, int suit) {
    // Court 0 is the jack, 1 the queen and 2 the king, as in Style::robe; the queen alone gets the
    // lighter hair colour.
    const QColor robe = st.robe[court];
    const QColor ink = st.suit[suit];
    const QColor skin(250, 214, 178), hair = court == 1 ? QColor(196, 120, 40) : QColor(92, 56, 30);
    // Modern figures have no outlines; classic ones get a thin dark line, which is restored after
    // each special pen.
    const QPen line = st.modern ? QPen(Qt::NoPen) : QPen(QColor(40, 30, 30), 0.7);
    p.setPen(line);
    // Robe with a collar in the trim colour.
    QPainterPath body;
    body.moveTo(4, 37);
    body.cubicTo(5, 28, 10, 24, 20.5, 23);
    body.cubicTo(31, 24, 36, 28, 37, 37);
    body.closeSubpath();
    p.setBrush(robe);
    p.drawPath(body);
    p.setBrush(st.trim);
    QPainterPath collar;
    collar.moveTo(13, 24.5);
    collar.lineTo(20.5, 33);
    collar.lineTo(28, 24.5);
    collar.quadTo(20.5, 27, 13, 24.5);
    p.drawPath(collar);
    // Two-tone robe (and shoulders squared by a cape line) so the halves never read as one disc.
    QPainterPath side;
    side.moveTo(20.5, 23);
    side.cubicTo(31, 24, 36, 28, 37, 37);
    side.lineTo(20.5, 37);
    side.closeSubpath();
    // The right half of the robe is painted 18% darker over the first fill.
    p.setBrush(robe.darker(118));
    p.drawPath(side);
    // Modern robes get a hem band in the suit's colour; classic robes get a trim line and three
    // white buttons.
    if (st.modern) {
        p.setBrush(st.suit[suit]);
        p.drawRect(QRectF(4, 33.5, 33, 3.5));
    } else {
        p.setPen(QPen(st.trim, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(7, 33.5), QPointF(34, 33.5));
        p.setPen(line);
        p.setBrush(QColor(255, 255, 255, 170));
        for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(11 + i * 9.5, 29.5), 1.1, 1.1);
    }
    // Hair behind the head: long for the queen, short for the others.
    p.setBrush(hair);
    // The queen's long hair is painted before the head, so the face covers its middle.
    if (court == 1)
        p.drawRoundedRect(QRectF(12, 8, 17, 19), 7, 7);
    // Head.
    p.setBrush(skin);
    p.drawEllipse(QPointF(20.5, 15.5), 6.3, 7.3);
    p.setBrush(hair);
    if (court == 0) {  // jack: a fringe
        QPainterPath fringe;
        fringe.moveTo(14.2, 14);
        fringe.quadTo(15, 7, 20.5, 8);
        fringe.quadTo(26, 7, 26.8, 14);
        fringe.quadTo(22, 11, 14.2, 14);
        p.drawPath(fringe);
    }
    if (court == 2) {  // king: a pointed beard
        QPainterPath beard;
        beard.moveTo(14.5, 17);
        beard.quadTo(16, 27, 20.5, 27.5);
        beard.quadTo(25, 27, 26.5, 17);
        beard.quadTo(20.5, 21.5, 14.5, 17);
        p.setBrush(QColor(120, 84, 52));
        p.drawPath(beard);
    }
    // Eyes and a small smile.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QPointF(18.2, 15), 0.9, 1.0);
    p.drawEllipse(QPointF(22.8, 15), 0.9, 1.0);
    p.setPen(QPen(QColor(170, 60, 60), 0.8));
    p.setBrush(Qt::NoBrush);
    // The king gets no smile, since his beard covers that area.
    if (court != 2) p.drawArc(QRectF(18.5, 16.6, 4, 2.6), 200 * 16, 140 * 16);
    // Headgear.
    p.setPen(line);
    p.setBrush(st.trim);
    if (court == 2) {
        FillPolygon(p, {{14, 10}, {13.5, 3}, {17, 6.5}, {20.5, 1.5}, {24, 6.5}, {27.5, 3}, {27, 10}});
        p.setBrush(ink);
        p.drawEllipse(QPointF(20.5, 7.8), 1.2, 1.2);
    } else if (court == 1) {
        QPainterPath tiara;
        tiara.moveTo(14.5, 9.5);
        tiara.quadTo(20.5, 1.5, 26.5, 9.5);
        tiara.quadTo(20.5, 7, 14.5, 9.5);
        p.drawPath(tiara);
        p.setBrush(ink);
        p.drawEllipse(QPointF(20.5, 5.6), 1.3, 1.3);
    } else {
        QPainterPath cap;
        cap.moveTo(13, 10);
        cap.quadTo(18, 2, 28, 6);
        cap.quadTo(27, 9, 13, 10);
        p.setBrush(robe.darker(130));
        p.drawPath(cap);
        p.setPen(QPen(st.trim, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath feather;
        feather.moveTo(26, 6.5);
        feather.quadTo(33, 3, 35, -1);
        p.drawPath(feather);
    }
    // What each holds: the jack a short sword, the queen a flower, the king a sceptre.
    p.setPen(line);
    if (court == 0) {
        p.setPen(QPen(QColor(150, 156, 170), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(33, 36), QPointF(35.5, 20));
        p.setPen(QPen(st.trim.darker(120), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(30.5, 31), QPointF(36.5, 32));
    } else if (court == 1) {
        p.setPen(QPen(QColor(40, 130, 60), 1.0));
        p.drawLine(QPointF(32, 36), QPointF(33, 24));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(33 + 2.2 * std::cos(i * 1.2566), 22 + 2.2 * std::sin(i * 1.2566)), 1.5, 1.5);
        p.setBrush(st.trim);
        p.drawEllipse(QPointF(33, 22), 1.1, 1.1);
    } else {
        p.setPen(QPen(st.trim.darker(115), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(33, 36), QPointF(33, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(33, 21), 2.0, 2.0);
    }
    // The suit, held up beside the figure.
    DrawSuit(p, suit, QPointF(6, 6), 7.5, ink);
}

void CourtCard(QPainter& p, const Style& st, int court, int suit) {
    // The 42 x 75 frame sits inside the 71 x 96 card. The clip is 0.4 pixels inside the frame, so
    // the halves cannot paint over its border.
    const QRectF frame(14.5, 10.5, 42, 75);
    p.save();
    // Modern courts are tinted with the suit's colour at alpha 38; classic ones use cream.
    QColor tint = st.modern ? st.suit[suit] : QColor(250, 236, 196);
    if (st.modern) tint.setAlpha(38);
    p.setPen(QPen(st.modern ? st.suit[suit] : QColor(150, 120, 60), 0.8));
    p.setBrush(tint);
    p.drawRect(frame);
    p.setClipRect(frame.adjusted(0.4, 0.4, -0.4, -0.4));
    for (int half = 0; half < 2; ++half) {
        p.save();
        if (half == 1) {
            p.translate(kW, kH);
            p.rotate(180);
        }
        // The 41 x 37 box placed at (15, 11) ends at y 48, which is kH / 2. The turned second half
        // fills 48 to 85, the mirror image.
        p.translate(15, 11);
        CourtHalf(p, st, court, suit);
        p.restore();
    }
    // Clipping is turned off before the dividing line is drawn across the frame at half height.
    p.setClipping(false);
    p.setPen(QPen(st.modern ? st.suit[suit] : QColor(150, 120, 60), 0.8));
    p.drawLine(QPointF(frame.left(), kH / 2), QPointF(frame.right(), kH / 2));
    p.restore();
}

void AceCard(QPainter& p, const Style& st, int suit) {
    const QColor ink = st.suit[suit];
    // Only the classic ace of spades takes this path. It gets a ring of radius 24 and a 34-size
    // spade, then returns before the halo and the usual size.
    if (!st.modern && suit == 3) {
        // The classic ace of spades wears a ring.
        p.setPen(QPen(QColor(170, 130, 50), 1.2));
        p.setBrush(QColor(250, 236, 196));
        p.drawEllipse(QPointF(kW / 2, kH / 2), 24, 24);
        DrawSuit(p, suit, QPointF(kW / 2, kH / 2), 34, ink);
        return;
    }
    if (st.modern) {
        QColor halo = ink;
        halo.setAlpha(30);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(QPointF(kW / 2, kH / 2), 25, 25);
    }
    DrawSuit(p, suit, QPointF(kW / 2, kH / 2), suit == 0 ? 44 : 38, ink);  // the diamond is narrow
}

void JokerCard(QPainter& p, const Style& st, bool red) {
    // The red joker uses the hearts ink with the king's robe colour; the black joker uses the
    // spades ink with the jack's robe colour.
    const QColor ink = red ? st.suit[2] : st.suit[3];
    const QColor other = red ? st.robe[2] : st.robe[0];
    const QFont f = PixelFont(QStringLiteral("Liberation Sans"), 8.5, QFont::Bold);
    const QString word = QStringLiteral("JOKER");
    for (int corner = 0; corner < 2; ++corner) {
        p.save();
        if (corner == 1) {
            p.translate(kW, kH);
            p.rotate(180);
        }
        // The word is spelled downwards, one letter every 9 pixels from y 8 to 44, each letter
        // squeezed to at most 8 wide.
        for (int i = 0; i < word.size(); ++i) FittedText(p, word.mid(i, 1), f, QPointF(7.5, 8 + i * 9), 8, ink);
        p.restore();
    }
    // A jester's cap with three bells over a grin.
    p.save();
    p.translate(kW / 2, kH / 2 + 4);
    p.setPen(QPen(QColor(40, 30, 30), 0.8));
    p.setBrush(QColor(250, 214, 178));
    p.drawEllipse(QPointF(0, 6), 10, 11);
    // Three flaps reach left, up and right; the middle one takes the other colour, and a trim bell
    // sits at each tip.
    const QColor caps[3] = {ink, other, ink};
    const QPointF tips[3] = {{-19, -14}, {0, -27}, {19, -14}};
    for (int i = 0; i < 3; ++i) {
        QPainterPath flap;
        flap.moveTo(-10, -2);
        flap.quadTo(tips[i].x() * 0.5, -10, tips[i].x(), tips[i].y());
        flap.quadTo(tips[i].x() * 0.3 + 2, -6, 10, -2);
        flap.closeSubpath();
        p.setBrush(caps[i]);
        p.drawPath(flap);
    }
    p.setBrush(st.trim);
    for (const QPointF& t : tips) p.drawEllipse(t, 2.6, 2.6);
    p.setBrush(QColor(40, 30, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(-3.5, 4), 1.2, 1.4);
    p.drawEllipse(QPointF(3.5, 4), 1.2, 1.4);
    p.setPen(QPen(QColor(180, 40, 50), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-5, 4, 10, 8), 200 * 16, 140 * 16);
    p.restore();
}

QImage Sheet(const Style& st, double scale) {
    // Cells are whole pixels: at scale 1.5 a cell is 106 x 144 (71 x 1.5 = 106.5, cut to 106).
    // Scaling by cw / kW rather than by scale makes each card fill its cell exactly. The sheet is
    // 14 x 4 cells, 994 x 384 at scale 1.
    const int cw = static_cast<int>(kW * scale), ch = static_cast<int>(kH * scale);
    QImage img = Canvas(cw * 14, ch * 4);
    QPainter p(&img);
    Smooth(p);
    for (int suit = 0; suit < 4; ++suit) {
        for (int col = 0; col < 14; ++col) {
            p.save();
            p.translate(col * cw, suit * ch);
            p.scale(cw / kW, ch / kH);
            p.setPen(QPen(st.edge, 1.0));
            p.setBrush(st.paper);
            // The half-pixel inset keeps the outline's 1-pixel pen inside the cell.
            p.drawRoundedRect(QRectF(0.5, 0.5, kW - 1, kH - 1), 5, 5);
            const QColor ink = st.suit[suit];
            if (col == 13) {
                // Even rows (suits 0 and 2) get the red joker, odd rows the black one.
                JokerCard(p, st, suit % 2 == 0);
            } else {
                CornerIndex(p, st, QString::fromLatin1(kRanks[col]), suit, ink);
                // Columns 0 to 8 are pips for two to ten, 9 to 11 are courts (col - 9 gives court
                // 0 to 2), and 12 is the ace.
                if (col <= 8)
                    Pips(p, col + 2, suit, ink);
                else if (col <= 11)
                    CourtCard(p, st, col - 9, suit);
                else
                    AceCard(p, st, suit);
            }
            p.restore();
        }
    }
    return img;
}

// Two colours as at the card rooms of old: red hearts and diamonds, black clubs
// and spades, on warm ivory with large serif indices.
Style Parlour() {
    return {QStringLiteral("Parlour"), QColor(250, 245, 228), QColor(110, 96, 78),
            {QColor(184, 18, 32), QColor(16, 16, 20), QColor(184, 18, 32), QColor(16, 16, 20)},
            QStringLiteral("Liberation Serif"), 16.5, false,
            {QColor(26, 60, 120), QColor(120, 24, 40), QColor(30, 90, 60)}, QColor(214, 170, 60)};
}

// The skins' own faces keep the two colours and wear the skin's palette.
Style HarbourNight() {
    return {QStringLiteral("Harbour Night"), QColor(246, 248, 252), QColor(70, 84, 110),
            {QColor(200, 30, 44), QColor(14, 22, 40), QColor(200, 30, 44), QColor(14, 22, 40)},
            QStringLiteral("Liberation Sans"), 15, false,
            {QColor(24, 44, 96), QColor(40, 110, 150), QColor(60, 70, 90)}, QColor(230, 200, 120)};
}

Style AutumnParlour() {
    return {QStringLiteral("Autumn Parlour"), QColor(252, 244, 226), QColor(130, 96, 60),
            {QColor(176, 40, 20), QColor(40, 26, 16), QColor(176, 40, 20), QColor(40, 26, 16)},
            QStringLiteral("Liberation Serif"), 15.5, false,
            {QColor(150, 70, 20), QColor(110, 40, 30), QColor(90, 90, 30)}, QColor(220, 150, 50)};
}

}  // namespace

// Each catalogue deck sheet is named below its add-on or skin folder and drawn at both scales.
void DrawCatalogueCards(Pictures& out) {
    const Style parlour = Parlour(), harbour = HarbourNight(), autumn = AutumnParlour();
    AddBoth(out, "plugins\\Decks - Parlour Two-Colour\\Cards\\Parlour.gif", [&](double s) { return Sheet(parlour, s); });
    AddBoth(out, "skins\\Skin - Harbour Night\\Cards\\HarbourCards.gif", [&](double s) { return Sheet(harbour, s); });
    AddBoth(out, "skins\\Skin - Autumn Parlour\\Cards\\AutumnCards.gif", [&](double s) { return Sheet(autumn, s); });
}

// Classic and Modern each give Cards\<name>.gif and its 150% variant.
void DrawCards(Pictures& out) {
    for (const Style& st : {Classic(), Modern()})
        AddBoth(out, "Cards\\" + st.name + ".gif", [&](double s) { return Sheet(st, s); });
}

}  // namespace art

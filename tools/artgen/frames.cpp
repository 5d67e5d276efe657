// Brass: the player frame, the button family, the dialog frame pieces, the start
// menu's buttons, the tabs of the profile and add-on windows, the score pad and knocker.
#include "art.h"

#include <QRandomGenerator>

#include <cmath>

namespace art {
namespace {

// The player frame: a brass rim around a dark well that the face sits in.
QImage PlayerFrame(double s) {
    // Every size follows s: at s = 1 the frame is 96x120 with an 8-pixel rim, and at s = 1.5 it is
    // 144x180 with a 12-pixel rim.
    const int w = std::lround(96 * s), h = std::lround(120 * s);
    const double rim = 8 * s;
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    BrassSlab(p, QRectF(0, 0, w, h), rim * 0.8, 2.5 * s);
    // The well is inset by the full rim on each side, so at s = 1 it is 80x104, starting at (8,
    // 8).
    const QRectF well(rim, rim, w - 2 * rim, h - 2 * rim);
    QLinearGradient dark(well.topLeft(), well.bottomLeft());
    dark.setColorAt(0, QColor(34, 26, 14));
    dark.setColorAt(1, QColor(64, 48, 26));
    p.setPen(QPen(QColor(110, 76, 22), 1.2 * s));
    p.setBrush(dark);
    p.drawRoundedRect(well, 2 * s, 2 * s);
    // Four rivets.
    p.setPen(Qt::NoPen);
    // Each rivet sits half a rim in from its corner, in the middle of the brass band; at s = 1 the
    // centres are (4, 4), (92, 4), (4, 116) and (92, 116).
    for (QPointF c : {QPointF(rim / 2, rim / 2), QPointF(w - rim / 2, rim / 2), QPointF(rim / 2, h - rim / 2),
                      QPointF(w - rim / 2, h - rim / 2)}) {
        // The gradient's centre is shifted up and left by s, so each rivet is lit from the top
        // left.
        QRadialGradient g(c - QPointF(s, s), 3 * s);
        g.setColorAt(0, QColor(255, 248, 210));
        g.setColorAt(1, QColor(140, 96, 30));
        p.setBrush(g);
        p.drawEllipse(c, 2.2 * s, 2.2 * s);
    }
    return img;
}

// The corner radius is 30% of the shorter side and the bevel is h / 12, but never below 1.5. For
// 160x32 that gives a radius of 9.6 and a bevel of about 2.67; for 22x18, a radius of 5.4 and a
// bevel of 1.5.
QImage BrassButton(int w, int h, const QString& caption = QString()) {
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    // The caption font is 42% of the height and is drawn only for a non-empty caption; every call
    // in this file passes none.
    BrassSlab(p, QRectF(0, 0, w, h), std::min(h, w) * 0.3, std::max(1.5, h / 12.0));
    if (!caption.isEmpty())
        EngravedText(p, QRectF(0, 0, w, h), caption, PixelFont(QStringLiteral("Liberation Serif"), h * 0.42, QFont::Bold));
    return img;
}

QImage InviteButton() {
    // The drawing is placed by fixed coordinates on a 64x22 button. The envelope spans x 14 to 34,
    // and its flap lines meet one pixel below its centre, at (24, 12.5). The plus is centred at
    // (46, 11.5) with arms of 4.
    QImage img = BrassButton(64, 22);
    QPainter p(&img);
    Smooth(p);
    // An envelope and a plus sign.
    p.setPen(QPen(QColor(70, 46, 10), 1.2));
    p.setBrush(QColor(255, 250, 232));
    const QRectF env(14, 6, 20, 11);
    p.drawRect(env);
    p.drawLine(env.topLeft(), env.center() + QPointF(0, 1));
    p.drawLine(env.topRight(), env.center() + QPointF(0, 1));
    p.setPen(QPen(QColor(70, 46, 10), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(42, 11.5), QPointF(50, 11.5));
    p.drawLine(QPointF(46, 7.5), QPointF(46, 15.5));
    return img;
}

// Dialog frame pieces: four corners and four edges that tile.
QImage DialogPiece(int w, int h, bool left, bool right, bool top, bool bottom) {
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    // Draw a large slab and show the part of it this piece covers.
    const double big = 200;
    QRectF slab(0, 0, big, big);
    // The offset picks which part of the 200x200 slab shows. Left or top gives 0, showing that
    // corner. Right or bottom gives -(200 - size), so for a width of 24 it is -176 and the slab's
    // far edge lands on the piece's edge. Neither gives -60, a middle stretch with only straight
    // rim, so edge pieces repeat seamlessly. If both left and right are set, left wins.
    double ox = left ? 0 : (right ? -(big - w) : -60), oy = top ? 0 : (bottom ? -(big - h) : -60);
    p.translate(ox, oy);
    BrassSlab(p, slab, 10, 3);
    // The cream well starts 12 units in, halfway across a 24-pixel corner or edge piece.
    const QRectF well = slab.adjusted(12, 12, -12, -12);
    p.setPen(QPen(QColor(100, 68, 18), 1.2));
    p.setBrush(QColor(246, 238, 214));
    p.drawRect(well);
    return img;
}

QImage TitleButton(const QString& caption) {
    QImage img = Canvas(180, 44);
    QPainter p(&img);
    Smooth(p);
    BrassSlab(p, QRectF(0, 0, 180, 44), 8, 3);
    // A green enamel inlay with the caption in gold.
    const QRectF inlay(8, 7, 164, 30);
    QLinearGradient g(inlay.topLeft(), inlay.bottomLeft());
    g.setColorAt(0, QColor(34, 118, 74));
    g.setColorAt(1, QColor(14, 66, 40));
    p.setPen(QPen(QColor(90, 60, 14), 1));
    p.setBrush(g);
    p.drawRoundedRect(inlay, 5, 5);
    const QFont f = PixelFont(QStringLiteral("Liberation Serif"), 19, QFont::Bold);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0, 120));
    // The caption is drawn twice: first in translucent black, offset by (1, 1.5) as a shadow, then
    // in gold on top.
    p.drawText(inlay.translated(1, 1.5), Qt::AlignCenter, caption);
    p.setPen(QColor(252, 226, 140));
    p.drawText(inlay, Qt::AlignCenter, caption);
    return img;
}

// The game's name under the maker's: as wide as the start menu leaves it left of its buttons.
QImage GameTitle() {
    QImage img = Canvas(402, 64);
    QPainter p(&img);
    Smooth(p);
    QPainterPath text;
    QFont f = PixelFont(QStringLiteral("Liberation Serif"), 46, QFont::Bold);
    f.setItalic(true);
    // addText puts the baseline at y = 0, so the glyphs lie mostly above the origin; the
    // translation below uses the bounding box's centre to undo that.
    text.addText(0, 0, f, QStringLiteral("Gin Rummy"));
    const QRectF b = text.boundingRect();
    // The two suits are drawn before the translation, in image coordinates, 143 pixels either side
    // of the centre x of 201.
    DrawSuit(p, 3, QPointF(58, 32), 26, QColor(240, 232, 214));
    DrawSuit(p, 2, QPointF(344, 32), 26, QColor(214, 44, 52));
    // This moves the text's bounding-box centre onto (201, 32), the middle of the 402x64 image.
    p.translate(QPointF(201, 32) - b.center());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    // The shadow is the same path offset by (2, 3), painted first so the brass letters cover most
    // of it.
    p.drawPath(text.translated(2, 3));
    p.setPen(QPen(QColor(90, 58, 12), 1.2));
    p.setBrush(Brass(b.topLeft(), b.bottomLeft()));
    p.drawPath(text);
    return img;
}

// A strip of three tabs across the top of a window; `active` is 1..3, 0 for none.
// Tab i spans left + i * step to that plus width.
QImage TabStrip(const QStringList& names, int active, int left = 8, int step = 150, int width = 142) {
    const int w = 480, h = 36;
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    // The bottom 6 rows are a brass bar that every tab meets.
    p.fillRect(QRectF(0, h - 6, w, 6), Brass(QPointF(0, h - 6), QPointF(0, h)));
    // With active at 0 the loop never runs, so only the bar is drawn; this is the frmProfileNoTabs
    // picture. Names past the third would run off the 480-pixel width.
    for (int i = 0; i < names.size() && active > 0; ++i) {
        const bool on = i + 1 == active;
        // The active tab rises from y = 2 and the others from y = 7. With the defaults, tab 2
        // spans x 158 to 300.
        const QRectF tab(left + i * step, on ? 2 : 7, width, on ? h - 4 : h - 11);
        QPainterPath shape;
        // The shape extends 8 below the tab, so its rounded bottom corners fall outside the clip.
        // The active tab is clipped at 36 and joins the bar squarely. An inactive tab is clipped
        // at 30, so it stops at the top of the bar.
        shape.addRoundedRect(tab.adjusted(0, 0, 0, 8), 8, 8);
        // save and restore keep the clip from cutting the engraved text and the next tab.
        p.save();
        p.setClipRect(QRectF(0, 0, w, on ? h : h - 6));
        p.setPen(QPen(QColor(92, 60, 14), 1));
        if (on)
            p.setBrush(Brass(tab.topLeft(), tab.bottomRight()));
        else
            p.setBrush(QColor(150, 120, 70));
        p.drawPath(shape);
        p.restore();
        EngravedText(p, tab, names[i], PixelFont(QStringLiteral("Liberation Sans"), 14, QFont::Bold),
                     on ? QColor(60, 38, 8) : QColor(250, 236, 200));
    }
    return img;
}

QImage EmptyPlugin() {
    QImage img = Canvas(64, 64);
    QPainter p(&img);
    Smooth(p);
    p.setPen(QPen(QColor(150, 120, 70), 2, Qt::DashLine));
    p.setBrush(QColor(246, 238, 214));
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 8, 8);
    p.setPen(QPen(QColor(170, 140, 90), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 20), QPointF(32, 44));
    p.drawLine(QPointF(20, 32), QPointF(44, 32));
    return img;
}

// Parchment behind the tabbed windows.
QImage Parchment(int w, int h) {
    // Unlike the other pictures, this is opaque. The fixed seed of 5 gives the same grain on every
    // run.
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(5);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // dx and dy run from -0.5 to 0.5, so the vignette adds 0 at the centre and 40 * 0.5 =
            // 20 at the corners. The noise then adds 0 to 6.
            const double dx = (x - w / 2.0) / w, dy = (y - h / 2.0) / h;
            const int shade = static_cast<int>(40 * (dx * dx + dy * dy)) + static_cast<int>(rng.bounded(7));
            // Blue darkens 1.5 times as fast, so the corners turn warmer: a shade of 20 gives
            // (226, 216, 180).
            line[x] = qRgb(246 - shade, 236 - shade, 210 - shade * 3 / 2);
        }
    }
    return img;
}

// The score pad: lined yellow paper under a brass clip.
QImage Notepad(double s) {
    const int w = std::lround(180 * s), h = std::lround(150 * s);
    QImage img = Canvas(w, h);
    QPainter p(&img);
    Smooth(p);
    // Everything below is laid out in 180x150 units and scaled by s.
    p.scale(s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow is the paper's rectangle offset by (3, 3).
    p.drawRoundedRect(QRectF(4, 8, 175, 141), 3, 3);
    p.setPen(QPen(QColor(170, 150, 80), 1));
    p.setBrush(QColor(255, 244, 168));
    p.drawRoundedRect(QRectF(1, 5, 174, 141), 3, 3);
    p.setPen(QPen(QColor(130, 170, 220), 0.8));
    // The blue rules fall at 36, 48, and so on up to 132: nine lines.
    for (double y = 36; y < 144; y += 12) p.drawLine(QPointF(4, y), QPointF(172, y));
    p.setPen(QPen(QColor(220, 90, 90), 1));
    // The red vertical at x = 88 splits the pad into two columns, and the red line at y = 31 rules
    // off a heading row above them.
    p.drawLine(QPointF(88, 24), QPointF(88, 144));
    p.drawLine(QPointF(4, 31), QPointF(172, 31));
    // The clip is 60 wide, centred on x = 88 over the paper's top edge.
    BrassSlab(p, QRectF(58, 0, 60, 16), 5, 2);
    return img;
}

// The knocker: a brass ring on a plate; the "knock" picture glows. Black is see-through.
QImage Knocker(bool ready) {
    // The background is black, which becomes see-through. The glow therefore fades to (1, 1, 1)
    // rather than pure black.
    QImage img = Canvas(48, 48, Qt::black);
    QPainter p(&img);
    Smooth(p);
    if (ready) {
        QRadialGradient glow(QPointF(24, 24), 24);
        glow.setColorAt(0, QColor(255, 250, 170));
        glow.setColorAt(0.6, QColor(120, 230, 110));
        glow.setColorAt(1, QColor(1, 1, 1));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(24, 24), 24, 24);
    }
    // The ring is stroked twice, first with a dark 6.5-wide pen and then with a 4.5-wide brass pen
    // on top, leaving a dark edge of about one pixel on each side. The small lower slab covers
    // where the ring's bottom passes, at y = 41.
    BrassSlab(p, QRectF(15, 4, 18, 14), 4, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(96, 62, 14), 6.5));
    p.drawEllipse(QPointF(24, 28), 12, 13);
    p.setPen(QPen(Brass(QPointF(12, 15), QPointF(36, 41)), 4.5));
    p.drawEllipse(QPointF(24, 28), 12, 13);
    BrassSlab(p, QRectF(19, 37, 10, 8), 3, 1.5);
    return img;
}

}  // namespace

void DrawFramesAndButtons(Pictures& out) {
    AddBoth(out, "Images\\BrassFrame.gif", PlayerFrame);
    // Buttons are drawn at each listed size with no caption; names use backslashes and .gif, as
    // the game refers to them.
    struct Size { const char* name; int w, h; };
    const Size sizes[] = {{"butBrassTall", 80, 60},   {"butBrassLarge", 160, 32},  {"butBrassMedium", 120, 28},
                          {"butBrassSmall0", 110, 24}, {"butBrassSmall1", 96, 24}, {"butBrassSmall2", 82, 24},
                          {"butBrassSmall3", 70, 24}, {"butBrassSmall4", 58, 24},  {"butBrassSmall5", 46, 24},
                          {"butBrassTiny1", 40, 20},  {"butBrassTiny2", 32, 20},   {"butBrassMini", 22, 18}};
    for (const Size& b : sizes) out.push_back({QStringLiteral("Images\\%1.gif").arg(b.name), BrassButton(b.w, b.h)});
    out.push_back({"Images\\butBrassInviteSmall.gif", InviteButton()});
    struct Piece { const char* name; int w, h; bool l, r, t, b; };
    // Corners are 24x24; the top and bottom edges are 64 wide and the side edges 64 tall, each cut
    // from the same slab as the corners so they line up.
    const Piece pieces[] = {{"DlgTopLeft", 24, 24, true, false, true, false},
                            {"DlgTop", 64, 24, false, false, true, false},
                            {"DlgTopRight", 24, 24, false, true, true, false},
                            {"DlgLeft", 24, 64, true, false, false, false},
                            {"DlgRight", 24, 64, false, true, false, false},
                            {"DlgBottomLeft", 24, 24, true, false, false, true},
                            {"DlgBottom", 64, 24, false, false, false, true},
                            {"DlgBottomRight", 24, 24, false, true, false, true}};
    for (const Piece& d : pieces)
        out.push_back({QStringLiteral("Images\\%1.gif").arg(d.name), DialogPiece(d.w, d.h, d.l, d.r, d.t, d.b)});
    out.push_back({"Images\\butTitleContinue.gif", TitleButton(QStringLiteral("Continue"))});
    out.push_back({"Images\\butTitleTutorial.gif", TitleButton(QStringLiteral("Tutorial"))});
    out.push_back({"Images\\butTitleNew.gif", TitleButton(QStringLiteral("New Game"))});
    out.push_back({"Images\\butTitleExit.gif", TitleButton(QStringLiteral("Exit"))});
    out.push_back({"Images\\picTitleG.gif", GameTitle()});
    const QStringList profileTabs = {QStringLiteral("Player"), QStringLiteral("Statistics"), QStringLiteral("Online")};
    out.push_back({"Images\\frmProfileNoTabs.gif", TabStrip(profileTabs, 0)});
    for (int i = 1; i <= 3; ++i)
        out.push_back({QStringLiteral("Images\\frmProfileTab%1.gif").arg(i), TabStrip(profileTabs, i)});
    // The add-on manager tells its tabs apart by x: below 126, up to 255, beyond.
    const QStringList pluginTabs = {QStringLiteral("Plugins"), QStringLiteral("Skins"), QStringLiteral("Music")};
    // With left 4, step 128 and width 118, the tabs span x 4 to 122, 132 to 250 and 260 to 378,
    // matching the bounds of 126 and 255 noted above.
    for (int i = 1; i <= 3; ++i)
        out.push_back({QStringLiteral("Images\\frmPluginsTab%1.gif").arg(i), TabStrip(pluginTabs, i, 4, 128, 118)});
    out.push_back({"Images\\frmEmptyPlugin.gif", EmptyPlugin()});
    // The parchment is the one JPEG name here and is drawn at the tab strip's 480 width.
    out.push_back({"Images\\frmTabbedDialogBack.jpg", Parchment(480, 360)});
    AddBoth(out, "Images\\Notepad.gif", Notepad);
    out.push_back({"Images\\VX_Knocker.gif", Knocker(false)});
    out.push_back({"Images\\VX_Knock.gif", Knocker(true)});
}

}  // namespace art

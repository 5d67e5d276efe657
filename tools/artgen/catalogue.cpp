// The add-on catalogue's pictures and a preview of each add-on for the
// manager's preview box, drawn from the add-on's own pictures.
#include "art.h"

#include <QtMath>

namespace art {
namespace {

// Every preview is a 200 x 150 canvas, and the caption band, fan pivots and grid cells below are
// placed in these pixels.
constexpr int kPreviewW = 200, kPreviewH = 150;

// Scans the list in order and compares names without regard to case. When nothing matches it
// returns a reference to one shared empty image, so callers can draw the result without checking
// it; drawing that image paints nothing.
const QImage& Find(const Pictures& all, const QString& name) {
    static const QImage none;
    for (const Picture& pic : all)
        if (pic.name.compare(name, Qt::CaseInsensitive) == 0) return pic.image;
    return none;
}

// One card of a 14 x 4 face sheet (rank column, suit row in the sheet's order).
QImage CardOf(const QImage& sheet, int column, int suitRow) {
    // The sheet is cut into equal cells by integer division, so any pixels left over on the right
    // or at the bottom are never used. A sheet that was not found has width 0, which gives
    // zero-size cells.
    const int cw = sheet.width() / 14, ch = sheet.height() / 4;
    return sheet.copy(column * cw, suitRow * ch, cw, ch);
}

void Tiled(QPainter& p, const QImage& tile) {
    if (tile.isNull()) return;
    // A brush made from an image repeats it from the origin, so a small felt tile covers the whole
    // preview.
    p.fillRect(QRect(0, 0, kPreviewW, kPreviewH), QBrush(tile));
}

void Caption(QPainter& p, const QString& text) {
    // A 24-pixel band along the bottom, y 126 to 150, darkened with translucent black so the light
    // text reads over any picture.
    const QRectF band(0, kPreviewH - 24, kPreviewW, 24);
    p.fillRect(band, QColor(0, 0, 0, 150));
    p.setFont(PixelFont(QStringLiteral("Liberation Sans"), 13, QFont::Bold));
    p.setPen(QColor(250, 236, 190));
    p.drawText(band, Qt::AlignCenter, text);
}

void Fan(QPainter& p, const std::vector<QImage>& cards, QPointF pivot, double spread) {
    // The cards spread evenly on both sides of upright. For four cards and a spread of 14 degrees
    // the first angle is -14 * 3 / 2 = -21, which gives -21, -7, 7 and 21.
    const double first = -spread * (static_cast<double>(cards.size()) - 1) / 2;
    for (size_t i = 0; i < cards.size(); ++i) {
        p.save();
        p.translate(pivot);
        p.rotate(first + spread * static_cast<double>(i));
        // Each card is centred on the pivot sideways and ends 10 pixels above it, so turning about
        // the pivot swings its top outwards like a hand of cards. Later cards are painted over
        // earlier ones.
        p.drawImage(QPointF(-cards[i].width() / 2.0, -cards[i].height() - 10), cards[i]);
        p.restore();
    }
}

QImage Blank(QColor fill) {
    QImage img = Canvas(kPreviewW, kPreviewH, fill);
    return img;
}

QImage FacesPreview(const Pictures& all, const QString& sheet, const QString& caption) {
    QImage img = Blank(QColor(24, 96, 58));
    QPainter p(&img);
    Smooth(p);
    const QImage& faces = Find(all, sheet);
    // A heart, a club, a diamond and a spade: the suits' colours side by side.
    Fan(p, {CardOf(faces, 12, 2), CardOf(faces, 11, 1), CardOf(faces, 10, 0), CardOf(faces, 9, 3)}, QPointF(100, 140), 14);
    Caption(p, caption);
    return img;
}

QImage BacksPreview(const Pictures& all, const QStringList& backs, const QString& caption) {
    QImage img = Blank(QColor(24, 96, 58));
    QPainter p(&img);
    Smooth(p);
    // Backs are drawn at their own size, 62 pixels apart, so three backs start at x 4, 66 and 128.
    for (int i = 0; i < backs.size(); ++i) p.drawImage(QPointF(4 + i * 62, 12), Find(all, backs[i]));
    Caption(p, caption);
    return img;
}

QImage FeltPreview(const Pictures& all, const QString& felt, const QString& caption) {
    QImage img = Blank(Qt::black);
    QPainter p(&img);
    Smooth(p);
    Tiled(p, Find(all, felt));
    Caption(p, caption);
    return img;
}

QImage PlayersPreview(const Pictures& all, const QString& folder, const QStringList& names, const QString& caption) {
    QImage img = Blank(QColor(40, 52, 70));
    QPainter p(&img);
    Smooth(p);
    // At most eight faces, four to a row. Columns start at x 4, 53, 102 and 151 and rows at y 4
    // and 64, so the second row ends at y 121, above the caption band. Each face is scaled into a
    // 46 x 57 cell whatever its own size.
    for (int i = 0; i < names.size() && i < 8; ++i) {
        // Built the same way DrawCatalogueFaces names the harbour folk's plain portraits, so those
        // pictures are found.
        const QImage& face = Find(all, folder + names[i] + ".gif");
        p.drawImage(QRectF(4 + (i % 4) * 49, 4 + (i / 4) * 60, 46, 57), face);
    }
    Caption(p, caption);
    return img;
}

QImage MusicPreview(const QString& caption) {
    QImage img = Blank(QColor(250, 244, 226));
    QPainter p(&img);
    Smooth(p);
    p.setPen(QPen(QColor(60, 50, 40), 1));
    // Five stave lines, 10 pixels apart, from y 40 to 80.
    for (int line = 0; line < 5; ++line) p.drawLine(QPointF(10, 40 + line * 10), QPointF(190, 40 + line * 10));
    p.setFont(PixelFont(QStringLiteral("DejaVu Sans"), 44));
    p.drawText(QRectF(8, 24, 44, 72), Qt::AlignCenter, QString(QChar(0x266B)));
    // A bar of quavers climbing and falling.
    const double ys[] = {80, 70, 60, 55, 60, 70};
    p.setBrush(QColor(60, 50, 40));
    for (int i = 0; i < 6; ++i) {
        // Heads step 22 pixels from x 60, and each stem rises 28 pixels from a point 5 pixels
        // right of its head.
        const QPointF head(60 + i * 22, ys[i]);
        p.save();
        p.translate(head);
        p.rotate(-20);
        p.drawEllipse(QPointF(0, 0), 5.5, 4);
        p.restore();
        p.drawLine(head + QPointF(5, -1), head + QPointF(5, -28));
    }
    p.setPen(QPen(QColor(60, 50, 40), 3.5));
    for (int pair = 0; pair < 3; ++pair)
        p.drawLine(QPointF(65 + pair * 44, ys[pair * 2] - 28), QPointF(87 + pair * 44, ys[pair * 2 + 1] - 28));
    Caption(p, caption);
    return img;
}

QImage SkinPreview(const Pictures& all, const QString& skin, const QString& felt, const QString& back, const QString& cards,
                   const QString& caption) {
    QImage img = Blank(Qt::black);
    QPainter p(&img);
    Smooth(p);
    // A skin's pictures sit under skins\<skin>\, so the three relative names passed in are looked
    // up under that folder.
    const QString root = "skins\\" + skin + "\\";
    Tiled(p, Find(all, root + felt));
    // The back is drawn twice, the second slightly lower and to the right, so it looks like a
    // stacked deck.
    p.drawImage(QPointF(14, 16), Find(all, root + back));
    p.drawImage(QPointF(20, 20), Find(all, root + back));
    const QImage& sheet = Find(all, root + cards);
    // Three cards at -12, 0 and 12 degrees, fanned out from the lower right.
    Fan(p, {CardOf(sheet, 12, 2), CardOf(sheet, 11, 3), CardOf(sheet, 10, 0)}, QPointF(140, 140), 12);
    Caption(p, caption);
    return img;
}

}  // namespace

Pictures DrawCatalogue() {
    Pictures all;
    // These calls fill all first, because the previews below look their pictures up in it.
    DrawCatalogueCards(all);
    DrawCatalogueBacksAndTables(all);
    DrawCatalogueFaces(all);
    DrawCatalogueImages(all);
    const QString harbourFolk = QStringLiteral("plugins\\Players - Harbour Folk\\Faces\\");
    const QString backs = QStringLiteral("plugins\\Decks - Harbour Backs\\Decks\\");
    Pictures previews;
    auto add = [&](const char* name, QImage img) { previews.push_back({"previews\\" + QString::fromLatin1(name) + ".gif", img}); };
    add("Decks - Parlour Two-Colour",
        FacesPreview(all, QStringLiteral("plugins\\Decks - Parlour Two-Colour\\Cards\\Parlour.gif"), QStringLiteral("Parlour Two-Colour")));
    add("Decks - Harbour Backs",
        BacksPreview(all, {backs + "Lighthouse.gif", backs + "Anchor.gif", backs + "Rope Knot.gif"}, QStringLiteral("Harbour Backs")));
    add("Tables - Midnight Felt", FeltPreview(all, QStringLiteral("plugins\\Tables - Midnight Felt\\Tables\\Midnight Felt.gif"),
                                              QStringLiteral("Midnight Felt")));
    add("Tables - Burgundy Baize", FeltPreview(all, QStringLiteral("plugins\\Tables - Burgundy Baize\\Tables\\Burgundy Baize.gif"),
                                               QStringLiteral("Burgundy Baize")));
    add("Players - Harbour Folk",
        PlayersPreview(all, harbourFolk, {"Marlow", "Wren", "Bosun", "Calla", "Ezra", "Nell", "Otto", "Signe"},
                       QStringLiteral("Harbour Folk")));
    add("Music - Parlour Tunes", MusicPreview(QStringLiteral("Parlour Tunes")));
    add("Skin - Harbour Night", SkinPreview(all, QStringLiteral("Skin - Harbour Night"), QStringLiteral("Tables\\HarbourFelt.gif"),
                                            QStringLiteral("Decks\\HarbourBack.gif"), QStringLiteral("Cards\\HarbourCards.gif"),
                                            QStringLiteral("Harbour Night")));
    add("Skin - Autumn Parlour", SkinPreview(all, QStringLiteral("Skin - Autumn Parlour"), QStringLiteral("Tables\\AutumnFelt.gif"),
                                             QStringLiteral("Decks\\AutumnBack.gif"), QStringLiteral("Cards\\AutumnCards.gif"),
                                             QStringLiteral("Autumn Parlour")));
    // The previews are gathered on their own and added at the end, so the returned list holds the
    // catalogue pictures first and the previews after them.
    all.insert(all.end(), previews.begin(), previews.end());
    return all;
}

}  // namespace art

// Shared pieces of the picture generator: the list of pictures it draws and the
// small painting helpers every group of pictures uses.
#pragma once
#include <initializer_list>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <functional>
#include <vector>

namespace art {

// One finished picture under the name the game asks for ("Cards\Classic.gif").
struct Picture {
    QString name;
    QImage image;
};
using Pictures = std::vector<Picture>;

// The 150% variant's name: "150" before the extension.
QString LargeName(const QString& name);

// Adds a picture drawn at scale 1 and its 150% variant drawn by the same routine.
void AddBoth(Pictures& out, const QString& name, const std::function<QImage(double)>& draw);

// A transparent (or filled) canvas with antialiasing ready.
QImage Canvas(int w, int h, QColor fill = Qt::transparent);
void Smooth(QPainter& p);
// Fills a closed outline of straight edges with the current pen and brush.
void FillPolygon(QPainter& p, std::initializer_list<QPointF> points);

// Fonts by pixel size, so the pictures do not depend on the screen's resolution.
QFont PixelFont(const QString& family, double px, int weight = QFont::Normal);

// Polished brass: a diagonal gradient with two highlights.
QLinearGradient Brass(QPointF from, QPointF to);
// A rounded brass slab with a light top-left and a dark bottom-right bevel.
void BrassSlab(QPainter& p, const QRectF& r, double radius, double bevel);
// Engraved text: a dark cut with a light lower lip.
void EngravedText(QPainter& p, const QRectF& r, const QString& text, const QFont& font,
                  QColor ink = QColor(60, 38, 8));

// Suit shapes in a unit box centred on the origin (suit: 0 diamonds, 1 clubs, 2 hearts, 3 spades).
QPainterPath SuitPath(int suit);
void DrawSuit(QPainter& p, int suit, QPointF centre, double size, QColor colour, bool upsideDown = false);

// Picture groups.
void DrawCards(Pictures& out);
void DrawBacksAndTables(Pictures& out);
void DrawFramesAndButtons(Pictures& out);
void DrawFaces(Pictures& out);
void DrawMisc(Pictures& out);
void DrawMenus(Pictures& out);  // after the frames: the shimmer reuses the title

// The add-on catalogue's pictures, each named below its add-on's folder
// ("plugins\Decks - Parlour Two-Colour\Cards\Parlour.gif").
void DrawCatalogueCards(Pictures& out);
void DrawCatalogueBacksAndTables(Pictures& out);
void DrawCatalogueFaces(Pictures& out);
void DrawCatalogueImages(Pictures& out);
// Every add-on's pictures and, under "previews\", one preview per add-on.
Pictures DrawCatalogue();

// The program's icon at size x size pixels, and the same drawing as SVG text.
QImage DrawIcon(int size);
QString IconSvg();

// One sheet showing every picture at its size with its name.
QImage ContactSheet(const Pictures& all);

}  // namespace art

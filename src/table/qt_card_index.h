#pragma once
// Large corner indices for people with low vision: the rank and suit printed big
// on a clear patch in the top-left corner of every face (and upside down in the
// bottom-right), drawn once over the face sheet when it is scaled, so painting a
// card costs the same with them as without.
#include <QPixmap>
#include <QRectF>
#include <QSizeF>

// The patch a large index covers on a card of a size. It is as wide as the strip
// of a card that shows in South's fan, and half the card high.
QRectF LargeIndexRect(QSizeF card);

// A copy of a face sheet (14 columns by 4 rows: ranks two to ace, then the jokers;
// suits diamonds, clubs, hearts, spades) with the large indices drawn over the 52
// faces; the jokers' column is left as it is. Keeps the sheet's pixel ratio.
QPixmap WithLargeIndices(const QPixmap& sheet);

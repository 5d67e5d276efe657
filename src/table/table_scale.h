#pragma once
// How big the table's pictures are drawn: the graphics scale (fonts, frames, pad,
// buttons) and the card scale follow the table's size, and every picture's drawn
// size follows from its scale. No display is needed for any of it.
#include <string_view>

struct TableScale {
    float gfx = 1.0f;    // g_sngGfxScale
    float cards = 1.0f;  // clsDeck::m_sngScaleFactor
    bool operator==(const TableScale&) const = default;
};

// The two factors for a table of w x h pixels; both 1 when scaling is off.
TableScale ChooseTableScale(int w, int h, bool scalingOn);

// Applies the scale chosen for the table's size (option "Scale") to the graphics
// scale, the deck and the sizes the layout reads (frame, score pad, knocker).
// True when either factor changed, so the pictures have to be rescaled.
bool CheckIfScalingNeeded();
// Puts the sizes the layout reads in line with the current scale, as the
// pictures of our own art come out at that scale.
void ApplyScaledSizes();

struct PictureSize {
    int w = 0;
    int h = 0;
    bool operator==(const PictureSize&) const = default;
};
// The size a picture of size `size` is resampled to for the factors fh (height)
// and fw (width); -2 stands for the graphics scale. A picture drawn for 150%
// (`drawnFor150`) needs less between 1.5 and 2; a factor above 2 is a size in
// pixels; the card-face sheet (`faceSheet`) is trimmed to 14 columns by 4 rows.
PictureSize ScaledPictureSize(PictureSize size, float fh, float fw, float gfxScale, bool drawnFor150, bool faceSheet);
// The factor left to apply to a picture drawn for 150% when the wanted factor is f.
float FactorFor150(float f);
// True when a name (or "factor*name" tag) names a picture drawn for 150%.
bool IsDrawnFor150(std::string_view tag);

// Number of backs the stock shows stacked for a stock of `count` cards (0 to 4),
// each 2 pixels right of the one below.
int StockBacksShown(int count);

// A rounded multiple of the graphics scale, for offsets that grow with the table.
int Gfx(double pixels);

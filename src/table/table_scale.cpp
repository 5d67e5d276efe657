#include "table/table_scale.h"

#include "core/clsDeck.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "options/clsOpts.h"
#include "rules/clsScorecard.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"

#include <algorithm>
#include <cmath>
#include <string>

TableScale ChooseTableScale(int w, int h, bool scalingOn) {
    if (!scalingOn) return {1.0f, 1.0f};
    if (w < 600) return {0.75f, 1.0f};
    if (w <= 750 || h < 400) return {1.0f, 1.0f};
    if (w < 1000 || h < 550) return {1.0f, 1.0f};
    if (w < 1500 || h < 700) return {1.5f, 1.5f};
    return {2.0f, 2.0f};
}

int Gfx(double pixels) { return static_cast<int>(std::lround(pixels * g_sngGfxScale)); }

void ApplyScaledSizes() {
    if (!HasGame()) return;
    // Our frame, pad and knocker pictures are 96 x 120, 180 x 150 and 48 x 48 at 100%.
    if (Game().Player) Game().Player->SetFrameSize(Gfx(96), Gfx(120));
    if (Game().Scorecard) {
        Game().Scorecard->m_iWidth = Gfx(180);
        Game().Scorecard->m_iHeight = Gfx(150);
        Game().Scorecard->m_iKnockerSize = Gfx(48);
        Game().Scorecard->Resize();
    }
}

bool CheckIfScalingNeeded() {
    if (!HasGame() || !Game().Table || !Game().Deck) return false;
    const bool on = !Game().Opts || Game().Opts->m_flgScale;
    const TableScale now{g_sngGfxScale, Game().Deck->m_sngScaleFactor};
    const TableScale want = ChooseTableScale(Game().Table->m_iTableWidth, Game().Table->m_iTableHeight, on);
    if (want == now) return false;
    g_sngGfxScale = want.gfx;
    Game().Deck->m_sngScaleFactor = want.cards;
    ApplyScaledSizes();
    return true;
}

float FactorFor150(float f) {
    if (f >= 1.5f && f <= 2.0f) return 1.0f + (f - 1.5f) * 0.666f;
    return f;
}

bool IsDrawnFor150(std::string_view tag) { return tag.find("150.") != std::string_view::npos; }

PictureSize ScaledPictureSize(PictureSize size, float fh, float fw, float gfxScale, bool drawnFor150, bool faceSheet) {
    if (fh == -2.0f) fh = gfxScale;
    if (fw == -2.0f) fw = gfxScale;
    if (drawnFor150) {
        fh = FactorFor150(fh);
        fw = FactorFor150(fw);
    }
    PictureSize out = size;
    if (fh == 1.0f && fw == 1.0f) return out;
    out.h = fh > 2.0f ? static_cast<int>(fh) : static_cast<int>(std::lround(size.h * static_cast<double>(fh)));
    out.w = fw > 2.0f ? static_cast<int>(fw) : static_cast<int>(std::lround(size.w * static_cast<double>(fw)));
    if (faceSheet) {
        // Equal cells: 14 columns by 4 rows.
        out.h -= out.h % 4;
        out.w -= out.w % 14;
    }
    out.w = std::max(out.w, 0);
    out.h = std::max(out.h, 0);
    return out;
}

int StockBacksShown(int count) {
    if (count <= 0) return 0;
    return 1 + (count > 10) + (count > 20) + (count > 30);
}

/*
 * Loads the table's pictures named by the current theme and options, falling back to default
 * files, and keeps each as an original plus an optional "150" drawing. It then makes copies scaled
 * for the graphics scale and the device pixel ratio. LoadPictures loads everything and then calls
 * ScaleBitmapBuffers. Refresh reloads only the theme entries whose names changed and rescales.
 * Rescaling writes the frame, pad and knocker sizes back into the player and scorecard for layout.
 * Accessors return scaled pixmaps, or one shared null pixmap for requests out of range. Faces are
 * loaded and cached on first request, and the large-index sheet is rebuilt on first request after
 * each rescale.
 */
#include "table/qt_table_pictures.h"

#include "table/qt_card_index.h"

#include "addons/qt_pictures.h"
#include "addons/search_path.h"
#include "core/clsDeck.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/text_util.h"
#include "platform/program_folder.h"
#include "core/runtime.h"
#include "options/clsOpts.h"
#include "rules/clsScorecard.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"
#include "table/table_scale.h"

#include <QImage>
#include <QLabel>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <vector>

namespace {

// Entry i serves Brass(i + 1); sizes are numbered from 1.
const char* const kBrassNames[TablePictures::kBrassSizes] = {
    "butBrassTall.gif",   "butBrassLarge.gif",  "butBrassMedium.gif", "butBrassSmall0.gif",
    "butBrassSmall1.gif", "butBrassSmall2.gif", "butBrassSmall3.gif", "butBrassSmall4.gif",
    "butBrassSmall5.gif", "butBrassTiny1.gif",  "butBrassTiny2.gif",  "butBrassMini.gif"};

bool EqualsNoCase(const std::string& a, const char* b) { return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// True when a file is part of the game's own read-only pictures.
bool IsOwnData(const std::string& file) {
    // The test is purely lexical after normalization. The path must be longer than the root and
    // continue with a separator, so with root "/g/data", "/g/data/Cards/a.gif" is inside while
    // "/g/database.gif" is not.
    if (!HasGame()) return false;
    const std::filesystem::path data = Host().Folder().Data();
    if (data.empty()) return false;
    const std::string root = data.lexically_normal().string();
    const std::string path = std::filesystem::path(file).lexically_normal().string();
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
           (root.back() == '/' || path[root.size()] == '/');
}

// Pictures from skins, plug-ins and the person's folders go through the safe loader,
// so one that cannot be read is set aside for good; the game's own art is trusted
// and spared the crash mark's two writes of the settings file.
QPixmap LoadSafely(const std::string& name) {
    // A name that FindGameFile cannot resolve gives a null pixmap. Other files than the game's own
    // are loaded through SafeFindLoadPicture into a scratch label, whose pixmap is returned before
    // the label is destroyed.
    const std::string file = FindGameFile(name);
    if (file.empty()) return {};
    if (IsOwnData(file)) return QPixmap(QString::fromStdString(file));
    QLabel scratch;
    scratch.setObjectName(QStringLiteral("Unscaled"));
    if (!SafeFindLoadPicture(scratch, name, false)) return {};
    return scratch.pixmap();
}

// Pictures without transparency of their own are drawn on black, which is their mask.
QPixmap ClearBlack(const QPixmap& pic) {
    // Only pixels whose RGB is exactly zero become fully transparent; near-black stays. Pictures
    // that already have an alpha channel are returned as they are.
    if (pic.isNull() || pic.hasAlphaChannel()) return pic;
    QImage img = pic.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0) line[x] = 0;
    }
    return QPixmap::fromImage(img);
}

// Built on first use: no picture may exist before the application.
const QPixmap& Null() {
    static const QPixmap none;
    return none;
}

}  // namespace

// "Images\\a.gif" becomes "Images\\a150.gif". A dot only in a folder name, as in "x.d\\pic", or no
// dot at all, appends "150" at the end.
std::string TablePictures::Variant150(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    const size_t slash = name.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + "150";
    return name.substr(0, dot) + "150" + name.substr(dot);
}

// The reset means a failed load leaves the picture empty rather than holding the previous one.
// Success depends on the original alone; the large drawing is optional.
bool TablePictures::Load(Pic& pic, const std::string& name, bool blackIsClear) {
    pic = Pic{};
    pic.name = name;
    pic.blackIsClear = blackIsClear;
    pic.original = LoadSafely(name);
    if (pic.original.isNull()) return false;
    if (blackIsClear) pic.original = ClearBlack(pic.original);
    // The 150% drawing keeps large tables and HiDPI screens sharp.
    pic.large = LoadSafely(Variant150(name));
    if (blackIsClear) pic.large = ClearBlack(pic.large);
    return true;
}

// A non-positive ratio is taken as 1. Returns false with no game or table, and otherwise whether a
// frame picture loaded.
bool TablePictures::LoadPictures(qreal devicePixelRatio) {
    m_dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    m_missingFrame.clear();
    if (!HasGame() || !Game().Table) return false;
    const clsTable& table = *Game().Table;
    const TableTheme& theme = table.m_theme;
    LoadTable(theme);
    LoadCards(theme);
    LoadBack(theme);
    const bool frameOk = LoadFrame(theme);
    LoadPad(theme);
    Load(m_knocker, "Images\\VX_Knocker.gif", true);
    Load(m_knock, "Images\\VX_Knock.gif", true);
    Load(m_dealer, "Images\\frmDealIcon.gif", true);
    // The coach: the professor for an expert coach, else the questioner.
    int skill = 1;
    if (Game().Opts && table.m_iHelpStyle >= 0 && table.m_iHelpStyle < clsOpts::NUM_PERSONALITIES)
        skill = Game().Opts->m_aiPersStats[static_cast<size_t>(table.m_iHelpStyle)][0];
    m_coachName = std::string("Images\\picCoach") + (skill == 2 ? "Professor" : "Questie") + ".gif";
    Load(m_coach, m_coachName, true);
    for (int i = 0; i < 4; ++i) {
        // Without options the arrows default to H_Arrow0.gif to H_Arrow3.gif.
        std::string arrow = Game().Opts ? Game().Opts->m_astrArrowPics[static_cast<size_t>(i)] : "H_Arrow" + std::to_string(i) + ".gif";
        Load(m_indicators[static_cast<size_t>(i)], "Images\\" + arrow, true);
    }
    for (int i = 0; i < kBrassSizes; ++i) Load(m_brass[static_cast<size_t>(i)], std::string("Images\\") + kBrassNames[i]);
    m_icons.clear();
    std::vector<std::string> icons{"Images\\H_ChatCard.gif",  "Images\\frmBidIcon.gif",   "Images\\butBrassInviteSmall.gif",
                                   "Images\\frmIconLock.gif", "Images\\frmIconPause.gif", "Images\\" + theme.m_strPicPieFlyFname,
                                   "Images\\" + theme.m_strPicPieSplatFname};
    for (const char* suit : {"Diamonds", "Clubs", "Hearts", "Spades"}) {
        icons.push_back(std::string("Images\\frmSuit") + suit + ".gif");
        icons.push_back(std::string("Images\\frmSuit") + suit + "Large.gif");
    }
    for (const std::string& icon : icons) {
        Pic pic;
        // Icons are keyed by their lowercased name including the folder, so Icon() takes the same
        // path in any case. An icon that fails to load is simply absent.
        if (Load(pic, icon)) m_icons.insert(QString::fromStdString(icon).toLower(), pic);
    }
    // Faces are dropped so they load again from the current files on request.
    m_faces.clear();
    ScaleBitmapBuffers(m_dpr);
    return frameOk;
}

// The theme's name is remembered even when the fallback is shown, so Refresh compares against what
// was asked for and does not retry a missing file each time.
void TablePictures::LoadTable(const TableTheme& theme) {
    m_loaded.m_strPicTableFname = theme.m_strPicTableFname;
    if (!Load(m_table, "Tables\\" + m_loaded.m_strPicTableFname)) Load(m_table, "Tables\\Blue.gif");
}

void TablePictures::LoadCards(const TableTheme& theme) {
    m_loaded.m_strPicCardFrontFname = theme.m_strPicCardFrontFname;
    if (!Load(m_cards, "Cards\\" + m_loaded.m_strPicCardFrontFname)) Load(m_cards, "Cards\\Classic.gif");
}

void TablePictures::LoadBack(const TableTheme& theme) {
    m_loaded.m_strDeckFname = theme.m_strDeckFname;
    m_loaded.m_strDeckPicture = theme.m_strDeckPicture;
    const std::string& back = m_loaded.BackShown();
    // "Random.gif" is never loaded as such; it shows the classic back.
    if (EqualsNoCase(back, "Random.gif") || !Load(m_back, "Decks\\" + back)) Load(m_back, "Decks\\Classic.gif");
}

bool TablePictures::LoadFrame(const TableTheme& theme) {
    m_loaded.m_strPicFrameFname = theme.m_strPicFrameFname;
    const std::string& named = m_loaded.m_strPicFrameFname;
    // The old plain frames give way to the brass one.
    const std::string frame = EqualsNoCase(named, "PicFrame.gif") || EqualsNoCase(named, "H_PicFrame.gif") ? "BrassFrame.gif" : named;
    // m_missingFrame holds the first name tried, and only when the brass fallback also failed.
    const bool ok = Load(m_frame, "Images\\" + frame) || Load(m_frame, "Images\\BrassFrame.gif");
    m_missingFrame = ok ? std::string() : frame;
    return ok;
}

void TablePictures::LoadPad(const TableTheme& theme) {
    m_loaded.m_strPicTrickCrdFname = theme.m_strPicTrickCrdFname;
    const std::string& named = m_loaded.m_strPicTrickCrdFname;
    const std::string pad = EqualsNoCase(named, "Trickcrd.gif") || EqualsNoCase(named, "H_Trickcrd.gif") ? "Notepad.gif" : named;
    if (!Load(m_pad, "Images\\" + pad)) Load(m_pad, "Images\\Notepad.gif");
}

// Pictures outside the theme (icons, coach, brass, indicators) are not reloaded here. Returns true
// whenever the pictures were rescaled.
bool TablePictures::Refresh(qreal devicePixelRatio) {
    if (!HasGame() || !Game().Table) return false;
    const TableTheme& theme = Game().Table->m_theme;
    // Only what the options name differently now is loaded again.
    bool changed = false;
    if (theme.m_strPicTableFname != m_loaded.m_strPicTableFname) LoadTable(theme), changed = true;
    if (theme.m_strPicCardFrontFname != m_loaded.m_strPicCardFrontFname) LoadCards(theme), changed = true;
    if (theme.BackShown() != m_loaded.BackShown()) LoadBack(theme), changed = true;
    if (theme.m_strPicFrameFname != m_loaded.m_strPicFrameFname) LoadFrame(theme), changed = true;
    if (theme.m_strPicTrickCrdFname != m_loaded.m_strPicTrickCrdFname) LoadPad(theme), changed = true;
    if (!changed && devicePixelRatio == m_dpr) return false;
    ScaleBitmapBuffers(devicePixelRatio);
    return true;
}

// The physical size is the logical size times the pixel ratio, rounded and at least 1: logical
// 50×30 at ratio 1.5 gives 75×45. The large drawing is used only when this is wider than the
// original; an original 60 wide drawn at 75 takes it, and without it the original is enlarged. A
// source already the right size is used without resampling.
void TablePictures::Scale(Pic& pic, float factor) const {
    pic.scaled = QPixmap();
    if (pic.original.isNull()) return;
    const PictureSize logical =
        ScaledPictureSize({pic.original.width(), pic.original.height()}, factor, factor, g_sngGfxScale, false, false);
    const QSize physical(std::max(1, static_cast<int>(std::lround(logical.w * m_dpr))),
                         std::max(1, static_cast<int>(std::lround(logical.h * m_dpr))));
    // Resample down from the largest drawing there is rather than blowing a small one up.
    const QPixmap& source = !pic.large.isNull() && physical.width() > pic.original.width() ? pic.large : pic.original;
    pic.scaled = source.size() == physical ? source : source.scaled(physical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pic.scaled.setDevicePixelRatio(m_dpr);
}

void TablePictures::ScaleAll() {
    const float g = g_sngGfxScale;
    for (Pic* p : {&m_frame, &m_pad, &m_knock, &m_knocker, &m_dealer, &m_coach}) Scale(*p, g);
    for (Pic& p : m_brass) Scale(p, g);
    for (Pic& p : m_indicators) Scale(p, g);
    for (Pic& p : m_faces) Scale(p, g);
    for (Pic& p : m_icons) Scale(p, g);
    // The back follows the deck's own scale factor rather than the graphics scale.
    Scale(m_back, HasGame() && Game().Deck ? Game().Deck->m_sngScaleFactor : 1.0f);
    // The face sheet is resampled to exactly 14 by 4 cards of the drawn card size.
    m_cards.scaled = QPixmap();
    m_largeIndexSheet = QPixmap();
    if (!m_cards.original.isNull()) {
        // Without a deck the cell stays the original's own, so the sheet keeps its size. With
        // cells of 71×96 at ratio 2 the sheet becomes 1988×768.
        const int cw = HasGame() && Game().Deck ? Game().Deck->ScaledCardX() : m_cards.original.width() / 14;
        const int ch = HasGame() && Game().Deck ? Game().Deck->ScaledCardY() : m_cards.original.height() / 4;
        const QSize physical(static_cast<int>(std::lround(14 * cw * m_dpr)), static_cast<int>(std::lround(4 * ch * m_dpr)));
        const QPixmap& source = !m_cards.large.isNull() && physical.width() > m_cards.original.width() ? m_cards.large : m_cards.original;
        m_cards.scaled = source.size() == physical ? source : source.scaled(physical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_cards.scaled.setDevicePixelRatio(m_dpr);
        // The corner: how far along the first card's top edge the picture is still clear.
        const QImage corner = m_cards.scaled.copy(0, 0, std::min(m_cards.scaled.width(), 40), 2).toImage();
        int clear = 0;
        while (clear < corner.width() && qAlpha(corner.pixel(clear, 0)) < 128) ++clear;
        m_roundness = std::max<qreal>(2.0, clear / m_dpr * 1.6);
    }
}

void TablePictures::ScaleBitmapBuffers(qreal devicePixelRatio) {
    m_dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    ScaleAll();
    // The layout reads the sizes the pictures came out at.
    if (HasGame() && Game().Player && !m_frame.scaled.isNull()) {
        const QSizeF s = m_frame.scaled.deviceIndependentSize();
        Game().Player->SetFrameSize(static_cast<int>(std::lround(s.width())), static_cast<int>(std::lround(s.height())));
    }
    if (HasGame() && Game().Scorecard && !m_pad.scaled.isNull()) {
        const QSizeF s = m_pad.scaled.deviceIndependentSize();
        Game().Scorecard->m_iWidth = static_cast<int>(std::lround(s.width()));
        Game().Scorecard->m_iHeight = static_cast<int>(std::lround(s.height()));
        if (!m_knocker.scaled.isNull()) Game().Scorecard->m_iKnockerSize = static_cast<int>(std::lround(m_knocker.scaled.deviceIndependentSize().width()));
        Game().Scorecard->Resize();
    }
}

// Stays null while there is no scaled face sheet.
const QPixmap& TablePictures::LargeIndexSheet() {
    if (m_largeIndexSheet.isNull()) m_largeIndexSheet = WithLargeIndices(m_cards.scaled);
    return m_largeIndexSheet;
}

// Seats 0 to 3 only.
const QPixmap& TablePictures::Indicator(int seat) const {
    return seat >= 0 && seat < 4 ? m_indicators[static_cast<size_t>(seat)].scaled : Null();
}

const QPixmap& TablePictures::Brass(int size) const {
    return size >= 1 && size <= kBrassSizes ? m_brass[static_cast<size_t>(size - 1)].scaled : Null();
}

const QPixmap& TablePictures::Icon(const std::string& name) const {
    auto it = m_icons.constFind(QString::fromStdString(name).toLower());
    return it == m_icons.constEnd() ? Null() : it->scaled;
}

// The cache key is the name, plus "|happy" for happy faces. The lookup tries the Happy folder,
// then the plain face, then Unknown.gif. The picture is scaled on first load, and later rescales
// reach it through ScaleAll. A face whose fallbacks all fail is cached as a null pixmap until the
// faces are cleared.
const QPixmap& TablePictures::Face(const std::string& name, bool happy) {
    const QString key = QString::fromStdString(name) + (happy ? QStringLiteral("|happy") : QString());
    auto it = m_faces.find(key);
    if (it == m_faces.end()) {
        Pic pic;
        const std::string folder = happy ? "Faces\\Happy\\" : "Faces\\";
        if (!Load(pic, folder + name + ".gif") && !(happy && Load(pic, "Faces\\" + name + ".gif")))
            Load(pic, "Faces\\Unknown.gif");
        Scale(pic, g_sngGfxScale);
        it = m_faces.insert(key, pic);
    }
    return it->scaled;
}

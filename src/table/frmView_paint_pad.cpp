// Painting the score pad: the pad with its shadow, the knocker with the knock
// limit, names and scores, the hand counter, the deal number, the hint bar and
// the mode caption above the pad.
#include "table/frmView.h"

#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "rules/score_pad.h"
#include "session/clsNetwork.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/table_scale.h"

#include <QPainter>

#include <cmath>

namespace {

// The pad's layout, in pixels at 100%.
constexpr int HEADER_TOP = 14;
constexpr int LINE1_TOP = 30;
constexpr int LINE2_TOP = 48;
constexpr int LINE3_TOP = 66;
constexpr int LINE4_TOP = 84;
constexpr int NAMES_LEFT = 8;
constexpr int SCORE_LEFT = 80;
constexpr int NOBAG_OFFSET = 24;

const QColor kNavy(0, 0, 128);

// The shape of a picture in black at an alpha, for its shadow.
QPixmap Silhouette(const QPixmap& pic, int alpha) {
    QPixmap out(pic.size());
    out.setDevicePixelRatio(pic.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter s(&out);
    s.drawPixmap(0, 0, pic);
    s.setCompositionMode(QPainter::CompositionMode_SourceIn);
    s.fillRect(QRectF(QPointF(0, 0), pic.deviceIndependentSize()), QColor(0, 0, 0, std::clamp(alpha, 0, 255)));
    return out;
}

}  // namespace

QRect frmView::KnockLimitHole(const QRect& knocker) {
    // Our knocker picture (48 x 48 at 100%) hangs a ring centred at (24, 28) whose
    // inside edge is 8.75 pixels from the centre; a line of figures fits in the
    // rectangle of 14.8 x 9.2 whose corners touch that edge.
    const double sx = knocker.width() / 48.0, sy = knocker.height() / 48.0;
    const double cx = knocker.left() + 24 * sx, cy = knocker.top() + 28 * sy, halfW = 7.4, halfH = 4.6;
    return QRect(QPoint(static_cast<int>(std::ceil(cx - halfW * sx)), static_cast<int>(std::ceil(cy - halfH * sy))),
                 QPoint(static_cast<int>(std::floor(cx + halfW * sx)) - 1, static_cast<int>(std::floor(cy + halfH * sy)) - 1));
}

void frmView::DrawScorePad(QPainter& p) {
    if (!Game().Scorecard || !Game().Scorecard->m_flgIsVisible || !isVisible() || Game().Eng->m_strGameState == "StartupDone") return;
    const clsScorecard& score = *Game().Scorecard;
    const clsPlayer& player = *Game().Player;
    const clsHand& hand = *Game().Hand;
    const QRect pad(score.m_iLeft, score.m_iTop, score.m_iWidth, score.m_iHeight);
    const QPixmap& paper = m_pics.Pad();
    const bool shadows = ShadowsOn() && !Playout();
    if (!paper.isNull()) {
        if (shadows) {
            const QString key = QStringLiteral("pad/%1").arg(paper.cacheKey());
            if (!m_shadows.contains(key)) m_shadows.insert(key, Silhouette(paper, 92));
            p.drawPixmap(pad.topLeft() + QPoint(-3, 3), m_shadows.value(key));
        }
        p.drawPixmap(pad.topLeft(), paper);
    } else {
        p.fillRect(pad, QColor(250, 246, 200));
    }
    const auto at = [&](int dx, int dy) { return QPoint(pad.left() + Gfx(dx), pad.top() + Gfx(dy)); };
    const int deadwood = hand.GetDeadwoodPoints(SOUTH);
    const int turn = Game().Indicator ? Game().Indicator->GetPosition() : NOBODY;

    // The knocker, lit when somebody has gone out or South may knock with the raised card now.
    const bool lit = IsKnockerLit(CurrentKnockerFacts());
    const QPixmap& knocker = m_pics.Knocker(lit);
    const QRect knock(score.GetKnockerLeft(), score.GetKnockerTop(), score.GetKnockerWidth(), score.GetKnockerHeight());
    if (!knocker.isNull()) {
        if (shadows) {
            const int alpha = static_cast<int>(std::lround((lit ? 96 : 48) * g_sngGfxScale));
            const QString key = QStringLiteral("knock/%1/%2").arg(knocker.cacheKey()).arg(alpha);
            if (!m_shadows.contains(key)) m_shadows.insert(key, Silhouette(knocker, alpha));
            p.drawPixmap(knock.topLeft() + QPoint(Gfx(3), Gfx(3)), m_shadows.value(key));
        }
        p.drawPixmap(knock.topLeft(), knocker);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? QColor(255, 200, 40) : QColor(120, 120, 120));
        p.drawEllipse(knock);
    }
    // The limit sits in the ring's hole, where neither the ring nor its plate is
    // drawn; the font shrinks until the widest limit fits the hole.
    const QRect hole = KnockLimitHole(knock);
    const QString limitText = QString::number(score.GetKnockLimit());
    QFont f = TableFont(10, true);
    f.setPixelSize(std::max(4, hole.height() * 3 / 2));
    const auto fits = [&] {
        const QRect ink = QFontMetrics(f).tightBoundingRect(limitText);
        return ink.width() <= hole.width() && ink.height() <= hole.height();
    };
    while (f.pixelSize() > 4 && !fits()) f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    const QPoint middle = knock.center();
    // The figures' ink, not the line's height, is centred in the hole.
    const QRect ink = p.fontMetrics().tightBoundingRect(limitText);
    const QPointF centre = QRectF(hole).center();
    const QPointF baseline(centre.x() - ink.width() / 2.0 - ink.left(), centre.y() - ink.height() / 2.0 - ink.top());
    m_knockLimitRect = ink.translated(baseline.toPoint());
    if (!lit) {
        // White on brass needs a dark edge to be read.
        p.setPen(QColor(70, 45, 10));
        for (QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
            p.drawText(baseline + QPointF(d), limitText);
    }
    p.setPen(lit ? Qt::black : Qt::white);
    p.drawText(baseline, limitText);
    if (player.GetNumPlaying() != 2) {
        p.setFont(TableFont(10, true));
        p.setPen(kNavy);
        const int textH = p.fontMetrics().height();
        p.drawText(QRect(middle.x() - Gfx(2) - knock.width(), knock.bottom() + 1, 2 * knock.width(), textH), Qt::AlignCenter,
                   QStringLiteral("+%1").arg(deadwood));
    }

    // Names and scores.
    const QFont padFont = TableFont(10, true, QStringLiteral("Comic Sans MS"));
    p.setFont(padFont);
    const int lineH = p.fontMetrics().height();
    const auto text = [&](QPoint topLeft, const QString& s, const QColor& c) {
        p.setPen(c);
        p.drawText(QRect(topLeft, QSize(Gfx(120), lineH)), Qt::AlignLeft | Qt::AlignTop, s);
    };
    text(at(SCORE_LEFT + NOBAG_OFFSET - 16, HEADER_TOP), QStringLiteral("Score"), kNavy);
    const bool teams = score.m_flgIsTeams;
    int row = 0;
    for (int seat = 0; seat < 4; ++seat) {
        if (player.IsNotPlaying(seat)) continue;
        int line = LINE1_TOP + 18 * row++;
        if (teams) line = seat == SOUTH ? LINE1_TOP : seat == NORTH ? LINE2_TOP : seat == WEST ? LINE3_TOP : LINE4_TOP;
        QFont nameFont = padFont;
        // The seat whose turn it is stands out.
        nameFont.setUnderline(seat == turn);
        p.setFont(nameFont);
        text(at(NAMES_LEFT, line), QString::fromStdString(player.GetName(seat)).left(8), ScoreColour(seat));
        p.setFont(padFont);
        if (!teams) text(at(SCORE_LEFT + NOBAG_OFFSET - 16, line), QString::number(score.GetScore(seat)), ScoreColour(seat));
    }
    if (teams) {
        text(at(SCORE_LEFT + NOBAG_OFFSET - 16, (LINE1_TOP + LINE2_TOP) / 2 + 2), QString::number(score.GetScore(TEAM_NORTH_SOUTH)), kNavy);
        text(at(SCORE_LEFT + NOBAG_OFFSET - 16, (LINE3_TOP + LINE4_TOP) / 2 + 2), QString::number(score.GetScore(TEAM_WEST_EAST)), kNavy);
        for (int y : {LINE3_TOP - 3, LINE3_TOP - 2}) p.fillRect(QRect(pad.left() + 3, pad.top() + Gfx(LINE3_TOP) - (LINE3_TOP - y), pad.width() - 6, 1), Qt::red);
    }
    if (player.GetNumPlaying() == 2) text(at(NAMES_LEFT, LINE4_TOP), QStringLiteral("Deadwood: +%1").arg(deadwood), kNavy);

    // The hand counter, small and plain.
    p.setFont(TableFont(7, false, QStringLiteral("Arial")));
    p.setPen(kNavy);
    const QString counter = score.GetMaxHands() > 98 ? QStringLiteral("Hand #%1").arg(score.GetHandNumInGame())
                                                     : QStringLiteral("H%1 of %2").arg(score.GetHandNumInGame()).arg(score.GetMaxHands());
    p.drawText(QRect(at(8, HEADER_TOP + 2), QSize(Gfx(80), Gfx(14))), Qt::AlignLeft | Qt::AlignTop, counter);

    // The deal's number at the table's top edge, so a deal can be named and played
    // again: a small plate in the status strip's colours, growing with the table.
    m_dealNumberRect = QRect();
    if (const std::string deal = GetScorePadContents().dealNumber; !deal.empty()) {
        const QFont dealFont = TableFont(8, true, QStringLiteral("Arial"));
        p.setFont(dealFont);
        const QString text = QString::fromStdString(deal);
        const QFontMetrics fm(dealFont);
        const QRect plate(pad.left(), Gfx(4), fm.horizontalAdvance(text) + Gfx(12), fm.height() + Gfx(4));
        p.setPen(QPen(QColor(200, 160, 70, 200), 1));
        p.setBrush(QColor(26, 22, 18, 170));
        p.drawRoundedRect(QRectF(plate).adjusted(0.5, 0.5, -0.5, -0.5), plate.height() / 2.0, plate.height() / 2.0);
        p.setPen(QColor(240, 235, 210));
        p.drawText(plate, Qt::AlignCenter, text);
        m_dealNumberRect = plate;
    }

    // The hint bar.
    const QFont barFont = TableFont(8, true, QStringLiteral("Humanist 521 BT"));
    const struct {
        int left, top, width;
        const char* caption;
    } buttons[] = {{score.m_iHintBarHintLeft, score.m_iHintBarHintTop, score.m_iHintBarHintWidth, "Hint"},
                   {score.m_iHintBarUndoLeft, score.m_iHintBarUndoTop, score.m_iHintBarUndoWidth, "Undo"},
                   {score.m_iHintBarMenuLeft, score.m_iHintBarMenuTop, score.m_iHintBarMenuWidth, "Menu"}};
    for (const auto& b : buttons) {
        if (b.width <= 0) continue;
        if (shadows) DrawShadow(p, QRectF(b.left, b.top, b.width, score.m_iHintBarHeight), Gfx(4), score.m_iHintBarHeight / 2.0);
        DrawBrassButton(p, b.left, b.top, QString::fromLatin1(b.caption), 4, barFont, b.width, score.m_iHintBarHeight);
    }

    // What kind of game runs, above the pad.
    const clsEngRummy& eng = *Game().Eng;
    QString mode;
    if (eng.m_flgDemoMode) mode = eng.IsPlayingOut() ? QStringLiteral("Demo-Click to play") : QStringLiteral("Demo");
    else if (eng.m_flgWasAutoTestMode) mode = QStringLiteral("Autotest Mode");
    else if (eng.m_flgPlayoutGame) mode = QStringLiteral("Playout Game");
    else if (eng.m_flgPlayout) mode = QStringLiteral("Playout Hand");
    if (!mode.isEmpty()) {
        const QFont modeFont = TableFont(10, true);
        p.setFont(modeFont);
        const int y = pad.top() - Gfx(2 * 10 + 1);
        const QRect box(pad.left(), y, pad.width() + Gfx(100), p.fontMetrics().height());
        p.setPen(kNavy);
        p.drawText(box.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, mode);
        p.setPen(Qt::yellow);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, mode);
    }
}

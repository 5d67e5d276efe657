// Painting the score pad: the pad with its shadow, the knocker with the knock
// limit, names and scores, the hand counter, the deal number, the hint bar and
// the mode caption above the pad.
#include "table/frmView.h"

#include "core/runtime.h"
#include "rules/score_pad.h"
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

QColor ColourOf(PadColour c) {
    switch (c) {
        case PadColour::Green: return QColor(0, 128, 0);
        case PadColour::Red: return QColor(200, 0, 0);
        default: return kNavy;
    }
}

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

void frmView::DrawScorePad(QPainter& p, const ScorePadContents& contents) {
    if (!contents.visible || !isVisible()) return;
    const QRect pad(contents.left, contents.top, contents.width, contents.height);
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

    // The knocker, lit when somebody has gone out or South may knock with the raised card now.
    const bool lit = contents.largeKnocker;
    const QPixmap& knocker = m_pics.Knocker(lit);
    const QRect knock(contents.knockerLeft, contents.knockerTop, contents.knockerWidth, contents.knockerHeight);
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
    const QString limitText = QString::number(contents.knockLimit);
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
    if (!contents.deadwoodUnderKnocker.empty()) {
        p.setFont(TableFont(10, true));
        p.setPen(kNavy);
        const int textH = p.fontMetrics().height();
        p.drawText(QRect(middle.x() - Gfx(2) - knock.width(), knock.bottom() + 1, 2 * knock.width(), textH), Qt::AlignCenter,
                   QString::fromStdString(contents.deadwoodUnderKnocker));
    }

    // Names and scores, one line every 18 pixels; partners' scores between their two lines.
    const QFont padFont = TableFont(10, true, QStringLiteral("Comic Sans MS"));
    p.setFont(padFont);
    const int lineH = p.fontMetrics().height();
    const auto text = [&](QPoint topLeft, const QString& s, const QColor& c) {
        p.setPen(c);
        p.drawText(QRect(topLeft, QSize(Gfx(120), lineH)), Qt::AlignLeft | Qt::AlignTop, s);
    };
    text(at(SCORE_LEFT + NOBAG_OFFSET - 16, HEADER_TOP), QString::fromStdString(contents.heading), kNavy);
    const bool teams = contents.partnershipRule;
    for (size_t row = 0; row < contents.lines.size(); ++row) {
        const ScorePadLine& line = contents.lines[row];
        const int top = LINE1_TOP + 18 * static_cast<int>(row);
        QFont nameFont = padFont;
        // The seat whose turn it is stands out.
        nameFont.setUnderline(line.highlighted);
        p.setFont(nameFont);
        text(at(NAMES_LEFT, top), QString::fromStdString(line.name), ColourOf(line.colour));
        p.setFont(padFont);
        if (line.score.empty()) continue;
        if (!teams) text(at(SCORE_LEFT + NOBAG_OFFSET - 16, top), QString::fromStdString(line.score), ColourOf(line.colour));
        else text(at(SCORE_LEFT + NOBAG_OFFSET - 16, top + 18 / 2 + 2), QString::fromStdString(line.score), ColourOf(line.colour));
    }
    if (teams)
        for (int y : {LINE3_TOP - 3, LINE3_TOP - 2}) p.fillRect(QRect(pad.left() + 3, pad.top() + Gfx(LINE3_TOP) - (LINE3_TOP - y), pad.width() - 6, 1), Qt::red);
    if (!contents.deadwoodLine.empty()) text(at(NAMES_LEFT, LINE4_TOP), QString::fromStdString(contents.deadwoodLine), kNavy);

    // The hand counter, small and plain.
    p.setFont(TableFont(7, false, QStringLiteral("Arial")));
    p.setPen(kNavy);
    p.drawText(QRect(at(8, HEADER_TOP + 2), QSize(Gfx(80), Gfx(14))), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(contents.handCounter));

    // The deal's number at the table's top edge, so a deal can be named and played
    // again: a small plate in the status strip's colours, growing with the table.
    m_dealNumberRect = QRect();
    if (!contents.dealNumber.empty()) {
        const QFont dealFont = TableFont(8, true, QStringLiteral("Arial"));
        p.setFont(dealFont);
        const QString text = QString::fromStdString(contents.dealNumber);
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
    const int barH = contents.hintBarHeight;
    for (const HintBarButton& b : contents.hintBar) {
        if (b.width <= 0) continue;
        if (shadows) DrawShadow(p, QRectF(b.left, b.top, b.width, barH), Gfx(4), barH / 2.0);
        DrawBrassButton(p, b.left, b.top, QString::fromStdString(b.caption), 4, barFont, b.width, barH);
    }

    // What kind of game runs, above the pad.
    if (!contents.statusWord.empty()) {
        const QString mode = QString::fromStdString(contents.statusWord);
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

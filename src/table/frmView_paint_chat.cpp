// Painting the message log: the chat card under the text, the lines in their
// colours with links and lesson keywords underlined in blue, the scroll strip,
// and the entry line with its caret.
#include "table/frmView.h"

#include "session/clsChat.h"
#include "table/table_scale.h"

#include <QPainter>

namespace {
const QColor kLinkBlue(0, 0, 255);
QColor Colour(const ChatRgb& c) { return QColor(c.r, c.g, c.b); }
}  // namespace

QFont frmView::ChatFont() const { return TableFont(9); }

void frmView::DrawChat(QPainter& p, const clsChat::View& chat) {
    if (!chat.visible || chat.width <= 0 || chat.height <= 0) return;
    const QRect area(chat.left, chat.top, chat.width, chat.height);
    p.save();
    p.setClipRect(area);
    // The chat card's paper and edge, ruled here under each line of text: the
    // picture's own rules lie a fixed distance apart and the text's lines do not.
    QColor paper(252, 249, 236), edge(170, 160, 130);
    const QPixmap& card = m_pics.Icon("Images\\H_ChatCard.gif");
    if (!card.isNull()) {
        const QImage picture = card.toImage();
        const int middle = picture.width() / 2;
        if (picture.height() > 4) edge = picture.pixelColor(middle, 0), paper = picture.pixelColor(middle, 3);
    }
    p.setPen(edge);
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), Gfx(6), Gfx(6));
    const QFontMetrics rules(ChatFont());
    const int ruleWidth = std::max(1, Gfx(2) / 2);
    const int right = area.right() - chat.stripWidth - Gfx(2);
    // The red rule over the first line, a blue one under every line the panel holds.
    p.fillRect(QRect(area.left() + 2, chat.top + chat.firstLineY - std::max(2, Gfx(3)) - ruleWidth, right - area.left() - 2, ruleWidth),
               QColor(241, 185, 178));
    for (int row = 0; row < chat.rows; ++row) {
        const int baseline = chat.top + chat.firstLineY + row * chat.lineHeight + rules.ascent();
        p.fillRect(QRect(area.left() + 2, baseline + 2, right - area.left() - 2, ruleWidth), QColor(211, 225, 234));
    }
    // The scroll strip: an arrow up in its upper half, one down in its lower half.
    const int strip = chat.stripWidth;
    const QRect stripArea(area.right() - strip + 1, area.top() + 2, strip - 3, area.height() - 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawRoundedRect(stripArea, 4, 4);
    p.setBrush(QColor(60, 50, 30));
    const int cx = stripArea.center().x(), aw = std::max(3, strip / 4);
    const int up = stripArea.top() + stripArea.height() / 4, down = stripArea.bottom() - stripArea.height() / 4;
    p.drawPolygon(QPolygon({QPoint(cx - aw, up + aw / 2), QPoint(cx + aw, up + aw / 2), QPoint(cx, up - aw / 2)}));
    p.drawPolygon(QPolygon({QPoint(cx - aw, down - aw / 2), QPoint(cx + aw, down - aw / 2), QPoint(cx, down + aw / 2)}));

    const QFont font = ChatFont();
    p.setFont(font);
    const QFontMetrics fm(font);
    for (const clsChat::ViewLine& line : chat.lines) {
        const int baseline = chat.top + line.y + fm.ascent();
        for (const clsChat::Segment& s : line.segments) {
            const bool marked = s.link || s.keyword;
            QFont f = font;
            f.setUnderline(marked);
            p.setFont(f);
            p.setPen(marked ? kLinkBlue : Colour(line.color));
            p.drawText(chat.left + s.x, baseline, QString::fromStdString(s.text));
        }
    }
    if (chat.entering) {
        p.setFont(font);
        p.setPen(Qt::black);
        const QString text = QString::fromStdString(chat.entryText);
        const QString before = QString::fromStdString(chat.entryText.substr(0, static_cast<size_t>(chat.caretAt)));
        const int x = chat.left + Gfx(4), baseline = chat.top + chat.entryY + fm.ascent();
        p.drawText(x, baseline, text);
        // The caret: a thin bar where the next letter goes.
        const int caretX = x + fm.horizontalAdvance(before);
        p.drawLine(caretX, chat.top + chat.entryY + 1, caretX, chat.top + chat.entryY + fm.height() - 1);
    }
    p.restore();
}

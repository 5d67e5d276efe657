/*
 * Shows the last move in a non-modal window: who played and where the drawn card came from, with
 * the cards painted to the left by a painter the caller supplies. Fill copies LastPlayText into
 * m_info, sets the title and labels, and lays them out from the card size given at construction.
 * paintEvent draws the cards from that same m_info. The window fills again whenever it becomes
 * active, and a left click or any key hides it.
 */
#include "table/frmLast.h"

#include "table/info_windows.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace {
QLabel* Label(QWidget* parent, const char* name, const QString& style) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setStyleSheet(style);
    return l;
}
}  // namespace

frmLast::frmLast(CardPainter painter, QSize cardSize, QWidget* parent)
    : KeyMarkDialog(parent), m_painter(std::move(painter)), m_card(cardSize) {
    setWindowTitle(QStringLiteral("Last Play"));
    setObjectName(QStringLiteral("frmLast"));
    setModal(false);
    const QString heading = QStringLiteral("color: #ffffff; font: 10pt \"Liberation Sans\"; text-decoration: underline;");
    const QString value = QStringLiteral("color: #ffe27a; font: bold 10pt \"Liberation Sans\";");
    m_lblTitle = Label(this, "lblTitle", heading);
    m_lblLead = Label(this, "lblLead", value);
    m_lblFrom = Label(this, "lblFrom", heading);
    m_lblWon = Label(this, "lblWon", value);
    m_butOK = MakeButton(QStringLiteral("OK"), QStringLiteral("butOK"));
    connect(m_butOK, &QPushButton::clicked, this, &QWidget::hide);
    Fill();
}

// Joins the visible, non-empty label texts one per line. The From and Won labels drop out when
// there was no play.
QString frmLast::Texts() const {
    QStringList parts;
    for (const QLabel* l : {m_lblTitle, m_lblLead, m_lblFrom, m_lblWon})
        if (l->isVisibleTo(this) && !l->text().isEmpty()) parts << l->text();
    return parts.join(QLatin1Char('\n'));
}

void frmLast::Fill() {
    m_info = LastPlayText();
    setWindowTitle(QString::fromStdString(m_info.title));
    m_lblTitle->setText(QString::fromStdString(m_info.heading));
    m_lblLead->setText(QString::fromStdString(m_info.playedBy));
    m_lblFrom->setText(QString::fromStdString(m_info.drawnFrom));
    m_lblWon->setText(QString::fromStdString(m_info.drawnLabel));
    m_lblFrom->setVisible(m_info.hasPlay);
    m_lblWon->setVisible(m_info.hasPlay);
    // The texts start right of three card widths: the cards lie to their left.
    const int x = 3 * m_card.width() + 4;
    int y = 40;
    m_lblTitle->adjustSize();
    m_lblTitle->move(x, y);
    y = m_lblTitle->geometry().bottom() + 16;
    m_lblLead->adjustSize();
    m_lblLead->move(x, y);
    y = m_lblLead->geometry().bottom() + 2;
    m_lblFrom->adjustSize();
    // The From line sits 14 pixels further down than the spacing above, setting the drawn card
    // apart from who played.
    m_lblFrom->move(x, y + 14);
    y = m_lblFrom->geometry().bottom() + 2;
    m_lblWon->adjustSize();
    m_lblWon->move(x, y);
    int right = x;
    for (QLabel* l : {m_lblTitle, m_lblLead, m_lblFrom, m_lblWon}) right = std::max(right, l->geometry().right());
    m_butOK->adjustSize();
    // The button goes under whichever is lower: the card area, 1.8 card heights from y 40 plus 10,
    // or the last label. Cards 96 high give 40 + 172 + 10 = 222.
    const int buttonTop = std::max(40 + static_cast<int>(1.8 * m_card.height()) + 10, m_lblWon->geometry().bottom() + 10);
    // The button is centred under the Won label. When the button is the wider of the two, the next
    // line pulls it back to the texts' left edge.
    m_butOK->move(x + (m_lblWon->width() - m_butOK->width()) / 2, buttonTop);
    if (m_butOK->x() < x) m_butOK->move(x, buttonTop);
    right = std::max(right, m_butOK->geometry().right());
    resize(right + 24, buttonTop + m_butOK->height() + 8 + 14);
    update();
}

void frmLast::paintEvent(QPaintEvent* e) {
    KeyMarkDialog::paintEvent(e);
    if (!m_info.hasPlay || !m_painter) return;
    QPainter p(this);
    // The card drawn (a back when it came from the stock or was not taken), and the discard beside it.
    const int top = 40;
    // A card number below zero is drawn as -2, the back.
    m_painter(p, m_info.drawnCard >= 0 ? m_info.drawnCard : -2, 16, top);
    // The discard overlaps the drawn card. It is set three quarters of a card width plus 8 to the
    // right, and four fifths of a card height down.
    if (m_info.discardCard >= 0) m_painter(p, m_info.discardCard, 16 + m_card.width() * 3 / 4 + 8, top + m_card.height() * 4 / 5);
}

void frmLast::mousePressEvent(QMouseEvent* e) {
    // A click anywhere on the window puts it away.
    if (e->button() == Qt::LeftButton) {
        hide();
        return;
    }
    KeyMarkDialog::mousePressEvent(e);
}

void frmLast::changeEvent(QEvent* e) {
    // Coming to the front shows the move as it is now.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Fill();
    KeyMarkDialog::changeEvent(e);
}

void frmLast::KeyAction(QKeyEvent*) {
    // Any key puts it away.
    hide();
}

/*
 * Lays out and paints a window showing the cards each seat passed in the hand, drawing them
 * through a caller-supplied painter rather than as widgets. Fill takes a fresh view from
 * BuildPassedCards, replaces the name labels and records one rectangle per card in m_places, kept
 * parallel to the view's rows. It then sizes the window around the rows, the note and the OK
 * button, and paintEvent later walks those rectangles. Fill runs at construction and again
 * whenever the window becomes active; a left click, a key or OK hides it.
 */
#include "table/frmPassed.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace {
// Left margin for names, cards and note, and also the margin added after the widest item.
constexpr int kMargin = 24;
constexpr int kTop = 40;
}  // namespace

frmPassed::frmPassed(CardPainter painter, QSize cardSize, QWidget* parent)
    : KeyMarkDialog(parent), m_painter(std::move(painter)), m_card(cardSize) {
    setObjectName(QStringLiteral("frmPassed"));
    setModal(false);
    m_lblNote = new QLabel(this);
    m_lblNote->setObjectName(QStringLiteral("lblNote"));
    m_lblNote->setStyleSheet(QStringLiteral("color: #ffffff; font: 10pt \"Liberation Sans\";"));
    m_butOK = MakeButton(QStringLiteral("OK"), QStringLiteral("butOK"));
    connect(m_butOK, &QPushButton::clicked, this, &QWidget::hide);
    Fill();
}

void frmPassed::Fill() {
    m_view = BuildPassedCards();
    setWindowTitle(QString::fromStdString(m_view.title));
    // deleteLater hands the old labels to the event loop for removal; emptying both vectors keeps
    // them index-aligned with the new view's rows.
    for (QLabel* l : m_names) l->deleteLater();
    m_names.clear();
    m_places.clear();
    // Cards of a row overlap by two thirds, so a long row stays readable by its corners.
    const int step = std::max(m_card.width() / 3, 12);
    int y = kTop;
    int right = kMargin + m_card.width();
    for (const PassedCardsRow& row : m_view.rows) {
        QString caption = QString::fromStdString(row.name);
        // Cards flagged atOffer count as declined upcards and the rest as later passes, so one
        // declined and two later give ": declined the upcard, then let 2 go by".
        const int declined = static_cast<int>(std::count_if(row.cards.begin(), row.cards.end(), [](const PassedCard& c) { return c.atOffer; }));
        const int later = static_cast<int>(row.cards.size()) - declined;
        if (row.cards.empty()) caption += QStringLiteral(": nothing passed");
        else if (later == 0) caption += QStringLiteral(": declined the upcard");
        else if (declined == 0) caption += QStringLiteral(": let %1 go by").arg(later);
        else caption += QStringLiteral(": declined the upcard, then let %1 go by").arg(later);
        auto* name = new QLabel(caption, this);
        name->setObjectName(QStringLiteral("lblName"));
        name->setStyleSheet(QStringLiteral("color: #ffe27a; font: bold 10pt \"Liberation Sans\"; text-decoration: underline;"));
        name->adjustSize();
        name->move(kMargin, y);
        name->show();
        m_names.push_back(name);
        // right tracks the furthest right edge placed so far, starting from one card's width, and
        // later sets the window width.
        right = std::max(right, name->geometry().right());
        y = name->geometry().bottom() + 6;
        std::vector<QRect> places;
        for (size_t i = 0; i < row.cards.size(); ++i)
            places.emplace_back(kMargin + static_cast<int>(i) * step, y, m_card.width(), m_card.height());
        // A row without cards still gets an empty entry in m_places and only a 4-pixel gap, so
        // rows and places stay aligned.
        if (!places.empty()) {
            right = std::max(right, places.back().right());
            y += m_card.height() + 10;
        } else {
            y += 4;
        }
        m_places.push_back(std::move(places));
    }
    // The note is placed below the last row only when the view carries one.
    m_lblNote->setText(QString::fromStdString(m_view.note));
    m_lblNote->setVisible(!m_view.note.empty());
    if (!m_view.note.empty()) {
        m_lblNote->adjustSize();
        m_lblNote->move(kMargin, y);
        right = std::max(right, m_lblNote->geometry().right());
        y = m_lblNote->geometry().bottom() + 10;
    }
    m_butOK->adjustSize();
    // The window is at least as wide as the OK button plus both margins, and the button is centred
    // below everything else.
    const int width = std::max(right + kMargin, m_butOK->width() + 2 * kMargin);
    m_butOK->move((width - m_butOK->width()) / 2, y + 4);
    resize(width, m_butOK->geometry().bottom() + 8 + 14);
    update();
}

void frmPassed::paintEvent(QPaintEvent* e) {
    KeyMarkDialog::paintEvent(e);
    // Without a painter only the base dialog draws; both loops are bounded by the view and the
    // places, so neither is indexed past its end.
    if (!m_painter) return;
    QPainter p(this);
    for (size_t r = 0; r < m_places.size() && r < m_view.rows.size(); ++r)
        for (size_t i = 0; i < m_places[r].size() && i < m_view.rows[r].cards.size(); ++i)
            m_painter(p, m_view.rows[r].cards[i].card, m_places[r][i].x(), m_places[r][i].y());
}

void frmPassed::mousePressEvent(QMouseEvent* e) {
    // A click anywhere on the window puts it away.
    if (e->button() == Qt::LeftButton) {
        hide();
        return;
    }
    // Other mouse buttons go to the base dialog.
    KeyMarkDialog::mousePressEvent(e);
}

void frmPassed::changeEvent(QEvent* e) {
    // Coming to the front shows the hand as it is now.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Fill();
    KeyMarkDialog::changeEvent(e);
}

// Every key the base dialog hands to KeyAction hides the window.
void frmPassed::KeyAction(QKeyEvent*) { hide(); }

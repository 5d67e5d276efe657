#pragma once
// "Passed Cards": for each seat of the hand, the cards it let go by (the upcard it
// declined, and the top of the pile whenever it drew from the stock instead), as a
// row of cards under the seat's name.
#include "table/info_windows.h"
#include "table/qt_key_mark_dialog.h"

#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QPainter;

class frmPassed : public KeyMarkDialog {
    Q_OBJECT
public:
    // Draws a card (0..54 face up) at a place, as the table does.
    using CardPainter = std::function<void(QPainter&, int card, int x, int y)>;
    frmPassed(CardPainter painter, QSize cardSize, QWidget* parent = nullptr);
    const PassedCardsView& View() const { return m_view; }
    // Where each row's cards lie, one rectangle per card, rows in the view's order.
    const std::vector<std::vector<QRect>>& CardPlaces() const { return m_places; }
    // The name labels, in the view's order.
    const std::vector<QLabel*>& NameLabels() const { return m_names; }
    // Takes the hand as it stands now and lays the window out for it.
    void Fill();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void changeEvent(QEvent*) override;
    void KeyAction(QKeyEvent* e) override;

private:
    CardPainter m_painter;
    QSize m_card;
    PassedCardsView m_view;
    std::vector<QLabel*> m_names;
    std::vector<std::vector<QRect>> m_places;
    QLabel* m_lblNote = nullptr;
    QPushButton* m_butOK = nullptr;
};

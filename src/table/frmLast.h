#pragma once
// "Last Play": who moved last, where the card drawn came from and what was
// discarded, as the board tells it, with the cards to the left of the texts.
#include "core/clsBoard.h"
#include "table/qt_key_mark_dialog.h"

#include <QSize>
#include <functional>

class QLabel;
class QPushButton;
class QPainter;

class frmLast : public KeyMarkDialog {
    Q_OBJECT
public:
    // Draws a card (0..54 face up, -2 the back) at a place, as the table does.
    using CardPainter = std::function<void(QPainter&, int card, int x, int y)>;
    frmLast(CardPainter painter, QSize cardSize, QWidget* parent = nullptr);
    const LastPlayInfo& Info() const { return m_info; }
    QString Texts() const;
    // Lets the board fill the window again and lays it out.
    void Fill();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void changeEvent(QEvent*) override;
    void KeyAction(QKeyEvent* e) override;

private:
    CardPainter m_painter;
    QSize m_card;
    LastPlayInfo m_info;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblLead = nullptr;    // "Played by ..."
    QLabel* m_lblFrom = nullptr;    // "Drawn from"
    QLabel* m_lblWon = nullptr;     // where it came from
    QPushButton* m_butOK = nullptr;
};

#pragma once
// The winner window at the end of a game: the winner line in large letters with a
// shadow, the line below it, a trophy or a medal at both ends, and four buttons.
#include "rules/qt_brass_dialog.h"

#include <vector>

class QPushButton;

class frmWinner : public BrassDialog {
    Q_OBJECT
public:
    enum class Answer { Continue, ExitGame };
    explicit frmWinner(const std::vector<std::string>& lines, QWidget* parent = nullptr);
    Answer GetAnswer() const { return m_answer; }
    // "Trophy" or "Medal", chosen at random with even chances.
    QString Award() const { return m_award; }
    QString WinnerLine() const { return m_winner; }
    QString SecondLine() const { return m_second; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void Statistics();
    void History();
    void Exit();

    QString m_winner, m_second, m_award;
    QPixmap m_picture;
    QPushButton* m_buttons[4];
    Answer m_answer = Answer::Continue;
};

#pragma once
// The hand-score window: the result lines of the hand just scored, and two sets
// of buttons: Continue, Other, Help; or View plays, Report, Rebid/Play and Cancel.
#include "rules/qt_brass_dialog.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

class frmScore : public BrassDialog {
    Q_OBJECT
public:
    explicit frmScore(QWidget* parent = nullptr);
    bool IsSecondSet() const { return m_second; }
    QStringList Lines() const;

protected:
    void keyPressEvent(QKeyEvent*) override;

private:
    void ShowSet(bool second);
    void Continue();
    void Help();
    void ViewPlays();
    void Report();
    void RebidPlay();
    // Runs the button's action when it is there to be pressed.
    void Press(QPushButton* b);

    QPushButton* m_butContinue;
    QPushButton* m_butOther;
    QPushButton* m_butHelp;
    QPushButton* m_butView;
    QPushButton* m_butReport;
    QPushButton* m_butRebid;
    QList<QLabel*> m_lines;
    bool m_second = false;
};

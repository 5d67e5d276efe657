#pragma once
// "Play History": the last 40 lines of the hand's play history and the player's
// record of games won, with OK, Save and More stats.
#include "table/qt_key_mark_dialog.h"

class QLabel;
class QPushButton;

class frmHistory : public KeyMarkDialog {
    Q_OBJECT
public:
    explicit frmHistory(QWidget* parent = nullptr);
    QString HistoryText() const;
    QString ResultText() const;
    // Reads the history and the record again and lays the window out for them.
    void Fill();

protected:
    void showEvent(QShowEvent*) override;
    void KeyAction(QKeyEvent* e) override;

private:
    void Save();
    void MoreStats();

    QLabel* m_lblPassed = nullptr;
    QLabel* m_lblLast = nullptr;
    QPushButton* m_butStats = nullptr;
    QPushButton* m_butSave = nullptr;
    QPushButton* m_butOK = nullptr;
};

#pragma once
// "Current Game Variation Summary": the rules in force, shown beside the table
// without holding the game up.
#include "table/qt_key_mark_dialog.h"

class QLabel;
class QPushButton;

class frmGameInfo : public KeyMarkDialog {
    Q_OBJECT
public:
    explicit frmGameInfo(QWidget* parent = nullptr);
    QString InfoText() const;
    // Takes the summary of the rules in force and lays the window out for it.
    void Fill();

protected:
    void KeyAction(QKeyEvent* e) override;

private:
    QLabel* m_lblGameInfo = nullptr;
    QPushButton* m_butOK = nullptr;
    QPushButton* m_butHelp = nullptr;
};

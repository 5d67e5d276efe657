#pragma once
// The download window: the file's name, a brass progress bar with its
// percentage, Pause / Continue and Cancel. It starts the fetch once shown and
// closes itself when the fetch has ended.
#include "rules/qt_brass_dialog.h"

class DownloadDialog;
class QLabel;
class QPushButton;

class frmDownloadDialog : public BrassDialog {
    Q_OBJECT
public:
    frmDownloadDialog(DownloadDialog& state, QWidget* parent = nullptr);
    ~frmDownloadDialog() override;

protected:
    void showEvent(QShowEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void reject() override;

private:
    void Refresh();

    DownloadDialog& m_state;
    QLabel* m_text = nullptr;
    QLabel* m_percent = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_startQueued = false;
};

#pragma once
// The picture chooser: a grid of small previews with their names. The mouse or
// the arrow keys move a rounded frame from picture to picture; a click, Enter
// or a digit chooses. Free pictures are shown darkened. For pictures of one
// kind (deck backs, card faces, felts) Browse brings in a picture of one's own
// and Download leads to the add-on manager.
#include "addons/picture_chooser.h"
#include "rules/qt_brass_dialog.h"

#include <memory>
#include <vector>

class QPushButton;
class QToolButton;

class frmSelect : public BrassDialog {
    Q_OBJECT
public:
    frmSelect(SelectForm& form, QWidget* parent = nullptr);
    // A chooser of pictures alone, with a form of its own.
    frmSelect(const QString& caption, const std::vector<PictureChoice>& choices, QWidget* parent = nullptr);
    ~frmSelect() override;
    // Shows the window until the form is done: the index chosen, or -1.
    int Run();
    SelectForm& Form() { return m_form; }

    static constexpr int kCellWidth = 90;
    static constexpr int kCellHeight = 60;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void Build();
    bool HandleKey(QKeyEvent* event);
    // After every action: the frame where the form has it, and the window
    // closed once the form is done.
    void Sync();

    std::unique_ptr<SelectForm> m_owned;
    SelectForm& m_form;
    std::vector<QToolButton*> m_cells;
    QPushButton* m_butBrowse = nullptr;
    QPushButton* m_butDownload = nullptr;
};

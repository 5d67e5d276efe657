/*
 * Declares the details window, which holds a DetailsForm reference and exposes its widgets through
 * accessors named after their object names.
 */
#pragma once
// "Details on ...'s playing style": the details window over a DetailsForm.
#include "rules/qt_brass_dialog.h"

#include <array>

class DetailsForm;
class FaceTile;
class QLabel;

class frmDetails : public BrassDialog {
    Q_OBJECT
public:
    frmDetails(DetailsForm& form, QWidget* parent = nullptr);
    static void Run(DetailsForm& form, QWidget* parent);

    FaceTile* picPerson() const { return m_picture; }
    // i must be 0 to 3; it is not checked.
    QLabel* lblLevel(int i) const { return m_levels[static_cast<size_t>(i)]; }
    QLabel* lblCaption() const { return m_caption; }
    QPushButton* butOK() const { return m_ok; }
    QPushButton* butChangePlayers() const { return m_change; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refresh();

    // Not owned: the form must outlive the window.
    DetailsForm& m_form;
    QLabel* m_caption = nullptr;
    FaceTile* m_picture = nullptr;
    std::array<QLabel*, 4> m_levels{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_change = nullptr;
};

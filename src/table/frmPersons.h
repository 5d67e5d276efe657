#pragma once
// "Select the computer personalities to play with...": the opponents window
// over a PersonsForm. It draws the categories, the faces and the three seats and
// hands every click and key to the form.
#include "rules/qt_brass_dialog.h"

#include <array>

class PersonsForm;
class FaceTile;
class QComboBox;
class QLabel;

class frmPersons : public BrassDialog {
    Q_OBJECT
public:
    frmPersons(PersonsForm& form, QWidget* parent = nullptr);
    static void Run(PersonsForm& form, QWidget* parent);

    QComboBox* cmbCategory() const { return m_category; }
    FaceTile* picFace(int i) const { return m_faces[static_cast<size_t>(i)]; }
    // seat: WEST, NORTH or EAST.
    FaceTile* picSeat(int seat) const { return m_seats[static_cast<size_t>(seat - 1)]; }
    QLabel* lblDetails() const { return m_details; }
    QPushButton* butOK() const { return m_ok; }
    QPushButton* butCancel() const { return m_cancel; }
    QPushButton* butReset() const { return m_reset; }
    QPushButton* butHelp() const { return m_help; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows what the form holds now; closes the window once the form is done.
    void Refresh();

    PersonsForm& m_form;
    QComboBox* m_category = nullptr;
    std::array<FaceTile*, 8> m_faces{};
    std::array<FaceTile*, 3> m_seats{};
    QLabel* m_details = nullptr;
    QLabel* m_happy = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_help = nullptr;
    bool m_refreshing = false;
};

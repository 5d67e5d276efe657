/*
 * Declares the character editor, which holds an EditPersForm reference and exposes its widgets
 * through accessors named after their object names.
 */
#pragma once
// "Edit ...'s playing style": the character editor over an EditPersForm.
#include "rules/qt_brass_dialog.h"

#include <array>

class EditPersForm;
class FaceTile;
class QComboBox;
class QLabel;
class QLineEdit;

class frmEditPers : public BrassDialog {
    Q_OBJECT
public:
    frmEditPers(EditPersForm& form, QWidget* parent = nullptr);
    static void Run(EditPersForm& form, QWidget* parent);

    QLineEdit* txtName() const { return m_name; }
    QLineEdit* txtPicture() const { return m_pictureField; }
    FaceTile* picPerson() const { return m_picture; }
    FaceTile* picHappy() const { return m_happy; }
    // i must be 0 to 3; it is not checked.
    QComboBox* cmbLevel(int i) const { return m_levels[static_cast<size_t>(i)]; }
    QPushButton* butOK() const { return m_ok; }
    QPushButton* butCancel() const { return m_cancel; }
    QPushButton* butReset() const { return m_reset; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    void TakeFields();

    // Not owned: the form must outlive the window.
    EditPersForm& m_form;
    QLabel* m_caption = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_pictureField = nullptr;
    FaceTile* m_picture = nullptr;
    FaceTile* m_happy = nullptr;
    std::array<QComboBox*, 4> m_levels{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_reset = nullptr;
    // True while Refresh writes the widgets; the edit and level handlers check it and then leave
    // the form alone.
    bool m_refreshing = false;
};

/*
 * Declares the replacement chooser, a dialog that mirrors a PlayerSelectionForm and passes its
 * picks and button presses back to the form.
 */
#pragma once
// "Choose replacement for ... position": the replacement window over a
// PlayerSelectionForm.
#include "rules/qt_brass_dialog.h"

#include <array>

class PlayerSelectionForm;
class FaceTile;
class QLabel;
class QListWidget;

class frmPlayerSelection : public BrassDialog {
    Q_OBJECT
public:
    frmPlayerSelection(PlayerSelectionForm& form, QWidget* parent = nullptr);
    // Builds the window over the form, centres it over parent and runs it modally.
    static void Run(PlayerSelectionForm& form, QWidget* parent);

    // The Beginner, Intermediate and Expert lists.
    QListWidget* lstGroup(int g) const { return m_groups[static_cast<size_t>(g)]; }
    FaceTile* picPerson() const { return m_picture; }
    QLabel* lblDescription() const { return m_description; }
    QLabel* lblLevel(int i) const { return m_levels[static_cast<size_t>(i)]; }
    QPushButton* butOK() const { return m_ok; }
    QPushButton* butCancel() const { return m_cancel; }
    QPushButton* butHelp() const { return m_help; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Mirrors the form into the widgets, or closes the dialog once the form is done.
    void Refresh();

    // Held by reference, so the form must outlive the window.
    PlayerSelectionForm& m_form;
    std::array<QListWidget*, 3> m_groups{};
    FaceTile* m_picture = nullptr;
    QLabel* m_description = nullptr;
    // One label per entry of the form's levelLines.
    std::array<QLabel*, 4> m_levels{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    // Set while Refresh writes rows, so those rows are not taken as picks.
    bool m_refreshing = false;
};

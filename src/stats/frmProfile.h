#pragma once
// "What's your name?": the profile window over a ProfileForm. It lays the form
// out and hands every edit, click and key to it.
#include "rules/qt_brass_dialog.h"

class ProfileForm;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmProfile : public BrassDialog {
    Q_OBJECT
public:
    frmProfile(ProfileForm& form, QWidget* parent = nullptr);
    // Shows the window until the form is done.
    static void Run(ProfileForm& form, QWidget* parent);

    QComboBox* cmbName() const { return m_name; }
    QLineEdit* txtFrom() const { return m_from; }
    QPlainTextEdit* txtInfo() const { return m_info; }
    QLabel* picPerson() const { return m_picture; }
    QPushButton* butPicture() const { return m_changeFace; }
    QPushButton* butOK() const { return m_ok; }
    QPushButton* butHelp() const { return m_help; }
    QPushButton* butDelete() const { return m_delete; }
    QPushButton* butCancel() const { return m_cancel; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows what the form holds now; closes the window once the form is done.
    void Refresh();
    void DrawPortrait();
    void PickTypedName();

    ProfileForm& m_form;
    QLabel* m_caption = nullptr;
    QComboBox* m_name = nullptr;
    QLineEdit* m_from = nullptr;
    QPlainTextEdit* m_info = nullptr;
    QLabel* m_picture = nullptr;
    QPushButton* m_changeFace = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_refreshing = false;
};

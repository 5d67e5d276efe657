#pragma once
// The game's own message box: a borderless dialog framed in brass, with the
// plain, OK/Cancel, Yes/No/Cancel and Yes/No forms and a one-line input form.
#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class ProgramFolder;

class frmConfirm : public QDialog {
    Q_OBJECT
public:
    // The standard answers.
    enum Result { OK = 1, Cancel = 2, Yes = 6, No = 7 };
    // Button sets: 0 OK; 1 OK, Cancel; 3 Yes, No, Cancel; 4 Yes, No.
    frmConfirm(QWidget* parent, const QString& text, int style, const QString& title, const ProgramFolder* folder);
    // The input form: the prompt, a text box with the proposal, OK and Cancel.
    frmConfirm(QWidget* parent, const QString& prompt, const QString& title, const QString& proposed, int maxLength,
               const ProgramFolder* folder);

    // Asks modally and answers one of the Result codes (a dialog closed any other way answers Cancel).
    // Falls back to the platform's box when the frame pictures are missing or a box is already up.
    static int Ask(QWidget* parent, const QString& text, int style, const QString& title, const ProgramFolder* folder);
    // The text typed, or empty when cancelled.
    static QString Input(QWidget* parent, const QString& prompt, const QString& title, const QString& proposed,
                         int maxLength, const ProgramFolder* folder);

    QLineEdit* TextBox() const { return m_edit; }
    const std::vector<QPushButton*>& Buttons() const { return m_buttons; }
    QString Text() const;

protected:
    void keyPressEvent(QKeyEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void Build(const QString& text, const QString& title, const ProgramFolder* folder);
    void AddButton(const QString& caption, int result);
    // The dialog frame's eight pictures, found along the search path; false when any is missing.
    bool LoadFrame(const ProgramFolder* folder);

    int m_style = 0;
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
    std::vector<QPushButton*> m_buttons;
    QString m_title;
    QString m_buttonPicture;
    QPixmap m_frame[8];   // top left, top, top right, left, right, bottom left, bottom, bottom right
    bool m_hasFrame = false;
    QPoint m_dragFrom;
};

#pragma once
// The option dialog: a column of brass buttons, one per row of the dialog's
// logic (clsOptsDlg), above OK, Cancel and Help. The window draws the rows it is
// handed and passes every click and key back; nested dialogs replace the rows in
// the same window.
#include "rules/qt_brass_dialog.h"

#include <QPointer>
#include <vector>

class clsOptsDlg;
class QPushButton;
class OptsDropDown;

class frmOptsDlg : public BrassDialog {
    Q_OBJECT
public:
    static constexpr int kMaxRowButtons = 15;
    frmOptsDlg(clsOptsDlg& logic, QWidget* parent);
    ~frmOptsDlg() override;

    // Lays the rows out again from the logic (after a nested dialog changed them).
    void InitForm();
    QPushButton* butOption(int i) const { return i >= 0 && i < kMaxRowButtons ? m_rows[static_cast<size_t>(i)] : nullptr; }
    QPushButton* butOK() const { return m_ok; }
    QPushButton* butCancel() const { return m_cancel; }
    QPushButton* butHelp() const { return m_help; }
    // -3 OK, -2 Cancel, -1 Help, 0.. a row.
    int Focused() const { return m_focus; }
    // The open drop-down list, or null.
    OptsDropDown* DropDown() const { return m_drop; }
    void OpenDropDown(int row);
    // Picks an item of the open list (0-based) as a click on it would.
    void PickDropDownItem(int item);
    void CloseDropDown();

signals:
    // After every action handed to the logic: a loop waiting for a nested dialog
    // looks again whether it is done.
    void stateChanged();

protected:
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    bool eventFilter(QObject*, QEvent*) override;
    void done(int r) override;
    void paintEvent(QPaintEvent*) override;

private:
    void Act(int element, bool forward);
    void AfterAction();
    void SetFocusTo(int element);
    QString RowText(int row) const;
    int WidestRowText(int row) const;
    QFont TitleFont() const;
    QPushButton* Element(int element) const;

    clsOptsDlg& m_logic;
    std::vector<QPushButton*> m_rows;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    int m_focus = -3;
    int m_generation = -1;
    int m_keyDown = 0;
    int m_baseHeight = 0;
    int m_rowWidth = 320;
    int m_titleHeight = 24;
    OptsDropDown* m_drop = nullptr;
};

// The list of a choice row's captions over the darkened dialog.
class OptsDropDown : public QWidget {
    Q_OBJECT
public:
    OptsDropDown(frmOptsDlg* dialog, int row, std::vector<QString> items, int current, QRect rowRect);
    int Row() const { return m_row; }
    int Highlighted() const { return m_highlight; }
    int Count() const { return static_cast<int>(m_items.size()); }
    QString Item(int i) const { return i >= 0 && i < Count() ? m_items[static_cast<size_t>(i)] : QString(); }
    // Where item i is drawn.
    QRect ItemRect(int i) const;
    void Move(int step);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    frmOptsDlg* m_dialog;
    int m_row;
    std::vector<QString> m_items;
    int m_highlight;
    int m_itemHeight = 26;
    QRect m_area;
    int m_rotation = 0;
};

#pragma once
// A read-only fixed-pitch text in the brass style: the game scoring history, and
// the play history of a hand.
#include "rules/qt_brass_dialog.h"

class QPlainTextEdit;

class frmScoreHistory : public BrassDialog {
    Q_OBJECT
public:
    frmScoreHistory(const QString& caption, const QString& text, QWidget* parent = nullptr);
    QString Text() const;
    QString Caption() const { return m_caption; }

    // The menu command: refuses before the first hand is scored, else shows the table.
    static void ShowGameHistory(QWidget* over);

protected:
    void keyPressEvent(QKeyEvent*) override;

private:
    QString m_caption;
    QPlainTextEdit* m_text;
};

#pragma once
// The main window: the painted table, the prompt and the status line.
#include <QPixmap>
#include <QString>
#include <QWidget>

class ProgramFolder;

class frmView : public QWidget {
    Q_OBJECT
public:
    explicit frmView(const ProgramFolder& folder, QWidget* parent = nullptr);

    bool IsCloseRequested() const { return m_closeRequested; }
    void SetMenusEnabled(bool enabled) { m_menusEnabled = enabled; }
    bool MenusEnabled() const { return m_menusEnabled; }
    void SetPrompt(const QString& text);
    void SetStatus(const QString& text);
    QString Prompt() const { return m_prompt; }
    QString Status() const { return m_status; }
    void RefreshTable();
    void ShowHandOver();
    // The felt picture the table is painted with (null when none was found).
    const QPixmap& Felt() const { return m_felt; }

public slots:
    void BringToFront();

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void RebuildBackground();
    void Choose();

    QPixmap m_felt;
    QPixmap m_background;   // the table as painted at the current size
    QString m_prompt;
    QString m_status;
    bool m_menusEnabled = false;
    bool m_closeRequested = false;
};

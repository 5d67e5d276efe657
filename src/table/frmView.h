#pragma once
// The main window: the painted table, the prompt and the status line.
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class ProgramFolder;
struct MenuRequest;

class frmView : public QWidget {
    Q_OBJECT
public:
    explicit frmView(const ProgramFolder& folder, QWidget* parent = nullptr);

    bool IsCloseRequested() const { return m_closeRequested; }
    void SetMenusEnabled(bool enabled) { m_menusEnabled = enabled; }
    bool MenusEnabled() const { return m_menusEnabled; }
    void SetPrompt(const QString& text);
    // flgContrast lights the strip up until the pace delay has passed.
    void SetStatus(const QString& text, bool flgContrast = false);
    bool IsStatusHighlighted() const { return m_statusHighlighted; }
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
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    bool focusNextPrevChild(bool) override { return false; }   // Tab belongs to the table

private:
    void RebuildBackground();
    // Hands the balloon's place to the indicator before a click is judged.
    void SyncPrompt();
    // Opens the pop-up menu a click or key asked for, and runs the item chosen.
    void OpenRequestedMenu();
    // The main window's own keys (Ctrl+N, Ctrl+H, ...); true when the key was one.
    bool CommandKey(QKeyEvent* e);
    void UpdateCursor();
    // The card being carried to the discard pile, under the pointer.
    void DrawCarriedCard(QPainter& p);
    // Hands the window size to the layout in the game objects (table size, seats, piles, pad).
    void UpdateLayout();
    // A game picture found along the search path, loaded once (the 150% variant on HiDPI screens).
    QPixmap Picture(const std::string& name, bool largeVariant = false);
    void PaintTable(QPainter& p);
    void DrawCard(QPainter& p, int card, int x, int y, int raiseMark = 0);
    void DrawHands(QPainter& p);
    void DrawMeldsFaceUp(QPainter& p, int seat);
    void DrawPiles(QPainter& p);
    void DrawFaces(QPainter& p);
    void DrawScorePad(QPainter& p);
    void DrawPromptAndStatus(QPainter& p);

    QPixmap m_felt;
    QPixmap m_background;   // the table as painted at the current size
    QPixmap m_frame;        // the back-buffer every paint is composed in
    QHash<QString, QPixmap> m_pictures;
    QRect m_promptRect;     // where the prompt balloon was last painted
    QString m_prompt;
    QString m_status;
    bool m_statusHighlighted = false;
    QPoint m_pointer;   // where the pointer was last seen over the table
    QTimer* m_statusTimer = nullptr;
    bool m_menusEnabled = false;
    bool m_closeRequested = false;
    static constexpr int kStatusHeight = 24;
};

#pragma once
// The look every small window of the game shares: no title bar, a felt-green face
// inside a brass frame, brass buttons, and dragging by any part of its surface.
#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <string>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A picture of the game found along the search path (null when there is none);
// pictures drawn on black get black as their mask.
QPixmap GamePicture(const std::string& name, bool blackIsClear = false);

class BrassDialog : public QDialog {
    Q_OBJECT
public:
    explicit BrassDialog(QWidget* parent = nullptr);
    // A brass button named for tests and keys; no button is a default button,
    // the window's own keys decide what Enter does. Tab reaches it, Space presses it.
    QPushButton* MakeButton(const QString& text, const QString& objectName);
    // The column a window of the game is laid out in: its margins and spacing.
    QVBoxLayout* MakeColumn();
    // The window's heading in bold brass, added at the top of the column.
    QLabel* AddHeading(QVBoxLayout* column, const QString& text = {});
    // Centres the window over another (the main window), or the screen.
    void CentreOver(QWidget* other);

protected:
    void showEvent(QShowEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QPoint m_grab;
    bool m_dragging = false;
};

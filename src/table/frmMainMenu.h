#pragma once
// The start menu over the table: the title with its shimmer, three large picture
// buttons (continue or the tutorial, a new game, exit) and a lower area of help
// pictures. The window draws and passes input on; what it means is decided in
// table/start_menu.
#include "rules/qt_brass_dialog.h"
#include "table/start_menu.h"

#include <QPixmap>
#include <QTimer>
#include <array>
#include <vector>

class frmMainMenu : public BrassDialog {
    Q_OBJECT
public:
    explicit frmMainMenu(QWidget* parent = nullptr);

    // The title button chosen (startmenu::kContinue ...), kNone when the menu closed otherwise.
    int Choice() const { return m_choice; }
    const startmenu::Menu& Presenter() const { return m_menu; }
    // The picture the first button shows ("\Images\butTitleContinue.gif" or the tutorial's).
    const char* FirstButtonPicture() const { return m_firstPicture; }
    // The shimmer frame on show (0-based) and the number of frames found.
    int ShimmerFrame() const { return m_shimmerFrame; }
    int ShimmerFrameCount() const { return static_cast<int>(m_frames.size()); }
    // The centre of a button in window coordinates.
    QPoint ButtonCentre(int button) const;
    // Does what a click on the button does.
    void Activate(int button);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void changeEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void ShimmerTick();

    std::array<QPixmap, startmenu::kButtonSlots> m_buttons;
    QPixmap m_titleArea, m_gameName;
    std::vector<QPixmap> m_frames;
    const char* m_firstPicture = nullptr;
    startmenu::Menu m_menu;
    startmenu::ShimmerSchedule m_shimmer;
    QTimer m_shimmerTimer;
    int m_shimmerFrame = 0;
    int m_pressed = startmenu::kNone;
    int m_choice = startmenu::kNone;
};

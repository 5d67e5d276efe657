#pragma once
// The picture chooser: a grid of small previews with their names; a click on one
// chooses it. Free pictures are shown darkened.
#include "core/host.h"

#include <QDialog>

#include <vector>

class frmSelect : public QDialog {
    Q_OBJECT
public:
    frmSelect(const QString& caption, const std::vector<PictureChoice>& choices, QWidget* parent = nullptr);
    // Shows the window until a picture is chosen or the window is closed: the index, or -1.
    int Run();

    static constexpr int kCellWidth = 90;
    static constexpr int kCellHeight = 60;

private:
    int m_chosen = -1;
};

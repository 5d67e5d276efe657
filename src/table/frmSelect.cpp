#include "table/frmSelect.h"
#include "platform/qt_dialog_run.h"

#include "addons/qt_pictures.h"
#include "platform/qt_game_look.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A preview cell: the picture stretched into the cell, darkened when it is a free one.
QPixmap Preview(const PictureChoice& choice) {
    QPixmap cell(frmSelect::kCellWidth, frmSelect::kCellHeight);
    cell.fill(Qt::darkGray);
    std::string name = choice.file;
    while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.erase(0, 1);
    QLabel scratch;
    scratch.setObjectName(QStringLiteral("Unscaled"));
    QPainter p(&cell);
    if (SafeFindLoadPicture(scratch, name, false)) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(cell.rect(), scratch.pixmap());
    }
    if (choice.shadowed) p.fillRect(cell.rect(), QColor(0, 0, 0, 90));
    return cell;
}

}  // namespace

frmSelect::frmSelect(const QString& caption, const std::vector<PictureChoice>& choices, QWidget* parent) : QDialog(parent) {
    ApplyGameLook();
    setWindowTitle(caption);
    setModal(true);
    auto* grid = new QGridLayout;
    const int columns = std::max(1, std::min(5, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(choices.size()))))));
    for (size_t i = 0; i < choices.size(); ++i) {
        auto* cell = new QToolButton;
        cell->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        cell->setIcon(QIcon(Preview(choices[i])));
        cell->setIconSize(QSize(kCellWidth, kCellHeight));
        QString label = QString::fromStdString(choices[i].label);
        label.remove(QStringLiteral("Free\\"));
        cell->setText(label);
        cell->setToolTip(label);
        cell->setObjectName(QStringLiteral("cell%1").arg(i));
        // A picture without a label (the game menu's buttons) is named by its file.
        const QString file = QString::fromStdString(choices[i].file);
        cell->setProperty("file", file);
        cell->setAccessibleName(label.isEmpty() ? file.section('\\', -1).section('.', 0, 0) : label);
        cell->setAutoRaise(true);
        const int index = static_cast<int>(i);
        connect(cell, &QToolButton::clicked, this, [this, index] {
            m_chosen = index;
            accept();
        });
        grid->addWidget(cell, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
    auto* inner = new QWidget;
    inner->setLayout(grid);
    auto* scroll = new QScrollArea;
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    // Room for up to four rows of cells with their labels before the list scrolls.
    resize(std::min(columns, 5) * (kCellWidth + 24) + 40, std::min(static_cast<int>((choices.size() + columns - 1) / columns), 4) * (kCellHeight + 48) + 80);
}

int frmSelect::Run() {
    m_chosen = -1;
    return RunDialog(*this) == QDialog::Accepted ? m_chosen : -1;
}

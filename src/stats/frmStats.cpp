/*
 * Builds the statistics dialog as a grid: a header label per column, a value label per row and
 * column, and below them a label per column for the rating title and its practice-help note,
 * beside a ladder of every rating title. The row captions come from a view built at construction;
 * each Fill replaces m_view with LoadStatsView and rewrites the names, values, visibility and
 * colours from it, while the number of grid rows stays as the constructor built it. Toggle and
 * Reset call Fill again, and each showing starts over in percentage mode. Keys are turned into
 * button clicks, so keyboard and mouse take the same path.
 */
#include "stats/frmStats.h"

#include "core/game_objects.h"
#include "core/host.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Formats a RatingColor as a style sheet colour, e.g. (200, 30, 30) gives "rgb(200,30,30)".
QString Css(const RatingColor& c) { return QStringLiteral("rgb(%1,%2,%3)").arg(c.red).arg(c.green).arg(c.blue); }

// Dark titles (black, deep red, blue) on the green felt would vanish: they sit on a light chip.
QString ChipStyle(const RatingColor& c) {
    // A weighted brightness with weights 3, 6 and 1 (summing to 10): below 1200 means an average
    // under 120 of 255. Pure blue gives 255 and is dark, so it gets the light chip; yellow (255,
    // 255, 0) gives 2295 and gets the dark green chip.
    const bool dark = c.red * 3 + c.green * 6 + c.blue < 1200;
    return QStringLiteral("QLabel { color: %1; background: %2; border-radius: 3px; padding: 1px 4px; "
                          "font: bold 9pt \"Liberation Sans\"; }")
        .arg(Css(c), dark ? QStringLiteral("#f3ead0") : QStringLiteral("#23402a"));
}
}  // namespace

frmStats::frmStats(QWidget* parent) : KeyMarkDialog(parent) {
    setWindowTitle(QStringLiteral("Detailed Player Statistics"));
    setObjectName(QStringLiteral("frmStats"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 14, 18, 16);
    auto* title = new QLabel(windowTitle(), this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font: bold 13pt \"Liberation Serif\"; color: #f6dc8c;"));
    outer->addWidget(title);

    auto* body = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(5);
    const QString cream = QStringLiteral("color: #f3ead0; font: 9pt \"Liberation Sans\";");
    const QString yellow = QStringLiteral("color: #ffe27a; font: bold 9pt \"Liberation Sans\";");
    // This view supplies the row captions for the grid; Fill replaces it before anything is shown.
    m_view = BuildStatsView({}, true, {});
    // Grid column 0 holds the row captions, so the player columns sit in columns 1 to
    // kStatsColumns.
    for (int c = 0; c < kStatsColumns; ++c) {
        m_names[c] = new QLabel(this);
        m_names[c]->setObjectName(QStringLiteral("lblName%1").arg(c));
        m_names[c]->setAlignment(Qt::AlignCenter);
        m_names[c]->setStyleSheet(QStringLiteral("color: #ffffff; font: bold 10pt \"Liberation Sans\"; "
                                                 "text-decoration: underline;"));
        grid->addWidget(m_names[c], 0, c + 1);
        grid->setColumnMinimumWidth(c + 1, 118);
    }
    // Grid row 0 holds the names, so view row r goes into grid row r + 1, and m_values gets one
    // array of labels per row in view order.
    for (size_t r = 0; r < m_view.rows.size(); ++r) {
        auto* caption = new QLabel(Q(m_view.rows[r]), this);
        caption->setObjectName(QStringLiteral("lblRow%1").arg(r));
        caption->setStyleSheet(yellow);
        grid->addWidget(caption, static_cast<int>(r) + 1, 0);
        std::array<QLabel*, kStatsColumns> row{};
        for (int c = 0; c < kStatsColumns; ++c) {
            row[c] = new QLabel(this);
            row[c]->setObjectName(QStringLiteral("lblValue%1_%2").arg(r).arg(c));
            row[c]->setAlignment(Qt::AlignCenter);
            row[c]->setStyleSheet(cream);
            grid->addWidget(row[c], static_cast<int>(r) + 1, c + 1);
        }
        m_values.push_back(row);
    }
    // The second rating label: the title again, with how many games had practice help.
    const int below = static_cast<int>(m_view.rows.size()) + 1;
    // These labels take the grid row below the last value row: with 8 view rows, the values fill
    // grid rows 1 to 8 and these go into row 9.
    for (int c = 0; c < kStatsColumns; ++c) {
        m_assisted[c] = new QLabel(this);
        m_assisted[c]->setObjectName(QStringLiteral("lblAssisted%1").arg(c));
        m_assisted[c]->setAlignment(Qt::AlignCenter);
        m_assisted[c]->setWordWrap(true);
        m_assisted[c]->setStyleSheet(QStringLiteral("color: #cfe6cf; font: italic 8pt \"Liberation Sans\";"));
        grid->addWidget(m_assisted[c], below, c + 1);
    }
    body->addLayout(grid, 1);

    // The ladder of titles, the top one first.
    auto* ladder = new QVBoxLayout;
    ladder->setSpacing(2);
    auto* ladderTitle = new QLabel(QStringLiteral("Ratings"), this);
    ladderTitle->setStyleSheet(yellow);
    ladder->addWidget(ladderTitle);
    // Each ladder title sits on the chip that ChipStyle picks for its own colour.
    for (const std::string& t : RatingTitles()) {
        auto* l = new QLabel(Q(t), this);
        l->setStyleSheet(ChipStyle(RatingTitleColor(t)));
        ladder->addWidget(l);
        m_titles.push_back(l);
    }
    ladder->addStretch();
    body->addSpacing(10);
    body->addLayout(ladder);
    outer->addLayout(body);

    auto* buttons = new QHBoxLayout;
    m_butOK = MakeButton(QStringLiteral("OK"), QStringLiteral("butOK"));
    m_butToggle = MakeButton(QStringLiteral("&Values"), QStringLiteral("butToggle"));
    m_butReset = MakeButton(QStringLiteral("&Reset"), QStringLiteral("butReset"));
    m_butHelp = MakeButton(QStringLiteral("&Help"), QStringLiteral("butHelp"));
    buttons->addStretch();
    for (QPushButton* b : {m_butOK, m_butToggle, m_butReset, m_butHelp}) buttons->addWidget(b);
    buttons->addStretch();
    outer->addSpacing(6);
    outer->addLayout(buttons);
    // OK accepts; the other buttons refill the grid or open the help topic without closing.
    connect(m_butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_butToggle, &QPushButton::clicked, this, &frmStats::Toggle);
    connect(m_butReset, &QPushButton::clicked, this, &frmStats::Reset);
    connect(m_butHelp, &QPushButton::clicked, this, [] { Host().ShowHelp("Statistics"); });
    // The first Fill reads the stored records in percentage mode.
    Fill(true);
}

QString frmStats::ValueText(int row, int column) const {
    // A row or column out of range yields an empty string rather than an index error.
    if (row < 0 || row >= static_cast<int>(m_values.size()) || column < 0 || column >= kStatsColumns) return {};
    const QLabel* l = m_values[row][column];
    // isVisibleTo(this) judges visibility relative to the dialog, so hidden columns read as empty
    // even before the dialog is shown.
    return l->isVisibleTo(this) ? l->text() : QString();
}

QString frmStats::NameText(int column) const {
    return column >= 0 && column < kStatsColumns ? m_names[column]->text() : QString();
}

void frmStats::Fill(bool percents) {
    // The view is reloaded from the store each time, not only switched between modes.
    m_view = LoadStatsView(percents);
    m_butToggle->setText(Q(m_view.toggleCaption));
    for (int c = 0; c < kStatsColumns; ++c) {
        const StatsColumn& col = m_view.columns[c];
        m_names[c]->setText(Q(col.name));
        // Rows past the end of a column's values, and every row of a hidden column, are left
        // blank.
        for (size_t r = 0; r < m_values.size(); ++r) {
            QLabel* l = m_values[r][c];
            l->setVisible(col.shown);
            l->setText(col.shown && r < col.values.size() ? Q(col.values[r]) : QString());
        }
        // The rating label in the colour of its title.
        if (col.shown) m_values.back()[c]->setStyleSheet(ChipStyle(col.color));
        // The note below is hidden with its column, and when shown holds two lines: the rating,
        // then the practice-help text.
        m_assisted[c]->setVisible(col.shown);
        m_assisted[c]->setText(col.shown ? Q(col.rating) + QStringLiteral("\n") + Q(col.assistedText) : QString());
    }
}

// Flips between percentages and values, reloading the records on the way.
void frmStats::Toggle() { Fill(!m_view.percents); }

void frmStats::Reset() {
    // The grid is refilled, keeping the current mode, only when ResetMyStatistics reports that it
    // reset something.
    if (ResetMyStatistics()) Fill(m_view.percents);
}

void frmStats::showEvent(QShowEvent* e) {
    // Every opening reads the store afresh and starts with the percentages.
    Fill(true);
    // The refill comes before the base showEvent, so the first frame shown already holds fresh
    // figures.
    KeyMarkDialog::showEvent(e);
}

void frmStats::KeyAction(QKeyEvent* e) {
    // V asks for values and P for percentages: the toggle is clicked only when the mode differs,
    // so pressing V twice stays on values.
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: m_butOK->click(); break;
        case Qt::Key_V:
            if (m_view.percents) m_butToggle->click();
            break;
        case Qt::Key_P:
            if (!m_view.percents) m_butToggle->click();
            break;
        case Qt::Key_R: m_butReset->click(); break;
        case Qt::Key_H:
        case Qt::Key_F1: m_butHelp->click(); break;
        default: break;
    }
}

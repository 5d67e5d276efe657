#pragma once
// "Detailed Player Statistics": the current player's record beside up to three
// other players of this computer, as percentages or values, with rating titles.
#include "stats/stats_window.h"
#include "table/qt_key_mark_dialog.h"

#include <array>
#include <vector>

class QLabel;
class QPushButton;

class frmStats : public KeyMarkDialog {
    Q_OBJECT
public:
    explicit frmStats(QWidget* parent = nullptr);
    const StatsView& View() const { return m_view; }
    bool IsPercents() const { return m_view.percents; }
    // The text of a row's value in a column, as shown ("" when hidden).
    QString ValueText(int row, int column) const;
    QString NameText(int column) const;

    // Re-reads every record; the mode given (percentages when opened).
    void Fill(bool percents);
    void Toggle();
    void Reset();

protected:
    void showEvent(QShowEvent*) override;
    void KeyAction(QKeyEvent* e) override;

private:
    StatsView m_view;
    std::array<QLabel*, kStatsColumns> m_names{};
    std::vector<std::array<QLabel*, kStatsColumns>> m_values;
    std::array<QLabel*, kStatsColumns> m_assisted{};
    std::vector<QLabel*> m_titles;
    QPushButton* m_butOK = nullptr;
    QPushButton* m_butToggle = nullptr;
    QPushButton* m_butReset = nullptr;
    QPushButton* m_butHelp = nullptr;
};

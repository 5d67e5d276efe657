/*
 * Shows a PlayerSelectionForm's three skill lists side by side with the selected character's
 * picture, description and level lines, and sends picks, OK, Cancel and Help to the form. The
 * lists are filled once here from the form's groups. Refresh then marks the one selected name,
 * updates the detail area and closes the window when the form reports done. Run shows the window
 * modally and cancels the form if it closed unfinished.
 */
#include "table/frmPlayerSelection.h"

#include "ai/character_text.h"
#include "ai/qt_face_tile.h"
#include "platform/qt_dialog_run.h"
#include "platform/qt_game_look.h"
#include "table/player_selection_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

frmPlayerSelection::frmPlayerSelection(PlayerSelectionForm& form, QWidget* parent) : BrassDialog(parent), m_form(form) {
    ApplyGameLook();
    setObjectName(QStringLiteral("frmPlayerSelection"));
    auto* outer = MakeColumn();
    auto* title = AddHeading(outer, Q(m_form.caption));

    auto* lists = new QGridLayout;
    for (int g = 0; g < 3; ++g) {
        // Column g holds the heading from kSkillGroupNames above that group's list.
        lists->addWidget(new QLabel(QString::fromLatin1(kSkillGroupNames[static_cast<size_t>(g)]), this), 0, g);
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("lstGroup%1").arg(g));
        list->setFixedHeight(120);
        list->setMinimumWidth(130);
        // Each list is filled once with its group's names; Refresh only moves the current row.
        for (const SelectionEntry& e : m_form.groups[static_cast<size_t>(g)]) list->addItem(Q(e.name));
        lists->addWidget(list, 1, g);
        m_groups[static_cast<size_t>(g)] = list;
        connect(list, &QListWidget::currentRowChanged, this, [this, g](int row) {
            // Rows set by Refresh, and the -1 that clears a list, are not picks, so both are
            // ignored.
            if (m_refreshing || row < 0) return;
            m_form.Select(g, row);
            Refresh();
        });
    }
    outer->addLayout(lists);

    auto* shown = new QHBoxLayout;
    m_picture = new FaceTile(this, QSize(128, 158));
    m_picture->setObjectName(QStringLiteral("picPerson"));
    shown->addWidget(m_picture, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("lblDescription"));
    m_description->setWordWrap(true);
    m_description->setMinimumWidth(300);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->addWidget(m_description, 1);
    // One label per level line; Refresh sets their text and visibility.
    for (size_t i = 0; i < m_levels.size(); ++i) {
        m_levels[i] = new QLabel(this);
        m_levels[i]->setObjectName(QStringLiteral("lblLevel%1").arg(i));
        text->addWidget(m_levels[i]);
    }
    shown->addLayout(text, 1);
    outer->addLayout(shown);

    auto* row = new QHBoxLayout;
    m_ok = MakeButton(QStringLiteral("OK"), QStringLiteral("butOK"));
    m_cancel = MakeButton(QStringLiteral("&Cancel"), QStringLiteral("butCancel"));
    m_help = MakeButton(QStringLiteral("&Help"), QStringLiteral("butHelp"));
    for (QPushButton* b : {m_ok, m_cancel, m_help}) row->addWidget(b);
    outer->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Refresh closes the window if OK leaves the form done.
        m_form.OK();
        Refresh();
    });
    connect(m_cancel, &QPushButton::clicked, this, &frmPlayerSelection::reject);
    connect(m_help, &QPushButton::clicked, this, [this] { m_form.Help(); });
    Refresh();
}

void frmPlayerSelection::Refresh() {
    if (m_form.done) {
        // A result of -1 closes the dialog as accepted and any other result as rejected.
        if (isVisible()) done(m_form.result == -1 ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    m_refreshing = true;
    setWindowTitle(Q(m_form.caption));
    // One selection among the three lists.
    for (size_t g = 0; g < m_groups.size(); ++g) {
        int row = -1;
        for (size_t i = 0; i < m_form.groups[g].size(); ++i)
            if (m_form.groups[g][i].name == m_form.selected) row = static_cast<int>(i);
        m_groups[g]->setCurrentRow(row);
    }
    // With nothing selected, the picture is hidden.
    m_picture->setVisible(!m_form.selected.empty());
    m_picture->Show(m_form.faceFile, Q(m_form.selected));
    m_description->setText(Q(m_form.description));
    for (size_t i = 0; i < m_levels.size(); ++i) {
        m_levels[i]->setText(Q(m_form.levelLines[i]));
        m_levels[i]->setVisible(m_form.levelsVisible);
    }
    m_refreshing = false;
}

void frmPlayerSelection::reject() {
    // Escape, Cancel and the close box all arrive here; a form that is already done is not
    // cancelled again.
    if (!m_form.done) m_form.Cancel();
    QDialog::reject();
}

void frmPlayerSelection::keyPressEvent(QKeyEvent* event) {
    // Enter confirms through the form instead of the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_form.OK();
        Refresh();
        return;
    }
    if (event->key() == Qt::Key_Escape) return reject();
    BrassDialog::keyPressEvent(event);
}

void frmPlayerSelection::Run(PlayerSelectionForm& form, QWidget* parent) {
    frmPlayerSelection window(form, parent);
    window.CentreOver(parent);
    // Focus starts in the first list, so the arrow keys move through it at once.
    window.m_groups[0]->setFocus();
    RunDialog(window);
    // A form still unfinished after the window closes is cancelled, so callers always get it done.
    if (!form.done) form.Cancel();
}

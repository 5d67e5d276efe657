/*
 * Shows the result lines of a hand in a fixed-width window, with a double rule between each pair
 * of lines. ShowSet switches between two button sets: Continue, Other and Help, or View plays,
 * Report, Rebid/Play and Cancel. Continue either returns to the first set or accepts the dialog
 * and hands focus back to the parent. OnScoreWindowContinued runs after either path. Keys go
 * through Press, which only clicks a button that is shown and enabled.
 */
#include "rules/frmScore.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "platform/qt_dialog_run.h"

#include "core/runtime.h"
#include "options/game_file.h"
#include "rules/frmScoreHistory.h"
#include "rules/score_windows.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Two thin lines close together between the result lines.
QWidget* DoubleRule(QWidget* parent) {
    auto* w = new QFrame(parent);
    // A fixed height of 4 with a 1-pixel border at top and bottom leaves a 2-pixel gap between the
    // two lines.
    w->setFixedHeight(4);
    w->setStyleSheet(QStringLiteral("border-top: 1px solid #c9a54e; border-bottom: 1px solid #c9a54e;"));
    return w;
}
}  // namespace

frmScore::frmScore(QWidget* parent) : BrassDialog(parent) {
    setWindowTitle(QString::fromStdString(ScoreWindowCaption()));
    setFixedWidth(400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 14);
    layout->setSpacing(6);
    auto* caption = new QLabel(windowTitle(), this);
    caption->setObjectName(QStringLiteral("lblCaption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("font: bold 12pt \"Liberation Serif\"; color: #f6dc8c;"));
    layout->addWidget(caption);
    bool first = true;
    for (const std::string& text : ScoreWindowLines()) {
        // A rule goes only between lines, never before the first, so three lines get two rules.
        if (!first) layout->addWidget(DoubleRule(this));
        first = false;
        auto* l = new QLabel(QString::fromStdString(text), this);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("font: 10pt \"Liberation Sans\"; color: #f4ebd0;"));
        layout->addWidget(l);
        // The labels are kept so that Lines() can read back the text as shown.
        m_lines << l;
    }
    auto* row = new QHBoxLayout;
    m_butContinue = MakeButton(QStringLiteral("&Continue"), QStringLiteral("butContinue"));
    m_butOther = MakeButton(QStringLiteral("&Other"), QStringLiteral("butOther"));
    m_butHelp = MakeButton(QStringLiteral("&Help"), QStringLiteral("butHelp"));
    m_butView = MakeButton(QStringLiteral("&View plays"), QStringLiteral("butViewPlays"));
    m_butReport = MakeButton(QStringLiteral("&Report"), QStringLiteral("butReport"));
    m_butRebid = MakeButton(QStringLiteral("Rebid/&Play"), QStringLiteral("butRebid"));
    for (QPushButton* b : {m_butContinue, m_butOther, m_butHelp, m_butView, m_butReport, m_butRebid}) row->addWidget(b);
    layout->addSpacing(6);
    layout->addLayout(row);
    connect(m_butContinue, &QPushButton::clicked, this, &frmScore::Continue);
    connect(m_butOther, &QPushButton::clicked, this, [this] { ShowSet(true); });
    connect(m_butHelp, &QPushButton::clicked, this, &frmScore::Help);
    connect(m_butView, &QPushButton::clicked, this, &frmScore::ViewPlays);
    connect(m_butReport, &QPushButton::clicked, this, &frmScore::Report);
    connect(m_butRebid, &QPushButton::clicked, this, &frmScore::RebidPlay);
    // Opens on the first set; this also sets Rebid's enabled state before the window is sized.
    ShowSet(false);
    adjustSize();
}

QStringList frmScore::Lines() const {
    QStringList r;
    for (QLabel* l : m_lines) r << l->text();
    return r;
}

void frmScore::ShowSet(bool second) {
    m_second = second;
    m_butOther->setVisible(!second);
    m_butHelp->setVisible(!second);
    m_butView->setVisible(second);
    m_butReport->setVisible(second);
    m_butRebid->setVisible(second);
    // Rebid's enabled state is checked again on every switch, even while the button is hidden.
    m_butRebid->setEnabled(IsRebidAllowed());
    m_butContinue->setText(second ? QStringLiteral("&Cancel") : QStringLiteral("&Continue"));
}

void frmScore::Continue() {
    // In the second set this button reads Cancel and only goes back to the first set without
    // closing.
    if (m_second) {
        ShowSet(false);
    } else {
        accept();
        // After accepting, the parent is raised and given focus so play goes on there.
        if (QWidget* main = parentWidget()) {
            main->raise();
            main->activateWindow();
            main->setFocus();
        }
    }
    OnScoreWindowContinued();
}

void frmScore::Help() { Host().ShowHelp("Score"); }

void frmScore::ViewPlays() {
    frmScoreHistory dlg(QStringLiteral("Play History"), QString::fromStdString(PlayHistoryText()), this);
    dlg.CentreOver(parentWidget());
    RunDialog(dlg);
}

void frmScore::Report() {
    WriteBugReport("");
    ShowSet(false);
}

void frmScore::RebidPlay() {
    RebidPlayFromScoreWindow();
    // Clearing m_second makes Continue accept and close the dialog instead of only switching sets.
    m_second = false;
    Continue();
}

void frmScore::Press(QPushButton* b) {
    if (b->isVisible() && b->isEnabled()) b->click();
}

void frmScore::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Escape:
        // Escape goes to Continue, not to the base dialog's reject, so in the second set it goes
        // back to the first set.
        case Qt::Key_C: Press(m_butContinue); break;
        case Qt::Key_O: Press(m_butOther); break;
        case Qt::Key_H:
        case Qt::Key_F1: Press(m_butHelp); break;
        case Qt::Key_P: Press(m_butRebid); break;
        case Qt::Key_V:
        case Qt::Key_Delete: Press(m_butView); break;
        case Qt::Key_R: Press(m_butReport); break;
        // Unmapped keys go to the base class and return early, so they are not marked as handled
        // here.
        default: BrassDialog::keyPressEvent(e); return;
    }
    e->accept();
}

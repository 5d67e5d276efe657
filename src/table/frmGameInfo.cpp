/*
 * Shows the summary of the rules in force in a non-modal window beside the table. The constructor
 * builds a word-wrapped label and the OK and Help buttons, then calls Fill. Fill takes
 * GameInfoText, turns CRLF into LF, and sizes the window around the label at a fixed width. OK
 * only hides the window, so the same object can be filled and shown again.
 */
#include "table/frmGameInfo.h"

#include "core/game_objects.h"
#include "core/host.h"
#include "table/info_windows.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kWidth = 300;
constexpr int kFrame = 14;   // the brass frame and the felt's margin inside it
}  // namespace

frmGameInfo::frmGameInfo(QWidget* parent) : KeyMarkDialog(parent) {
    setWindowTitle(QStringLiteral("Current Game Variation Summary"));
    setObjectName(QStringLiteral("frmGameInfo"));
    // Beside the table: the game goes on while it is open.
    setModal(false);
    m_lblGameInfo = new QLabel(this);
    m_lblGameInfo->setObjectName(QStringLiteral("lblGameInfo"));
    m_lblGameInfo->setWordWrap(true);
    m_lblGameInfo->setStyleSheet(QStringLiteral("color: #ffffff; font: 9pt \"Liberation Sans\";"));
    m_butOK = MakeButton(QStringLiteral("OK"), QStringLiteral("butOK"));
    m_butHelp = MakeButton(QStringLiteral("&Help"), QStringLiteral("butHelp"));
    connect(m_butOK, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_butHelp, &QPushButton::clicked, this, [] { Host().ShowHelp("Game Info"); });
    Fill();
}

QString frmGameInfo::InfoText() const { return m_lblGameInfo->text(); }

void frmGameInfo::Fill() {
    QString text = QString::fromStdString(GameInfoText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    m_lblGameInfo->setText(text);
    // The label is the window's 300 pixels less the frame on both sides and 8 more: 300 - 28 - 8 =
    // 264 pixels. Wrapping at that width, not the text's own width, sets the label's height.
    m_lblGameInfo->setFixedWidth(kWidth - 2 * kFrame - 8);
    m_lblGameInfo->adjustSize();
    m_lblGameInfo->move(kFrame + 4, kFrame + 8);
    // The button row sits 8 pixels under the label, so it follows however many lines the summary
    // wrapped to.
    const int top = m_lblGameInfo->geometry().bottom() + 8;
    m_butOK->adjustSize();
    m_butHelp->adjustSize();
    m_butOK->move(kFrame + 22, top);
    m_butHelp->move(kWidth - m_butHelp->width() - kFrame - 30, top);
    // The height comes from the buttons' row plus the frame, so a longer summary gives a taller
    // window at the same width.
    resize(kWidth, top + m_butOK->height() + kFrame + 4);
}

void frmGameInfo::KeyAction(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: m_butOK->click(); break;
        case Qt::Key_H:
        case Qt::Key_F1: m_butHelp->click(); break;
        default: break;
    }
}

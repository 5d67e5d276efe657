/*
 * Builds and runs the end-of-game winner dialog. The constructor cleans the two incoming lines,
 * picks a trophy or medal picture at random, creates four buttons and sizes the window to fit the
 * winner text. resizeEvent places the buttons along the bottom edge, and paintEvent positions the
 * pictures from the first button's position, so the painting depends on that layout. Key presses
 * go through the buttons' click, so they reach the same handlers, and only Exit changes the answer
 * from Continue.
 */
#include "rules/frmWinner.h"

#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "rules/frmScoreHistory.h"
#include "rules/score_windows.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>

namespace {
QString Lines(const std::string& text) {
    // Turns CRLF breaks into single '\n' so that the later split and count see one break per line;
    // trimmed also drops a trailing break, which would otherwise add a blank line to the count.
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}
QFont WinnerFont() {
    QFont f(QStringLiteral("Comic Sans MS"), 18, QFont::Bold);
    // The substitution is process-wide and gives a fallback family when Comic Sans MS is absent;
    // the constructor and paintEvent both call this, so they measure and draw with the same font.
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    return f;
}
}  // namespace

frmWinner::frmWinner(const std::vector<std::string>& lines, QWidget* parent) : BrassDialog(parent) {
    setWindowTitle(QStringLiteral("We have a winner!"));
    // A missing line leaves an empty string, and an empty winner is still sized and painted as one
    // line.
    m_winner = lines.size() > 0 ? Lines(lines[0]) : QString();
    m_second = lines.size() > 1 ? Lines(lines[1]) : QString();
    // bounded(2) yields 0 or 1, so each award comes up half the time; the name also forms the
    // image path, for example Images\Trophy.gif.
    m_award = QRandomGenerator::global()->bounded(2) == 0 ? QStringLiteral("Trophy") : QStringLiteral("Medal");
    m_picture = GamePicture("Images\\" + m_award.toStdString() + ".gif", true);
    const char* texts[4] = {"&Continue", "&Statistics", "&History", "&Exit Game"};
    const char* names[4] = {"butContinue", "butStatistics", "butHistory", "butExit"};
    for (int i = 0; i < 4; ++i) m_buttons[i] = MakeButton(QString::fromUtf8(texts[i]), QString::fromUtf8(names[i]));
    // Continue and Exit both accept the dialog, so the accepted result alone cannot tell them
    // apart; only m_answer does.
    connect(m_buttons[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(m_buttons[1], &QPushButton::clicked, this, &frmWinner::Statistics);
    connect(m_buttons[2], &QPushButton::clicked, this, &frmWinner::History);
    connect(m_buttons[3], &QPushButton::clicked, this, &frmWinner::Exit);
    QFontMetrics fm(WinnerFont());
    int textWidth = 0;
    for (const QString& l : m_winner.split(QLatin1Char('\n'))) textWidth = std::max(textWidth, fm.horizontalAdvance(l));
    int lines1 = static_cast<int>(m_winner.count(QLatin1Char('\n'))) + 1;
    // For example, a widest line of 400 px gives max(520, 460) = 520 wide, and 600 px gives 660;
    // two lines at 30 px spacing give 150 + 60 + 80 = 290 high.
    resize(std::max(520, textWidth + 60), 150 + lines1 * fm.lineSpacing() + 80);
}

void frmWinner::resizeEvent(QResizeEvent*) {
    // Buttons centred at one, three, five and seven eighths of the width.
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = m_buttons[i];
        b->adjustSize();
        // For a width of 520 the centres fall at 65, 195, 325 and 455.
        int cx = width() * (2 * i + 1) / 8;
        b->move(cx - b->width() / 2, height() - b->height() - 18);
    }
}

void frmWinner::paintEvent(QPaintEvent* e) {
    BrassDialog::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont big = WinnerFont();
    p.setFont(big);
    QFontMetrics fm(big);
    int lines1 = static_cast<int>(m_winner.count(QLatin1Char('\n'))) + 1;
    // The box is exactly as tall as the winner's lines, so the second line starts 14 px below the
    // last of them.
    QRect winner(20, 22, width() - 40, lines1 * fm.lineSpacing() + 4);
    // The shadow copy lies one pixel left and one down.
    p.setPen(QColor(0x10, 0x20, 0x12));
    p.drawText(winner.translated(-1, 1), Qt::AlignHCenter | Qt::AlignTop, m_winner);
    p.setPen(QColor(0xFF, 0xE0, 0x7A));
    p.drawText(winner, Qt::AlignHCenter | Qt::AlignTop, m_winner);
    QFont small(QStringLiteral("Liberation Sans"), 10);
    p.setFont(small);
    p.setPen(Qt::white);
    QRect second(20, winner.bottom() + 14, width() - 40, QFontMetrics(small).lineSpacing() * 2);
    p.drawText(second, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_second);
    if (!m_picture.isNull()) {
        // Pictures taller than 64 px are shrunk to 64; shorter ones keep their own height.
        QPixmap pic = m_picture.scaledToHeight(std::min(m_picture.height(), 64), Qt::SmoothTransformation);
        // Reads the first button's y as set in resizeEvent, so the pictures sit 8 px above the
        // button row at both sides.
        int y = m_buttons[0]->y() - pic.height() - 8;
        p.drawPixmap(18, y, pic);
        p.drawPixmap(width() - 18 - pic.width(), y, pic);
    }
}

void frmWinner::Statistics() { Host().ShowStatistics(); }

void frmWinner::History() { frmScoreHistory::ShowGameHistory(this); }

void frmWinner::Exit() {
    m_answer = Answer::ExitGame;
    accept();
}

void frmWinner::keyPressEvent(QKeyEvent* e) {
    // Ctrl+M is tested first; a plain M falls through to the default handler.
    if (e->key() == Qt::Key_M && (e->modifiers() & Qt::ControlModifier)) {
        History();
        return;
    }
    switch (e->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // Escape clicks Continue as well, so it accepts rather than rejects. The letter keys
        // ignore modifiers, so Shift+C also continues.
        case Qt::Key_C: m_buttons[0]->click(); break;
        case Qt::Key_S: m_buttons[1]->click(); break;
        case Qt::Key_H: m_buttons[2]->click(); break;
        case Qt::Key_E: m_buttons[3]->click(); break;
        default: BrassDialog::keyPressEvent(e);
    }
}

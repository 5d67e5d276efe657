#include "rules/frmScoreHistory.h"
#include "platform/qt_dialog_run.h"

#include "rules/score_windows.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A line longer than this is prose to be wrapped, not a row of a table.
constexpr qsizetype kTableColumns = 80;
}  // namespace

frmScoreHistory::frmScoreHistory(const QString& caption, const QString& text, QWidget* parent)
    : BrassDialog(parent), m_caption(caption) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 14);
    auto* title = new QLabel(caption, this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font: bold 12pt \"Liberation Serif\"; color: #f6dc8c;"));
    layout->addWidget(title);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setAccessibleName(caption);
    m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #fbf6e4; color: #1a1a1a; border: 1px solid #5a3a0c; }"));
    const QString shown = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = shown.split(QLatin1Char('\n'));
    qsizetype longest = 0;
    for (const QString& line : lines) longest = std::max(longest, line.size());
    // A table of columns (the score history) keeps its lines whole in a fixed-pitch
    // font; prose (an agreement) is read in a book face, wrapped to a comfortable line.
    const bool table = longest <= kTableColumns;
    QFont font = table ? QFont(QStringLiteral("Courier New"), 10) : QFont(QStringLiteral("Liberation Serif"), 11);
    if (table) {
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    m_text->setFont(font);
    m_text->setLineWrapMode(table ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    m_text->setPlainText(shown);
    // The box holds the whole text: as wide as its longest line (or the wrapped line)
    // and as tall as its lines, up to most of the screen, past which it scrolls.
    // The game's look sets the size of a window's text with the table's scale.
    m_text->ensurePolished();
    const QFontMetrics fm(m_text->font());
    const int wrapWidth = fm.averageCharWidth() * 72;
    int width = std::max(fm.horizontalAdvance(QString(47, QLatin1Char('x'))), wrapWidth / 2);
    int height = 0;
    if (table) {
        for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
        height = static_cast<int>(lines.size()) * fm.lineSpacing();
    } else {
        width = wrapWidth;
        for (const QString& line : lines)
            height += line.isEmpty() ? fm.lineSpacing()
                                     : fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, line).height();
    }
    const QScreen* screen = parent ? parent->screen() : this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    // The frame, the document's margin either side, and the cursor's pixel.
    const int chrome = 2 * (1 + static_cast<int>(m_text->document()->documentMargin())) + 4;
    m_text->setMinimumSize(std::min(width + chrome, area.width() * 9 / 10),
                           std::min(height + chrome + fm.lineSpacing() / 2, area.height() * 3 / 4));
    layout->addWidget(m_text);
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = MakeButton(QStringLiteral("OK"), QStringLiteral("butOK"));
    QPushButton* cancel = MakeButton(QStringLiteral("&Cancel"), QStringLiteral("butCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addStretch();
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmScoreHistory::Text() const { return m_text->toPlainText(); }

void frmScoreHistory::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) accept();
    else if (e->key() == Qt::Key_Escape) reject();
    else BrassDialog::keyPressEvent(e);
}

void frmScoreHistory::ShowGameHistory(QWidget* over) {
    if (!ScoreHistoryAvailable()) return;
    frmScoreHistory dlg(QStringLiteral("Game Scoring History"), QString::fromStdString(ScoreHistoryText()), over);
    dlg.CentreOver(over);
    RunDialog(dlg);
}

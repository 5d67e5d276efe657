#include "rules/frmScoreHistory.h"
#include "platform/qt_dialog_run.h"

#include "rules/score_windows.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Courier New"), 10);
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    m_text->setFont(mono);
    m_text->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QFontMetrics fm(mono);
    m_text->setMinimumSize(fm.horizontalAdvance(QString(47, QLatin1Char('x'))) + 24, fm.lineSpacing() * 12);
    m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #fbf6e4; color: #1a1a1a; border: 1px solid #5a3a0c; }"));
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

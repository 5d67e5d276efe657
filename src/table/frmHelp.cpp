/*
 * Shows the game's Markdown help pages in a dialog with a contents list, a search box, Back and
 * Close. Folder finds the pages through the game's file lookup of Help\contents.md. PageFor maps a
 * topic to a page through topics.txt, FillContents lists the pages, filtered by any search, and
 * Open loads a page into the QTextBrowser and scrolls to the heading named after a '#'. Headings
 * are matched through Slug, the same rule that builds glossary anchors from lesson keywords. Show
 * builds a dialog, opens the topic's page and runs it until it is closed.
 */
#include "table/frmHelp.h"

#include "addons/search_path.h"
#include "platform/qt_dialog_run.h"
#include "platform/qt_game_look.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
// A file that cannot be opened reads as an empty string, and callers treat empty as no page.
QString ReadText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// What a search looks for: the words typed, standing as whole words, in any case.
QRegularExpression WholeWords(const QString& typed) {
    // The typed text is escaped, so marks such as '+' or '(' match as they stand, and spaces at
    // either end are dropped. Typing "meld" builds \bmeld\b.
    return QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(typed.trimmed()) + QStringLiteral("\\b"),
                              QRegularExpression::CaseInsensitiveOption);
}

// A page's title: its first heading.
QString TitleOf(const QString& text, const QString& fallback) {
    // Only a level-one heading ("# ") counts, so "## Scoring" is passed over. A page with none is
    // listed under its file name.
    for (const QString& line : text.split('\n')) {
        if (line.startsWith(QLatin1String("# "))) return line.mid(2).trimmed();
    }
    return fallback;
}
}  // namespace

QString frmHelp::Folder() {
    const std::string file = FindGameFile("Help\\contents.md");
    return file.empty() ? QString() : QFileInfo(QString::fromStdString(file)).absolutePath();
}

QString frmHelp::PageFor(const QString& topic) {
    // A lesson's keyword opens its entry in the glossary.
    if (topic.startsWith(QLatin1String("Keyword:"))) return QStringLiteral("glossary.md#") + Slug(topic.mid(8));
    const QString folder = Folder();
    // Each line of topics.txt reads "topic = page", and the first line whose topic matches,
    // ignoring case and outer spaces, wins. A line with no '=' or starting with one is skipped. A
    // file that cannot be read gives no lines, so every topic then falls to the contents page.
    for (const QString& line : ReadText(folder + QStringLiteral("/topics.txt")).split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0 && line.left(eq).trimmed().compare(topic.trimmed(), Qt::CaseInsensitive) == 0) return line.mid(eq + 1).trimmed();
    }
    return QStringLiteral("contents.md");
}

frmHelp::frmHelp(QWidget* parent) : QDialog(parent) {
    ApplyGameLook();
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Crestmark Gin Help"));
    m_contents = new QListWidget(this);
    m_contents->setObjectName(QStringLiteral("contents"));
    m_contents->setMaximumWidth(220);
    m_contents->setAccessibleName(QStringLiteral("Help topics"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("Search the help"));
    m_search->setClearButtonEnabled(true);
    m_search->setAccessibleName(QStringLiteral("Search the help"));
    m_back = new QPushButton(QStringLiteral("&Back"), this);
    m_back->setObjectName(QStringLiteral("back"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("browser"));
    m_browser->setOpenExternalLinks(false);
    // Relative links and pictures in the pages resolve against the help folder.
    m_browser->setSearchPaths({Folder()});
    m_browser->setStyleSheet(QStringLiteral("QTextBrowser { background: #fffbe8; color: #201810; padding: 8px; }"));
    // The game's brass links are for felt; on the page's cream they take a dark blue.
    QPalette page = m_browser->palette();
    page.setColor(QPalette::Link, QColor(0x1a, 0x3f, 0x8f));
    page.setColor(QPalette::LinkVisited, QColor(0x5a, 0x2a, 0x7a));
    m_browser->setPalette(page);

    auto* left = new QVBoxLayout;
    left->addWidget(m_search);
    left->addWidget(m_contents);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* right = new QVBoxLayout;
    right->addWidget(m_browser);
    right->addLayout(buttons);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(left);
    outer->addLayout(right, 1);
    resize(860, 600);

    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    // A link to a part of a page lands on its heading.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { ScrollToHeading(url.fragment()); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Activation and a single click both open the item. The page's file name is kept in the item's
    // UserRole data, apart from the title shown.
    connect(m_contents, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Open(item->data(Qt::UserRole).toString()); });
    connect(m_contents, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Open(item->data(Qt::UserRole).toString()); });
    // A search looks for whole words: "und" is not found inside "sound".
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        FillContents(text);
        if (text.trimmed().isEmpty()) return;
        // Each change of text searches again from the top, so the first whole-word match on the
        // page is selected. Clearing the box only refills the contents.
        m_browser->moveCursor(QTextCursor::Start);
        m_browser->find(WholeWords(text));
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        // Enter finds the next place on the page, then goes round to the top.
        if (m_search->text().trimmed().isEmpty()) return;
        // A find that fails from the cursor wraps: the cursor goes back to the top and the search
        // runs once more. On a page with no match, nothing moves.
        if (!m_browser->find(WholeWords(m_search->text()))) {
            m_browser->moveCursor(QTextCursor::Start);
            m_browser->find(WholeWords(m_search->text()));
        }
    });
    // Back stays off until the browser has history, which backwardAvailable then reports.
    m_back->setEnabled(false);
    FillContents(QString());
}

void frmHelp::FillContents(const QString& filter) {
    m_contents->clear();
    const QString folder = Folder();
    if (folder.isEmpty()) return;
    // The contents page first, then the others by title.
    QStringList pages = QDir(folder).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    pages.removeAll(QStringLiteral("contents.md"));
    pages.prepend(QStringLiteral("contents.md"));
    for (const QString& page : pages) {
        const QString text = ReadText(folder + '/' + page);
        if (text.isEmpty()) continue;
        // With a filter, a page is listed only if its raw Markdown holds the words whole. Empty
        // pages are left out whatever the filter.
        if (!filter.trimmed().isEmpty() && !text.contains(WholeWords(filter))) continue;
        auto* item = new QListWidgetItem(TitleOf(text, page), m_contents);
        item->setData(Qt::UserRole, page);
    }
}

void frmHelp::Open(const QString& page) {
    const QString folder = Folder();
    if (folder.isEmpty()) {
        m_browser->setPlainText(QStringLiteral("The help pages are missing from the program folder."));
        return;
    }
    // "options.md#game-rules" splits into the file "options.md" and the anchor "game-rules". With
    // no '#', the anchor is empty and the page opens at its top.
    const QString file = page.section('#', 0, 0);
    const QString anchor = page.section('#', 1);
    QUrl url = QUrl::fromLocalFile(folder + '/' + file);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    // Loading as Markdown gives headings a heading level, which ScrollToHeading looks for.
    m_browser->setSource(url, QTextDocument::MarkdownResource);
    ScrollToHeading(anchor);
}

QString frmHelp::Slug(const QString& heading) {
    QString slug;
    // "Game Rules!" gives "game-rules": letters and digits are kept in lower case, a space or
    // hyphen becomes '-', and everything else is dropped. Two spaces in a row give two hyphens.
    for (QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber()) slug += c;
        else if (c == ' ' || c == '-') slug += '-';
    }
    return slug;
}

bool frmHelp::ScrollToHeading(const QString& anchor) {
    // Markdown headings carry no anchors of their own: find the heading whose
    // text gives the anchor and bring it to the top.
    if (anchor.isEmpty()) return false;
    for (QTextBlock b = m_browser->document()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 0 || Slug(b.text()) != anchor) continue;
        // The cursor goes to the end of the document first, then back to the heading.
        // ensureCursorVisible scrolls only as far as it must, so coming from below leaves the
        // heading at the top of the view, not at its bottom.
        QTextCursor end(m_browser->document());
        end.movePosition(QTextCursor::End);
        m_browser->setTextCursor(end);
        m_browser->ensureCursorVisible();
        m_browser->setTextCursor(QTextCursor(b));
        m_browser->ensureCursorVisible();
        return true;
    }
    // "melds" finds "Meld".
    if (anchor.endsWith('s') && anchor.size() > 1) return ScrollToHeading(anchor.chopped(1));
    return false;
}

// Only the file name is returned, without folder or anchor. It is empty before any page has been
// set.
QString frmHelp::CurrentPage() const { return QFileInfo(m_browser->source().toLocalFile()).fileName(); }

void frmHelp::Show(const QString& topic, QWidget* parent) {
    // The dialog lives on the stack, only as long as RunDialog runs it.
    frmHelp help(parent);
    help.Open(PageFor(topic));
    RunDialog(help);
}

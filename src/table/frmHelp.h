#pragma once
// The game's help: our own pages (Markdown under "help" in the program folder)
// in a browser with contents, back and search, opened at the page of the window
// that asked for it. Topics name pages in help/topics.txt.
#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QPushButton;

class frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent);
    // Opens the help at the topic's page and waits until it is closed.
    static void Show(const QString& topic, QWidget* parent);
    // The page a topic names ("rules.md", "options.md#game-rules"); the contents
    // page for a topic the list does not know.
    static QString PageFor(const QString& topic);
    // The help folder, empty when the game has no help pages.
    static QString Folder();
    void Open(const QString& page);
    QTextBrowser* Browser() const { return m_browser; }
    QListWidget* Contents() const { return m_contents; }
    QLineEdit* Search() const { return m_search; }
    // The page shown ("rules.md").
    QString CurrentPage() const;
    // A heading's anchor: lower case, spaces as '-', other marks dropped.
    static QString Slug(const QString& heading);
    // Brings the heading of that anchor to the top; false when the page has none.
    bool ScrollToHeading(const QString& anchor);

private:
    void FillContents(const QString& filter);

    QTextBrowser* m_browser = nullptr;
    QListWidget* m_contents = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_back = nullptr;
};

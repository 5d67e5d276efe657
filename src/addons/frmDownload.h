#pragma once
// The online news: the banner, the text with its links underlined, and OK.
// It stays open beside the table; a second request only brings it forward.
#include "rules/qt_brass_dialog.h"

#include <functional>
#include <string>

class QLabel;
class QTextBrowser;

class frmDownload : public BrassDialog {
    Q_OBJECT
public:
    explicit frmDownload(QWidget* parent = nullptr);
    void DisplayNews(const std::string& caption, const std::string& text, const std::string& bannerFile,
                     const std::string& bannerPage);
    // Opens an address the person clicked (already checked to be http(s) or mailto).
    std::function<void(const std::string&)> openAddress;
    QTextBrowser* TextBox() const { return m_text; }
    // The text as the window shows it, with its links as anchors.
    static QString NewsHtml(const std::string& text);

protected:
    void keyPressEvent(QKeyEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_caption = nullptr;
    QLabel* m_banner = nullptr;
    QTextBrowser* m_text = nullptr;
    std::string m_bannerPage;
};

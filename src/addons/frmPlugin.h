#pragma once
// The add-on manager window over a PluginManager: the tab strip, the list with
// a tick per add-on, the preview, the name, author, date and description, the
// progress of a fetch and the buttons Close, Browse, Apply, Delete and Export.
// It draws what the manager holds and hands every click and key to it.
#include "rules/qt_brass_dialog.h"

class PluginManager;
class QLabel;
class QListWidget;
class QPushButton;

class frmPlugin : public BrassDialog {
    Q_OBJECT
public:
    // The smallest window; it grows with its text (the table's scale, long names).
    static constexpr int kWidth = 504, kHeight = 450, kTabLeft = 12, kTabTop = 12;

    frmPlugin(PluginManager& manager, QWidget* parent = nullptr);
    ~frmPlugin() override;
    static void Run(PluginManager& manager, QWidget* parent);

    QLabel* picTabs() const { return m_tabs; }
    QListWidget* lstPlugins() const { return m_list; }
    QLabel* picPreview() const { return m_preview; }
    QLabel* lblName() const { return m_name; }
    QLabel* lblAuthor() const { return m_author; }
    QLabel* lblUpdated() const { return m_updated; }
    QLabel* lblDescription() const { return m_description; }
    QLabel* lblProgress() const { return m_progress; }
    QLabel* lblDownload() const { return m_download; }
    QWidget* picProgressHole() const { return m_hole; }
    QPushButton* butClose() const { return m_close; }
    QPushButton* butBrowse() const { return m_browse; }
    QPushButton* butApply() const { return m_apply; }
    QPushButton* butDelete() const { return m_delete; }
    QPushButton* butExport() const { return m_export; }

    void reject() override;

protected:
    void showEvent(QShowEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows what the manager holds now; closes the window once it is closed.
    void Refresh();
    void RefreshSoon();
    // Places every part from the size of its text, growing the window (never
    // shrinking it while open) so that nothing is cut off.
    void Layout();

    PluginManager& m_manager;
    QLabel* m_tabs = nullptr;
    QLabel* m_caption = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_author = nullptr;
    QLabel* m_updated = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_progress = nullptr;
    QLabel* m_download = nullptr;
    QWidget* m_hole = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_export = nullptr;
    QPixmap m_back;
    bool m_refreshing = false, m_refreshQueued = false, m_opened = false;
    int m_listWidth = 0, m_rightWidth = 0;   // only grow while the window is open
};

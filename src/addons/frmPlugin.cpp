/*
 * Shows a PluginManager as a window, hands it every button, tick, double click, tab click and key,
 * and then redraws from what the manager holds. Redraws are coalesced: RefreshSoon updates the
 * progress parts at once and queues one Refresh, which fills every part and calls Layout to size
 * them from their text. Actions that may run long are queued on a zero timer so the window's loop
 * keeps answering, and the manager's onChange calls RefreshSoon while the window lives. Refresh
 * ends the dialog once the manager is closed; Run shows the window through RunDialog and closes
 * the manager afterwards if it is still open.
 */
#include "addons/frmPlugin.h"

#include "addons/plugin_manager.h"
#include "platform/qt_dialog_run.h"
#include "platform/qt_game_look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// These are starting places; Layout moves and widens most parts from their text.
constexpr int kListLeft = 24, kListTop = 78, kListWidth = 220, kListHeight = 190;
constexpr int kRightLeft = 260, kRightWidth = 220;
constexpr int kHoleLeft = 24, kHoleTop = 372, kHoleWidth = 396, kHoleHeight = 14;

// The brass bar of a fetch's progress, filled to the manager's percentage.
class ProgressHole : public QWidget {
public:
    // The manager is held by reference and its percent is read on every paint.
    ProgressHole(const PluginManager& manager, QWidget* parent) : QWidget(parent), m_manager(manager) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the one-pixel antialiased outline sharp and inside the
        // widget.
        const QRectF hole(0.5, 0.5, width() - 1, height() - 1);
        p.setPen(QPen(look::kBrassDark, 1));
        p.setBrush(QColor(10, 50, 25));
        p.drawRoundedRect(hole, 4, 4);
        // Zero or less leaves only the empty well.
        const int percent = std::clamp(m_manager.percent, 0, 100);
        if (percent <= 0) return;
        QLinearGradient brass(hole.topLeft(), hole.bottomLeft());
        brass.setColorAt(0, look::kBrassLight);
        brass.setColorAt(1, look::kBrass);
        p.setPen(Qt::NoPen);
        p.setBrush(brass);
        // In a 396-wide widget the hole is 395 wide, so 40% fills (395 - 2) * 0.4, about 157
        // pixels.
        p.drawRoundedRect(QRectF(hole.left() + 1, hole.top() + 1, (hole.width() - 2) * percent / 100.0, hole.height() - 2), 3, 3);
    }

private:
    const PluginManager& m_manager;
};

// Builds a dark label on a transparent background at a given place, bold on request.
QLabel* InkLabel(QWidget* parent, const QString& objectName, QRect where, bool bold = false) {
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setGeometry(where);
    l->setStyleSheet(QStringLiteral("color: #201810; background: transparent;%1").arg(bold ? QStringLiteral(" font-weight: bold;") : QString()));
    return l;
}

}  // namespace

frmPlugin::frmPlugin(PluginManager& manager, QWidget* parent) : BrassDialog(parent), m_manager(manager) {
    ApplyGameLook();
    setObjectName(QStringLiteral("frmPlugin"));
    setWindowTitle(QStringLiteral("Plug-ins and skins"));
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kWidth, kHeight);
    m_back = GamePicture("\\Images\\frmTabbedDialogBack.jpg");

    m_tabs = new QLabel(this);
    m_tabs->setObjectName(QStringLiteral("picTabs"));
    m_tabs->setGeometry(kTabLeft, kTabTop, 480, 36);
    // Clicks on the tab strip are caught in eventFilter, which passes their x to the manager.
    m_tabs->installEventFilter(this);
    m_tabs->setCursor(Qt::PointingHandCursor);

    m_caption = InkLabel(this, QStringLiteral("lblCaption"), QRect(kListLeft, 56, kListWidth, 20), true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstPlugins"));
    m_list->setGeometry(kListLeft, kListTop, kListWidth, kListHeight);
    // The list takes no focus, so Return and Escape reach the window's keyPressEvent.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("picPreview"));
    m_preview->setGeometry(kRightLeft, kListTop, kRightWidth, 120);
    m_preview->setAlignment(Qt::AlignCenter);
    m_name = InkLabel(this, QStringLiteral("lblName"), QRect(kRightLeft, 204, kRightWidth, 20), true);
    m_author = InkLabel(this, QStringLiteral("lblAuthor"), QRect(kRightLeft, 226, kRightWidth, 18));
    m_updated = InkLabel(this, QStringLiteral("lblUpdated"), QRect(kRightLeft, 246, kRightWidth, 18));
    m_description = InkLabel(this, QStringLiteral("lblDescription"), QRect(kListLeft, 276, 456, 64));
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_status = InkLabel(this, QStringLiteral("lblStatus"), QRect(kListLeft, 346, 456, 20), true);
    // The status and the download text share one place; Refresh shows whichever fits the manager's
    // progressVisible.
    m_download = InkLabel(this, QStringLiteral("lblDownload"), QRect(kListLeft, 350, 456, 20));
    m_hole = new ProgressHole(m_manager, this);
    m_hole->setObjectName(QStringLiteral("picProgressHole"));
    m_hole->setGeometry(kHoleLeft, kHoleTop, kHoleWidth, kHoleHeight);
    m_progress = InkLabel(this, QStringLiteral("lblProgress"), QRect(kHoleLeft + kHoleWidth + 6, kHoleTop - 3, 54, 20), true);

    m_close = MakeButton(QStringLiteral("Close"), QStringLiteral("butClose"));
    m_browse = MakeButton(QStringLiteral("&Browse"), QStringLiteral("butBrowse"));
    m_apply = MakeButton(QStringLiteral("&Apply"), QStringLiteral("butApply"));
    m_delete = MakeButton(QStringLiteral("&Delete"), QStringLiteral("butDelete"));
    m_export = MakeButton(QStringLiteral("&Export"), QStringLiteral("butExport"));

    // Each button calls its manager action and then queues a redraw.
    auto act = [this](auto what) {
        return [this, what] {
            what();
            RefreshSoon();
        };
    };
    connect(m_close, &QPushButton::clicked, this, act([this] { m_manager.Close(); }));
    connect(m_browse, &QPushButton::clicked, this, act([this] { m_manager.Browse(); }));
    connect(m_apply, &QPushButton::clicked, this, act([this] { m_manager.Apply(); }));
    connect(m_delete, &QPushButton::clicked, this, act([this] { m_manager.Delete(); }));
    connect(m_export, &QPushButton::clicked, this, act([this] { m_manager.Export(); }));
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Changes made by Refresh itself are ignored, and so is the -1 of a cleared list.
        if (m_refreshing || row < 0) return;
        m_manager.Select(row);
        RefreshSoon();
    });
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_refreshing) return;
        const int row = m_list->row(item);
        const bool ticked = item->checkState() == Qt::Checked;
        // The list shows the manager's ticks again at once; the manager decides.
        m_refreshing = true;
        // The guard keeps this reverting change from re-entering the handler.
        item->setCheckState(ticked ? Qt::Unchecked : Qt::Checked);
        m_refreshing = false;
        // The manager gets the tick the person asked for after the click's handler has returned,
        // and Refresh then shows whatever it decided.
        QTimer::singleShot(0, this, [this, row, ticked] {
            m_manager.SetTicked(row, ticked);
            RefreshSoon();
        });
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        // The double click is queued like the tick, so a long action runs inside the window's
        // loop.
        QTimer::singleShot(0, this, [this, row] {
            m_manager.DoubleClick(row);
            RefreshSoon();
        });
    });
    m_manager.onChange = [this] { RefreshSoon(); };
    Refresh();
}

// The manager no longer calls into a window that is gone.
frmPlugin::~frmPlugin() { m_manager.onChange = nullptr; }

void frmPlugin::showEvent(QShowEvent* e) {
    BrassDialog::showEvent(e);
    // Only the first show opens the manager's current tab.
    if (m_opened) return;
    m_opened = true;
    // The list is fetched inside the window's own loop, so its buttons answer meanwhile.
    QTimer::singleShot(0, this, [this] {
        m_manager.Open(m_manager.tab);
        RefreshSoon();
    });
}

void frmPlugin::RefreshSoon() {
    // The progress shows while a fetch runs inside a click's handler.
    m_hole->setVisible(m_manager.progressVisible);
    m_progress->setText(m_manager.progressVisible ? QString::number(m_manager.percent) + QLatin1Char('%') : QString());
    m_download->setText(Q(m_manager.progressText));
    m_hole->update();
    // Any number of calls before the timer fires give a single Refresh.
    if (m_refreshQueued) return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshQueued = false;
        Refresh();
    });
}

void frmPlugin::Refresh() {
    // Once the manager is closed nothing is drawn, and a shown window ends as rejected.
    if (m_manager.closed) {
        if (isVisible()) done(QDialog::Rejected);
        return;
    }
    // Setting ticks and the current row fires list signals; the flag keeps them from reaching the
    // manager.
    m_refreshing = true;
    m_tabs->setPixmap(m_manager.tabPicture.empty() ? QPixmap() : GamePicture(m_manager.tabPicture));
    m_caption->setText(Q(m_manager.listCaption));
    // The list is rebuilt only when its names differ from the manager's, so an unchanged list
    // keeps its items.
    bool same = m_list->count() == static_cast<int>(m_manager.entries.size());
    for (int i = 0; same && i < m_list->count(); ++i) same = m_list->item(i)->text() == Q(m_manager.entries[static_cast<size_t>(i)].name);
    if (!same) {
        m_list->clear();
        for (const PluginManager::Entry& e : m_manager.entries) {
            auto* item = new QListWidgetItem(Q(e.name), m_list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    // After the check above, the list and the manager's entries have the same count, so index i is
    // valid in both.
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(m_manager.entries[static_cast<size_t>(i)].ticked ? Qt::Checked : Qt::Unchecked);
    m_list->setCurrentRow(m_manager.selected);
    QPixmap preview;
    if (!m_manager.previewFile.empty()) preview.load(Q(m_manager.previewFile));
    // Only a picture larger than the box is shrunk; a smaller one shows at its own size, centred.
    if (!preview.isNull() && (preview.width() > m_preview->width() || preview.height() > m_preview->height()))
        preview = preview.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_preview->setPixmap(preview);
    m_name->setText(Q(m_manager.nameLabel));
    m_author->setText(Q(m_manager.authorLabel));
    m_updated->setText(Q(m_manager.updatedLabel));
    m_description->setText(Q(m_manager.description));
    m_status->setText(Q(m_manager.status));
    // While a fetch shows its progress, the download text replaces the status line.
    m_status->setVisible(!m_manager.progressVisible);
    m_download->setVisible(m_manager.progressVisible);
    m_download->setText(Q(m_manager.progressText));
    m_hole->setVisible(m_manager.progressVisible);
    m_progress->setVisible(m_manager.progressVisible);
    m_progress->setText(QString::number(m_manager.percent) + QLatin1Char('%'));
    m_export->setVisible(m_manager.exportVisible);
    // During a download only Close stays enabled.
    const bool idle = !m_manager.m_flgDownloading;
    for (QPushButton* b : {m_browse, m_apply, m_delete, m_export}) b->setEnabled(idle);
    // Layout comes after the texts are set, because it measures them.
    Layout();
    m_refreshing = false;
    update();
}

void frmPlugin::Layout() {
    // Polishing first applies the style sheets' fonts, so the metrics below measure what will be
    // drawn.
    for (QWidget* w : std::initializer_list<QWidget*>{m_caption, m_list, m_name, m_author, m_updated, m_description, m_status,
                                                       m_download, m_progress, m_close})
        w->ensurePolished();
    const QFontMetrics ink(m_author->font()), bold(m_name->font()), listInk(m_list->font());
    const int line = bold.height() + 2;
    // A 16-pixel bold font gives a line of 18 and a gap of 6; a line of 30 gives a gap of 10.
    const int gap = std::max(6, line / 3);
    // The list: its longest entry after the tick box, and a scroll bar's room.
    int listWidth = std::max(kListWidth, bold.horizontalAdvance(m_caption->text()));
    // An entry 150 wide with a 16-pixel scroll bar asks for 202, so 220 still holds.
    for (int i = 0; i < m_list->count(); ++i)
        listWidth = std::max(listWidth, listInk.horizontalAdvance(m_list->item(i)->text()) + 36 +
                                            m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // The width only grows, so the list does not jump as entries or the caption change.
    m_listWidth = std::max(m_listWidth, listWidth);
    // The column beside it grows with the name, author and date up to a comfortable
    // line; longer ones wrap onto a second line.
    int rightWidth = std::max({kRightWidth, bold.horizontalAdvance(m_name->text()), ink.horizontalAdvance(m_author->text()),
                               ink.horizontalAdvance(m_updated->text())}) + 4;
    // The column is capped at about 34 average characters but never below 220; with a character
    // width of 7 the cap is 238, and a name 300 wide wraps.
    m_rightWidth = std::max(m_rightWidth, std::min(rightWidth, std::max(kRightWidth, ink.averageCharWidth() * 34)));
    // With both columns at their minimum, 24 + 220 + 16 + 220 + 24 gives exactly 504.
    const int width = std::max(kWidth, kListLeft + m_listWidth + 16 + m_rightWidth + kListLeft);
    const int inner = width - 2 * kListLeft;

    const int captionTop = kListTop - 22;
    m_caption->setGeometry(kListLeft, captionTop, m_listWidth, line);
    // The caption starts at 56; with a line of 18 it ends at 76, so the list stays at 78.
    const int listTop = std::max(kListTop, captionTop + line + 2);
    const int rightLeft = kListLeft + m_listWidth + 16;
    m_preview->setGeometry(rightLeft, listTop, m_rightWidth, 120);
    // Below the 120-high preview, with a 6-pixel gap.
    int y = listTop + 126;
    for (QLabel* l : {m_name, m_author, m_updated}) {
        l->setWordWrap(true);
        const QFontMetrics fm(l->font());
        // The huge height lets boundingRect wrap freely and report the height the text needs.
        const int h = std::max(line, fm.boundingRect(QRect(0, 0, m_rightWidth, 1 << 20), Qt::TextWordWrap, l->text()).height() + 2);
        l->setGeometry(rightLeft, y, m_rightWidth, h);
        y += h;
    }
    // The list is at least as tall as the preview and the three labels beside it.
    const int listHeight = std::max(kListHeight, y - listTop);
    m_list->setGeometry(kListLeft, listTop, m_listWidth, listHeight);
    // The description and the status line wrap inside the window's width.
    auto wrapped = [&](QLabel* l, const QFontMetrics& fm, int minLines) {
        const int h = fm.boundingRect(QRect(0, 0, inner, 1 << 20), Qt::TextWordWrap, l->text()).height();
        // The description reserves three lines even when it is short, and the status lines one.
        return std::max(h, fm.height() * minLines) + 2;
    };
    y = std::max(listTop + listHeight, y) + gap;
    const int descriptionHeight = wrapped(m_description, ink, 3);
    m_description->setGeometry(kListLeft, y, inner, descriptionHeight);
    y += descriptionHeight + gap / 2;
    m_status->setWordWrap(true);
    m_download->setWordWrap(true);
    // The status and the download text share a place, so both get the taller one's height.
    const int statusHeight = std::max(wrapped(m_status, bold, 1), wrapped(m_download, ink, 1));
    m_status->setGeometry(kListLeft, y, inner, statusHeight);
    m_download->setGeometry(kListLeft, y, inner, statusHeight);
    y += statusHeight + gap / 2;
    // The percentage gets room for its widest text, "100%".
    const int percentWidth = bold.horizontalAdvance(QStringLiteral("100%")) + 6;
    // The hole is centred on the percentage's line and takes the rest of the inner width.
    m_hole->setGeometry(kHoleLeft, y + (line - kHoleHeight) / 2, inner - percentWidth - 6, kHoleHeight);
    m_progress->setGeometry(kListLeft + inner - percentWidth, y, percentWidth, line);
    y += line + gap;
    // The buttons along the bottom, each as wide as its text asks.
    int buttonWidth = 90, buttonHeight = 30;
    for (QPushButton* b : {m_close, m_browse, m_apply, m_delete, m_export}) {
        // Every button gets the widest and tallest size hint among them, at least 90 by 30.
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
        buttonHeight = std::max(buttonHeight, b->sizeHint().height());
    }
    const int buttonsTop = y + gap;
    int x = 12;
    for (QPushButton* b : {m_close, m_browse, m_apply, m_delete, m_export}) {
        b->setGeometry(x, buttonsTop, buttonWidth, buttonHeight);
        x += buttonWidth + 6;
    }
    // The height never drops below 450.
    const int height = std::max(kHeight, buttonsTop + buttonHeight + 16);
    // Five buttons of 90 with 6-pixel steps end at 12 + 5 * 96 = 492, so the width grows only when
    // the buttons pass it.
    setFixedSize(std::max(width, x + 6), height);
}

void frmPlugin::paintEvent(QPaintEvent* e) {
    BrassDialog::paintEvent(e);
    QPainter p(this);
    // The background starts under the tab strip and stops 10 pixels above the buttons.
    const int bottom = m_close->geometry().top() - 10;
    const QRect inside(kTabLeft, kTabTop + 30, width() - 2 * kTabLeft, bottom - kTabTop - 30);
    // A picture that fails to load leaves it null, and parchment fills the area instead.
    if (!m_back.isNull())
        p.drawPixmap(inside, m_back);
    else
        p.fillRect(inside, look::kParchment);
}

bool frmPlugin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tabs && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Only the x is passed on; the manager decides which tab it hits, after this handler
            // returns.
            const int x = static_cast<int>(mouse->position().x());
            QTimer::singleShot(0, this, [this, x] {
                m_manager.ClickTab(x);
                RefreshSoon();
            });
        }
        // Every press on the tab strip is taken here, whatever the button.
        return true;
    }
    return BrassDialog::eventFilter(watched, event);
}

void frmPlugin::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The manager gets the character codes for carriage return and escape.
        m_manager.Key(13);
        return RefreshSoon();
    }
    if (e->key() == Qt::Key_Escape) {
        m_manager.Key(27);
        return RefreshSoon();
    }
    BrassDialog::keyPressEvent(e);
}

void frmPlugin::reject() {
    // The window manager's close and Escape are Close.
    m_manager.Close();
    QDialog::reject();
}

void frmPlugin::Run(PluginManager& manager, QWidget* parent) {
    frmPlugin window(manager, parent);
    window.CentreOver(parent);
    window.setFocus();
    // The manager may be closed from inside the window or only once it has ended.
    RunDialog(window);
    // A window that ended some other way still leaves the manager closed.
    if (!manager.closed) manager.Close();
}

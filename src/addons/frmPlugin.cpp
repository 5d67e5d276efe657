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
#include <QTimer>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kListLeft = 24, kListTop = 78, kListWidth = 220, kListHeight = 190;
constexpr int kRightLeft = 260, kRightWidth = 220;
constexpr int kHoleLeft = 24, kHoleTop = 372, kHoleWidth = 396, kHoleHeight = 14;

// The brass bar of a fetch's progress, filled to the manager's percentage.
class ProgressHole : public QWidget {
public:
    ProgressHole(const PluginManager& manager, QWidget* parent) : QWidget(parent), m_manager(manager) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF hole(0.5, 0.5, width() - 1, height() - 1);
        p.setPen(QPen(look::kBrassDark, 1));
        p.setBrush(QColor(10, 50, 25));
        p.drawRoundedRect(hole, 4, 4);
        const int percent = std::clamp(m_manager.percent, 0, 100);
        if (percent <= 0) return;
        QLinearGradient brass(hole.topLeft(), hole.bottomLeft());
        brass.setColorAt(0, look::kBrassLight);
        brass.setColorAt(1, look::kBrass);
        p.setPen(Qt::NoPen);
        p.setBrush(brass);
        p.drawRoundedRect(QRectF(hole.left() + 1, hole.top() + 1, (hole.width() - 2) * percent / 100.0, hole.height() - 2), 3, 3);
    }

private:
    const PluginManager& m_manager;
};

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
    m_tabs->installEventFilter(this);
    m_tabs->setCursor(Qt::PointingHandCursor);

    m_caption = InkLabel(this, QStringLiteral("lblCaption"), QRect(kListLeft, 56, kListWidth, 20), true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstPlugins"));
    m_list->setGeometry(kListLeft, kListTop, kListWidth, kListHeight);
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
    int x = 12;
    for (QPushButton* b : {m_close, m_browse, m_apply, m_delete, m_export}) {
        b->setGeometry(x, kHeight - 46, 90, 30);
        x += 96;
    }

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
        item->setCheckState(ticked ? Qt::Unchecked : Qt::Checked);
        m_refreshing = false;
        QTimer::singleShot(0, this, [this, row, ticked] {
            m_manager.SetTicked(row, ticked);
            RefreshSoon();
        });
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        QTimer::singleShot(0, this, [this, row] {
            m_manager.DoubleClick(row);
            RefreshSoon();
        });
    });
    m_manager.onChange = [this] { RefreshSoon(); };
    Refresh();
}

frmPlugin::~frmPlugin() { m_manager.onChange = nullptr; }

void frmPlugin::showEvent(QShowEvent* e) {
    BrassDialog::showEvent(e);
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
    if (m_refreshQueued) return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshQueued = false;
        Refresh();
    });
}

void frmPlugin::Refresh() {
    if (m_manager.closed) {
        if (isVisible()) done(QDialog::Rejected);
        return;
    }
    m_refreshing = true;
    m_tabs->setPixmap(m_manager.tabPicture.empty() ? QPixmap() : GamePicture(m_manager.tabPicture));
    m_caption->setText(Q(m_manager.listCaption));
    bool same = m_list->count() == static_cast<int>(m_manager.entries.size());
    for (int i = 0; same && i < m_list->count(); ++i) same = m_list->item(i)->text() == Q(m_manager.entries[static_cast<size_t>(i)].name);
    if (!same) {
        m_list->clear();
        for (const PluginManager::Entry& e : m_manager.entries) {
            auto* item = new QListWidgetItem(Q(e.name), m_list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(m_manager.entries[static_cast<size_t>(i)].ticked ? Qt::Checked : Qt::Unchecked);
    m_list->setCurrentRow(m_manager.selected);
    QPixmap preview;
    if (!m_manager.previewFile.empty()) preview.load(Q(m_manager.previewFile));
    if (!preview.isNull() && (preview.width() > m_preview->width() || preview.height() > m_preview->height()))
        preview = preview.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_preview->setPixmap(preview);
    m_name->setText(Q(m_manager.nameLabel));
    m_author->setText(Q(m_manager.authorLabel));
    m_updated->setText(Q(m_manager.updatedLabel));
    m_description->setText(Q(m_manager.description));
    m_status->setText(Q(m_manager.status));
    m_status->setVisible(!m_manager.progressVisible);
    m_download->setVisible(m_manager.progressVisible);
    m_download->setText(Q(m_manager.progressText));
    m_hole->setVisible(m_manager.progressVisible);
    m_progress->setVisible(m_manager.progressVisible);
    m_progress->setText(QString::number(m_manager.percent) + QLatin1Char('%'));
    m_export->setVisible(m_manager.exportVisible);
    const bool idle = !m_manager.m_flgDownloading;
    for (QPushButton* b : {m_browse, m_apply, m_delete, m_export}) b->setEnabled(idle);
    m_refreshing = false;
    update();
}

void frmPlugin::paintEvent(QPaintEvent* e) {
    BrassDialog::paintEvent(e);
    QPainter p(this);
    const QRect inside(kTabLeft, kTabTop + 30, 480, kHeight - kTabTop - 30 - 56);
    if (!m_back.isNull())
        p.drawPixmap(inside, m_back);
    else
        p.fillRect(inside, look::kParchment);
}

bool frmPlugin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tabs && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const int x = static_cast<int>(mouse->position().x());
            QTimer::singleShot(0, this, [this, x] {
                m_manager.ClickTab(x);
                RefreshSoon();
            });
        }
        return true;
    }
    return BrassDialog::eventFilter(watched, event);
}

void frmPlugin::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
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
    RunDialog(window);
    if (!manager.closed) manager.Close();
}

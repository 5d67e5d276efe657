#include "table/frmSelect.h"
#include "platform/qt_dialog_run.h"

#include "addons/qt_pictures.h"
#include "platform/qt_game_look.h"

#include <QEvent>
#include <QAccessible>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// "NewGame" reads "New Game".
QString SpokenName(const QString& stem) {
    QString out;
    for (int i = 0; i < stem.size(); ++i) {
        if (i > 0 && stem[i].isUpper() && stem[i - 1].isLower()) out += QLatin1Char(' ');
        out += stem[i];
    }
    return out;
}

// A preview cell: the picture in proportion, centred in the cell, darkened when it
// is a free one. Of a sheet of card faces (four rows of fourteen) one card shows:
// the king of spades, where a set's art is seen best.
QPixmap Preview(const PictureChoice& choice, bool cardSheet) {
    QPixmap cell(frmSelect::kCellWidth, frmSelect::kCellHeight);
    cell.fill(Qt::transparent);
    std::string name = choice.file;
    while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.erase(0, 1);
    QLabel scratch;
    scratch.setObjectName(QStringLiteral("Unscaled"));
    QPainter p(&cell);
    QRect shown = cell.rect();
    if (SafeFindLoadPicture(scratch, name, false)) {
        const QPixmap picture = scratch.pixmap();
        QRectF source(QPointF(0, 0), picture.size());
        if (cardSheet) source = QRectF(11 * picture.width() / 14.0, 3 * picture.height() / 4.0, picture.width() / 14.0, picture.height() / 4.0);
        const QSize fitted = source.size().toSize().scaled(cell.size(), Qt::KeepAspectRatio);
        shown = QRect(QPoint((cell.width() - fitted.width()) / 2, (cell.height() - fitted.height()) / 2), fitted);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRectF(shown), picture, source);
    } else {
        p.fillRect(shown, Qt::darkGray);
    }
    if (choice.shadowed) p.fillRect(shown, QColor(0, 0, 0, 90));
    return cell;
}

// A cell that draws the chooser's frame around itself while it is the highlighted one.
class PictureCell : public QToolButton {
public:
    using QToolButton::QToolButton;
    bool highlighted = false;

protected:
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        if (!highlighted) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(3, 3, -4, -4);
        QPainterPath frame;
        frame.addRoundedRect(r, 8, 8);
        // A soft shadow below and right, then the gold frame over it.
        p.setPen(QPen(QColor(0, 0, 0, 110), 4));
        p.drawPath(frame.translated(2, 2));
        p.setPen(QPen(QColor(232, 190, 60), 3));
        p.drawPath(frame);
    }
};

}  // namespace

frmSelect::frmSelect(SelectForm& form, QWidget* parent) : BrassDialog(parent), m_form(form) { Build(); }

frmSelect::frmSelect(const QString& caption, const std::vector<PictureChoice>& choices, QWidget* parent)
    : BrassDialog(parent), m_owned(std::make_unique<SelectForm>(caption.toStdString(), choices)), m_form(*m_owned) {
    Build();
}

frmSelect::~frmSelect() = default;

void frmSelect::Build() {
    ApplyGameLook();
    setWindowTitle(QString::fromStdString(m_form.Caption()));
    setModal(true);
    const std::vector<PictureChoice>& choices = m_form.Choices();
    auto* grid = new QGridLayout;
    const int columns = std::max(1, std::min(5, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(choices.size()))))));
    m_form.SetColumns(columns);
    // Pictures without labels (the game menu's buttons) are named by their files, less
    // the part every file of the menu shares: "butGameMenuNewGame.gif" reads "New Game".
    QStringList stems;
    for (const PictureChoice& c : choices) stems << QString::fromStdString(c.file).section('\\', -1).section('/', -1).section('.', 0, 0);
    int shared = stems.size() > 1 ? static_cast<int>(stems.front().size()) : 0;
    for (const QString& stem : stems) {
        int n = 0;
        while (n < shared && n < stem.size() && stem[n] == stems.front()[n]) ++n;
        shared = n;
    }
    // Back to the start of a word, so "Settings" and "Sound" keep their first letters.
    while (shared > 0 && (shared >= stems.front().size() || !stems.front()[shared].isUpper())) --shared;
    for (size_t i = 0; i < choices.size(); ++i) {
        auto* cell = new PictureCell;
        cell->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        cell->setIcon(QIcon(Preview(choices[i], m_form.Tag() == "Cards")));
        cell->setIconSize(QSize(kCellWidth, kCellHeight));
        QString label = QString::fromStdString(choices[i].label);
        label.remove(QStringLiteral("Free\\"));
        // A tile without a label (the game menu's) is captioned by its file's name at
        // the window's text size: the word painted on the tile is too small to read.
        const QString spoken = SpokenName(stems[static_cast<int>(i)].mid(shared));
        cell->setText(label.isEmpty() ? spoken : label);
        cell->setToolTip(label.isEmpty() ? spoken : label);
        // The cell hugs its tile and caption, and so does the frame drawn round it.
        cell->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        cell->setObjectName(QStringLiteral("cell%1").arg(i));
        // A picture without a label (the game menu's buttons) is named by its file.
        const QString file = QString::fromStdString(choices[i].file);
        cell->setProperty("file", file);
        cell->setAccessibleName(label.isEmpty() ? spoken : label);
        cell->setAutoRaise(true);
        // The keys belong to the chooser, which moves the frame; the cells only take clicks.
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setMouseTracking(true);
        cell->installEventFilter(this);
        const int index = static_cast<int>(i);
        connect(cell, &QToolButton::clicked, this, [this, index] {
            m_form.Choose(index);
            Sync();
        });
        grid->addWidget(cell, static_cast<int>(i) / columns, static_cast<int>(i) % columns, Qt::AlignCenter);
        m_cells.push_back(cell);
    }
    auto* inner = new QWidget;
    inner->setLayout(grid);
    auto* scroll = new QScrollArea;
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);

    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const QString& text, const char* name, auto action) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, action] {
            action(m_form);
            Sync();
        });
        buttons->addWidget(b);
        return b;
    };
    if (m_form.CanBrowse()) {
        m_butBrowse = addButton(tr("&Browse..."), "butBrowse", [](SelectForm& f) { f.Browse(); });
        m_butDownload = addButton(tr("&Download..."), "butDownload", [](SelectForm& f) { f.Download(); });
    }
    buttons->addStretch(1);
    addButton(tr("&Help"), "butHelp", [](SelectForm& f) { f.Help(); });
    addButton(tr("Cancel"), "butCancel", [](SelectForm& f) { f.Cancel(); });

    QVBoxLayout* layout = MakeColumn();
    AddHeading(layout, QString::fromStdString(m_form.Caption()));
    layout->addWidget(scroll);
    layout->addLayout(buttons);
    setFocusPolicy(Qt::StrongFocus);
    // The whole grid shows, with the labels at the size the desktop draws them; only
    // a grid taller than most of the screen scrolls, and then only up and down.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inner->ensurePolished();
    const QSize content = inner->sizeHint();
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int room = std::max(area.height() * 85 / 100 - layout->contentsMargins().top() - layout->contentsMargins().bottom() -
                                  3 * layout->spacing() - buttons->sizeHint().height() - 40,
                              kCellHeight * 2);
    const int shownHeight = std::min(content.height(), room);
    const int bar = shownHeight < content.height() ? scroll->verticalScrollBar()->sizeHint().width() : 0;
    scroll->setMinimumSize(content.width() + bar, shownHeight);
    adjustSize();
}

int frmSelect::Run() {
    if (!m_form.Done()) RunDialog(*this);
    if (!m_form.Done()) m_form.Cancel();
    return m_form.Result().index;
}

void frmSelect::reject() {
    // Escape, the window's close box and Cancel all end here.
    m_form.Cancel();
    QDialog::reject();
}

void frmSelect::Sync() {
    for (size_t i = 0; i < m_cells.size(); ++i) {
        auto* cell = static_cast<PictureCell*>(m_cells[i]);
        const bool on = static_cast<int>(i) == m_form.Highlight();
        if (cell->highlighted != on) {
            cell->highlighted = on;
            cell->update();
            // The cells take no focus of their own: a reader is drawn to the highlighted one.
            if (on) {
                QAccessibleEvent moved(cell, QAccessible::Focus);
                QAccessible::updateAccessibility(&moved);
            }
        }
    }
    if (m_form.Highlight() >= 0 && m_form.Highlight() < static_cast<int>(m_cells.size())) {
        QWidget* cell = m_cells[static_cast<size_t>(m_form.Highlight())];
        if (auto* scroll = findChild<QScrollArea*>()) scroll->ensureWidgetVisible(cell);
    }
    if (m_form.Done() && isVisible()) {
        if (m_form.Result().index >= 0 || !m_form.Result().customFile.empty() || m_form.Result().download)
            accept();
        else
            QDialog::reject();
    }
}

bool frmSelect::HandleKey(QKeyEvent* event) {
    const int key = event->key();
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (key) {
    case Qt::Key_Left: m_form.MoveHighlight(SelectForm::Arrow::Left); break;
    case Qt::Key_Right: m_form.MoveHighlight(SelectForm::Arrow::Right); break;
    case Qt::Key_Up: m_form.MoveHighlight(SelectForm::Arrow::Up); break;
    case Qt::Key_Down: m_form.MoveHighlight(SelectForm::Arrow::Down); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_form.Highlight() < 0) return false;
        m_form.ChooseHighlighted();
        break;
    case Qt::Key_Escape: m_form.Cancel(); break;
    default:
        if (key >= Qt::Key_0 && key <= Qt::Key_9 && m_form.DigitKey(static_cast<char>('0' + (key - Qt::Key_0)))) break;
        return false;
    }
    Sync();
    return true;
}

void frmSelect::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) QDialog::keyPressEvent(event);
}

bool frmSelect::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        for (size_t i = 0; i < m_cells.size(); ++i)
            if (watched == m_cells[i]) {
                m_form.HighlightCell(static_cast<int>(i));
                Sync();
            }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A focused button keeps Enter and Space for itself; the chooser's keys still reach the chooser.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Space && HandleKey(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

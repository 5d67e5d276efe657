/*
 * Shows a ProfileForm as a dialog and hands each edit, click and key to that form, then redraws
 * the widgets from the form's state. Control runs one way: a widget signal calls a ProfileForm
 * method, and Refresh copies the caption, name list, typed name, place, info and face back into
 * the widgets. Refresh sets m_refreshing while it writes, and the handlers return early on that
 * flag so the widgets' own change signals do not feed values back into the form. Once the form
 * reports done, the next Refresh closes the window: accepted when result is -1, rejected
 * otherwise.
 */
#include "stats/frmProfile.h"
#include "platform/qt_dialog_run.h"

#include "platform/qt_game_look.h"
#include "stats/profile_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Converts a standard string to a QString, reading its bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Builds the layout, connects every signal to the form, and ends with one Refresh so the widgets
// start out showing the form's state.
frmProfile::frmProfile(ProfileForm& form, QWidget* parent) : BrassDialog(parent), m_form(form) {
    ApplyGameLook();
    setObjectName(QStringLiteral("frmProfile"));
    auto* outer = MakeColumn();
    m_caption = AddHeading(outer);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("cmbName"));
    m_name->setEditable(true);
    // Typed names are not added to the list, so the list holds only what Refresh copies from
    // m_form.names.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->setMinimumWidth(200);
    m_from = new QLineEdit(this);
    m_from->setObjectName(QStringLiteral("txtFrom"));
    m_from->setMaxLength(ProfileForm::kFromLength);
    m_changeFace = MakeButton(QStringLiteral("Change Face..."), QStringLiteral("butPicture"));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picPerson"));
    m_picture->setFixedSize(96, 120);
    m_info = new QPlainTextEdit(this);
    m_info->setObjectName(QStringLiteral("txtInfo"));
    m_info->setFixedHeight(84);
    m_info->setTabChangesFocus(true);

    auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
    nameLabel->setBuddy(m_name);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Playing from:"), this), 1, 0);
    grid->addWidget(m_from, 1, 1);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_changeFace, 0, Qt::AlignTop);
    pictureRow->addStretch(1);
    pictureRow->addWidget(m_picture);
    grid->addWidget(new QLabel(QStringLiteral("Picture:"), this), 2, 0, Qt::AlignTop);
    grid->addLayout(pictureRow, 2, 1);
    outer->addLayout(grid);
    outer->addWidget(new QLabel(QStringLiteral("Info (hobbies, email, etc.):"), this));
    outer->addWidget(m_info);

    auto* row = new QHBoxLayout;
    m_ok = MakeButton(QStringLiteral("OK"), QStringLiteral("butOK"));
    m_help = MakeButton(QStringLiteral("&Help"), QStringLiteral("butHelp"));
    m_delete = MakeButton(QStringLiteral("&Delete"), QStringLiteral("butDelete"));
    m_cancel = MakeButton(QStringLiteral("&Cancel"), QStringLiteral("butCancel"));
    for (QPushButton* b : {m_ok, m_help, m_delete, m_cancel}) row->addWidget(b);
    outer->addLayout(row);

    // Each keystroke goes through TypeName, which returns the text the form keeps; when that
    // differs, the field is rewritten and the cursor clamped to the kept length, e.g. a cursor at
    // 9 with 7 kept characters moves to 7.
    connect(m_name->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (m_refreshing) return;
        const QString kept = Q(m_form.TypeName(typed.toStdString()));
        if (kept != typed) {
            const int at = std::min<int>(m_name->lineEdit()->cursorPosition(), kept.size());
            m_name->lineEdit()->setText(kept);
            m_name->lineEdit()->setCursorPosition(at);
        }
    });
    // editingFinished fires on Return or when focus leaves the field, and either one commits the
    // typed name.
    connect(m_name->lineEdit(), &QLineEdit::editingFinished, this, [this] { PickTypedName(); });
    connect(m_name, &QComboBox::activated, this, [this](int i) {
        if (m_refreshing) return;
        m_form.PickName(m_name->itemText(i).toStdString());
        Refresh();
    });
    // textEdited fires only for the person's edits, not for setText in Refresh, so this handler
    // needs no m_refreshing check.
    connect(m_from, &QLineEdit::textEdited, this, [this](const QString& t) { m_form.SetFrom(t.toStdString()); });
    // textChanged also fires for setPlainText in Refresh, hence the guard; once the text passes
    // kInfoLength, Refresh rewrites the widget with what the form kept.
    connect(m_info, &QPlainTextEdit::textChanged, this, [this] {
        if (m_refreshing) return;
        const QString t = m_info->toPlainText();
        m_form.SetInfo(t.toStdString());
        if (t.size() > ProfileForm::kInfoLength) Refresh();
    });
    connect(m_changeFace, &QPushButton::clicked, this, [this] {
        // A name typed but not yet confirmed is committed first, so the face change works on the
        // name now in the field.
        PickTypedName();
        m_form.ChangeFace();
        Refresh();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_form.OK();
        Refresh();
    });
    connect(m_help, &QPushButton::clicked, this, [this] { m_form.Help(); });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        m_form.Delete();
        Refresh();
    });
    // Cancel goes through the reject override, which cancels the form before the dialog closes.
    connect(m_cancel, &QPushButton::clicked, this, &frmProfile::reject);
    Refresh();
}

void frmProfile::PickTypedName() {
    // Skipped while Refresh is writing the combo box, and after the form is done so a closing
    // window does not pick again.
    if (m_refreshing || m_form.done) return;
    m_form.PickName(m_name->currentText().toStdString());
    Refresh();
}

void frmProfile::Refresh() {
    if (m_form.done) {
        // Only a visible window is closed; during construction the form may already be done and
        // nothing is shown yet.
        if (isVisible()) done(m_form.result == -1 ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    m_refreshing = true;
    setWindowTitle(Q(m_form.caption));
    m_caption->setText(Q(m_form.caption));
    // The list is rebuilt from the form every time, then the edit text is set from nameText so the
    // typed name, not a list item, is shown.
    m_name->clear();
    for (const std::string& n : m_form.names) m_name->addItem(Q(n));
    m_name->setEditText(Q(m_form.nameText));
    // Set only when different, so a field being typed in keeps its cursor.
    if (m_from->text() != Q(m_form.from)) m_from->setText(Q(m_form.from));
    if (m_info->toPlainText() != Q(m_form.info)) m_info->setPlainText(Q(m_form.info));
    DrawPortrait();
    m_refreshing = false;
}

void frmProfile::DrawPortrait() {
    // The frame takes the label's fixed 96 by 120 size; the face is scaled, keeping its aspect
    // ratio, into the 80 by 104 area left inside an 8-pixel border.
    QPixmap frame(m_picture->size());
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(look::kBrassLight, 3));
    p.setBrush(QColor(150, 110, 40));
    p.drawRoundedRect(frame.rect().adjusted(2, 2, -2, -2), 8, 8);
    QPixmap face = GamePicture("Faces\\" + m_form.FaceName() + ".gif");
    // A face file that cannot be loaded falls back to the Unknown picture; when that fails too,
    // only the empty frame is drawn.
    if (face.isNull()) face = GamePicture("Faces\\Unknown.gif");
    if (!face.isNull())
        p.drawPixmap(QRect(8, 8, frame.width() - 16, frame.height() - 16),
                     face.scaled(frame.width() - 16, frame.height() - 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    p.end();
    m_picture->setPixmap(frame);
}

void frmProfile::reject() {
    // Cancel is skipped when the form has already finished by OK or Delete.
    if (!m_form.done) m_form.Cancel();
    QDialog::reject();
}

void frmProfile::keyPressEvent(QKeyEvent* event) {
    // Return and Enter commit the typed name and then press OK, and Refresh closes the window if
    // the form is done.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PickTypedName();
        if (!m_form.done) m_form.OK();
        Refresh();
        return;
    }
    if (event->key() == Qt::Key_Escape) return reject();
    BrassDialog::keyPressEvent(event);
}

// The window lives on the stack for one modal run; a form still not done afterwards, such as when
// the window was closed another way, is cancelled.
void frmProfile::Run(ProfileForm& form, QWidget* parent) {
    frmProfile window(form, parent);
    window.CentreOver(parent);
    window.m_name->setFocus();
    RunDialog(window);
    if (!form.done) form.Cancel();
}

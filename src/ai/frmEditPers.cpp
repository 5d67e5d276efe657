/*
 * Builds the character editor over an EditPersForm: a name field, a read-only picture field, four
 * level boxes, two face tiles and OK, Cancel and Reset. User edits go into the form as they
 * happen. Buttons, keys and clicks call the form, then Refresh writes the form's state back into
 * the widgets, or ends the dialog once the form is done. m_refreshing is set while Refresh writes,
 * so the handlers pass nothing back to the form then. Run cancels the form if the window closes
 * before the form has finished.
 */
#include "ai/frmEditPers.h"

#include "ai/character_text.h"
#include "ai/edit_pers_form.h"
#include "ai/qt_face_tile.h"
#include "platform/qt_dialog_run.h"
#include "platform/qt_game_look.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
const char* const kLabels[4] = {"Game Skill:", "Memory:", "Predictability:", "Aggressiveness:"};
}  // namespace

frmEditPers::frmEditPers(EditPersForm& form, QWidget* parent) : BrassDialog(parent), m_form(form) {
    ApplyGameLook();
    setObjectName(QStringLiteral("frmEditPers"));
    auto* outer = MakeColumn();
    m_caption = AddHeading(outer);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtName"));
    // The name field takes at most 40 characters.
    m_name->setMaxLength(40);
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), this);
    nameLabel->setBuddy(m_name);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    m_pictureField = new QLineEdit(this);
    m_pictureField->setObjectName(QStringLiteral("txtPicture"));
    // The field is not typed into; a mouse release on it, caught by eventFilter, opens the picture
    // choosers instead.
    m_pictureField->setReadOnly(true);
    m_pictureField->setCursor(Qt::PointingHandCursor);
    m_pictureField->setMinimumWidth(260);
    m_pictureField->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("Picture:"), this), 1, 0);
    grid->addWidget(m_pictureField, 1, 1);
    for (int i = 0; i < 4; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("cmbLevel%1").arg(i));
        // Each box has three entries, so a box's index is the level 0 to 2, and Refresh needs
        // form.levels to stay in that range.
        for (int level = 0; level < 3; ++level) box->addItem(Q(LevelName(i, level)));
        m_levels[static_cast<size_t>(i)] = box;
        grid->addWidget(new QLabel(QString::fromLatin1(kLabels[i]), this), 2 + i, 0);
        grid->addWidget(box, 2 + i, 1);
        connect(box, &QComboBox::activated, this, [this, i](int level) {
            if (!m_refreshing) m_form.SetLevel(i, level);
        });
    }
    auto* middle = new QHBoxLayout;
    middle->addLayout(grid, 1);
    auto* faces = new QVBoxLayout;
    m_picture = new FaceTile(this, QSize(96, 120));
    m_picture->setObjectName(QStringLiteral("picPerson"));
    m_happy = new FaceTile(this, QSize(72, 90));
    m_happy->setObjectName(QStringLiteral("picHappy"));
    faces->addWidget(m_picture, 0, Qt::AlignHCenter);
    faces->addWidget(m_happy, 0, Qt::AlignHCenter);
    middle->addLayout(faces);
    outer->addLayout(middle);

    auto* row = new QHBoxLayout;
    m_ok = MakeButton(QStringLiteral("&OK"), QStringLiteral("butOK"));
    m_cancel = MakeButton(QStringLiteral("&Cancel"), QStringLiteral("butCancel"));
    m_reset = MakeButton(QStringLiteral("&Reset"), QStringLiteral("butReset"));
    for (QPushButton* b : {m_ok, m_cancel, m_reset}) row->addWidget(b);
    outer->addLayout(row);

    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!m_refreshing) m_form.SetNameText(t.toStdString());
    });
    for (FaceTile* tile : {m_picture, m_happy})
        connect(tile, &FaceTile::clicked, this, [this](Qt::MouseButton b) {
            if (b != Qt::LeftButton) return;
            // The typed name is handed over before the choosers run, so the form acts on the name
            // as the field shows it.
            TakeFields();
            m_form.ChoosePicture();
            Refresh();
        });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        TakeFields();
        m_form.OK();
        Refresh();
    });
    // Cancel goes through reject, the same path as Escape and the close box.
    connect(m_cancel, &QPushButton::clicked, this, &frmEditPers::reject);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        // The typed name is not taken first: Reset replaces it with the slot's defaults.
        m_form.Reset();
        Refresh();
    });
    Refresh();
}

void frmEditPers::TakeFields() {
    // A disabled field shows another character's name, which must not overwrite the slot's name.
    if (m_name->isEnabled()) m_form.SetNameText(m_name->text().toStdString());
}

void frmEditPers::Refresh() {
    if (m_form.done) {
        // A result of -1 is OK and ends the dialog as accepted; any other result ends it as
        // rejected.
        if (isVisible()) done(m_form.result == -1 ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    m_refreshing = true;
    setWindowTitle(Q(m_form.caption));
    m_caption->setText(Q(m_form.caption));
    // setText moves the cursor to the end, so it is skipped when the text already matches what is
    // being typed.
    if (m_name->text() != Q(m_form.nameText)) m_name->setText(Q(m_form.nameText));
    m_name->setEnabled(m_form.nameEnabled);
    m_pictureField->setEnabled(m_form.nameEnabled);
    m_pictureField->setText(Q(m_form.PictureFieldText()));
    m_picture->setEnabled(m_form.nameEnabled);
    m_happy->setEnabled(m_form.nameEnabled);
    m_picture->Show(m_form.pictureFile, Q(m_form.nameText));
    // With no happy face, the happy tile shows the main picture.
    m_happy->Show(m_form.happyFile.empty() ? m_form.pictureFile : m_form.happyFile, QStringLiteral("Happy"));
    for (size_t i = 0; i < m_levels.size(); ++i) m_levels[i]->setCurrentIndex(m_form.levels[i]);
    // focusPicture is a one-shot request: it is cleared once the field has taken the focus.
    if (m_form.focusPicture) {
        m_pictureField->setFocus();
        m_form.focusPicture = false;
    }
    m_refreshing = false;
}

bool frmEditPers::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the release, so a disabled field lets the event pass on untouched.
    if (watched == m_pictureField && event->type() == QEvent::MouseButtonRelease && m_pictureField->isEnabled()) {
        TakeFields();
        m_form.ChoosePicture();
        Refresh();
        return true;
    }
    return BrassDialog::eventFilter(watched, event);
}

void frmEditPers::reject() {
    // After OK the form is already done, so Cancel is not run over a finished edit.
    if (!m_form.done) m_form.Cancel();
    QDialog::reject();
}

void frmEditPers::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        TakeFields();
        m_form.OK();
        Refresh();
        return;
    }
    if (event->key() == Qt::Key_Escape) return reject();
    BrassDialog::keyPressEvent(event);
}

void frmEditPers::Run(EditPersForm& form, QWidget* parent) {
    frmEditPers window(form, parent);
    window.CentreOver(parent);
    // The name field has the focus when the window opens.
    window.m_name->setFocus();
    RunDialog(window);
    // A window closed without OK or Cancel still leaves the slot as it was.
    if (!form.done) form.Cancel();
}

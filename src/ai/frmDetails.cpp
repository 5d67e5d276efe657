/*
 * Builds the details window over a DetailsForm: a face tile, four level lines, and OK and Change
 * players buttons. Each click or key is passed to the form, then Refresh copies the form's
 * caption, face, name, lines and button visibility back into the widgets, or closes the window
 * once the form reports done. Run shows the window modally and calls Close on the form after it
 * returns, so the form ends closed however the window went.
 */
#include "ai/frmDetails.h"

#include "ai/details_form.h"
#include "ai/qt_face_tile.h"
#include "platform/qt_dialog_run.h"
#include "platform/qt_game_look.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

frmDetails::frmDetails(DetailsForm& form, QWidget* parent) : BrassDialog(parent), m_form(form) {
    ApplyGameLook();
    setObjectName(QStringLiteral("frmDetails"));
    setFocusPolicy(Qt::StrongFocus);
    auto* outer = MakeColumn();
    m_caption = AddHeading(outer);

    auto* middle = new QHBoxLayout;
    m_picture = new FaceTile(this, QSize(104, 128));
    m_picture->setObjectName(QStringLiteral("picPerson"));
    m_picture->setToolTip(QStringLiteral("Click to edit this character"));
    middle->addWidget(m_picture);
    auto* levels = new QVBoxLayout;
    for (size_t i = 0; i < m_levels.size(); ++i) {
        m_levels[i] = new QLabel(this);
        m_levels[i]->setObjectName(QStringLiteral("lblLevel%1").arg(i));
        levels->addWidget(m_levels[i]);
    }
    levels->addStretch(1);
    middle->addSpacing(12);
    middle->addLayout(levels);
    outer->addLayout(middle);
    auto* hint = new QLabel(QStringLiteral("Click the picture to change this character."), this);
    outer->addWidget(hint);

    auto* row = new QHBoxLayout;
    m_ok = MakeButton(QStringLiteral("OK"), QStringLiteral("butOK"));
    m_change = MakeButton(QStringLiteral("Change &players..."), QStringLiteral("butChangePlayers"));
    row->addWidget(m_ok);
    row->addWidget(m_change);
    outer->addLayout(row);

    // Only a left click acts; after the form handles it, Refresh either shows the changed
    // character or closes the window.
    connect(m_picture, &FaceTile::clicked, this, [this](Qt::MouseButton b) {
        if (b != Qt::LeftButton) return;
        m_form.ClickPicture();
        Refresh();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_form.Close();
        Refresh();
    });
    connect(m_change, &QPushButton::clicked, this, [this] {
        m_form.ChangePlayers();
        Refresh();
    });
    Refresh();
}

void frmDetails::Refresh() {
    // The constructor's Refresh runs before the window is shown, so accept is called only for a
    // window that is open.
    if (m_form.done) {
        if (isVisible()) accept();
        return;
    }
    setWindowTitle(Q(m_form.caption));
    m_caption->setText(Q(m_form.caption));
    m_picture->Show(m_form.faceFile, Q(m_form.name));
    // form.lines must hold at least four entries, one per level label.
    for (size_t i = 0; i < m_levels.size(); ++i) m_levels[i]->setText(Q(m_form.lines[i]));
    m_change->setVisible(m_form.showChangePlayers);
}

// The close box and Escape come here, so the form is closed first whichever way the window is
// dismissed.
void frmDetails::reject() {
    m_form.Close();
    QDialog::reject();
}

void frmDetails::keyPressEvent(QKeyEvent* event) {
    // Enter does what OK does; returning here keeps the key from the base dialog's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_form.Close();
        Refresh();
        return;
    }
    if (event->key() == Qt::Key_Escape) return reject();
    BrassDialog::keyPressEvent(event);
}

void frmDetails::Run(DetailsForm& form, QWidget* parent) {
    frmDetails window(form, parent);
    window.CentreOver(parent);
    window.setFocus();
    RunDialog(window);
    // Close runs again after the modal loop returns, so it can be called more than once for one
    // window.
    form.Close();
}

/*
 * Builds the opponents window over a PersonsForm and keeps it a thin view. Each click on a face,
 * seat, category or button, and each digit, H or Enter key, is passed to the form, and Refresh
 * then copies the form's state back into the widgets. Refresh also closes the window once the form
 * reports done, so the form alone decides when choosing ends. Run shows the window modally and
 * cancels the form if it closed unfinished.
 */
#include "table/frmPersons.h"

#include "ai/qt_face_tile.h"
#include "core/seats.h"
#include "platform/qt_dialog_run.h"
#include "platform/qt_game_look.h"
#include "table/persons_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The digit a key stands for, also when Shift turned it into a sign (US layout).
int DigitOf(const QKeyEvent& e) {
    // Key_1 to Key_8 map straight to 1 to 8; a return of 0 means no digit.
    if (e.key() >= Qt::Key_1 && e.key() <= Qt::Key_8) return e.key() - Qt::Key_0;
    static const QString shifted = QStringLiteral("!@#$%^&*");
    // Otherwise the typed sign's position in the shifted row gives the digit, so '#' yields 3; any
    // other text gives 0.
    const int at = e.text().isEmpty() ? -1 : static_cast<int>(shifted.indexOf(e.text().front()));
    return at >= 0 ? at + 1 : 0;
}
}  // namespace

frmPersons::frmPersons(PersonsForm& form, QWidget* parent) : BrassDialog(parent), m_form(form) {
    ApplyGameLook();
    setObjectName(QStringLiteral("frmPersons"));
    // StrongFocus lets the window itself receive the keys that keyPressEvent hands to the form.
    setFocusPolicy(Qt::StrongFocus);
    auto* outer = MakeColumn();
    auto* title = AddHeading(outer, Q(m_form.caption));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Characters:"), this));
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("cmbCategory"));
    // ClickFocus keeps Tab from moving into the combo box, so the window keeps the keyboard.
    m_category->setFocusPolicy(Qt::ClickFocus);
    m_category->setMinimumWidth(220);
    top->addWidget(m_category);
    top->addStretch(1);
    m_happy = new QLabel(this);
    top->addWidget(m_happy);
    outer->addLayout(top);

    auto* faces = new QGridLayout;
    faces->setSpacing(8);
    for (int i = 0; i < PersonsForm::kFaces; ++i) {
        auto* tile = new FaceTile(this);
        tile->setObjectName(QStringLiteral("picFace%1").arg(i));
        // Four tiles per grid row, so face 5 lands in row 1, column 1.
        faces->addWidget(tile, i / 4, i % 4);
        m_faces[static_cast<size_t>(i)] = tile;
        // A right click asks the form for the face's details and a left click picks it; either way
        // Refresh shows the outcome, which may close the window.
        connect(tile, &FaceTile::clicked, this, [this, i](Qt::MouseButton b) {
            if (b == Qt::RightButton) m_form.ShowFaceDetails(i);
            else if (b == Qt::LeftButton) m_form.ClickFace(i);
            Refresh();
        });
    }
    outer->addLayout(faces);
    m_details = new QLabel(Q(PersonsForm::kDetailsLine), this);
    m_details->setObjectName(QStringLiteral("lblDetails"));
    m_details->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_details);

    auto* seatsTitle = new QLabel(QStringLiteral("Playing with you (click a seat to empty it):"), this);
    seatsTitle->setAlignment(Qt::AlignCenter);
    outer->addWidget(seatsTitle);
    auto* seatRow = new QHBoxLayout;
    seatRow->addStretch(1);
    // Each seat's tile is stored at seat - 1, the same index picSeat and Refresh use.
    for (int seat = WEST; seat <= EAST; ++seat) {
        auto* tile = new FaceTile(this);
        tile->setObjectName(QStringLiteral("picSeat%1").arg(Q(SeatName(seat))));
        m_seats[static_cast<size_t>(seat - 1)] = tile;
        seatRow->addWidget(tile);
        connect(tile, &FaceTile::clicked, this, [this, seat](Qt::MouseButton b) {
            // Only a left click empties a seat.
            if (b != Qt::LeftButton) return;
            m_form.ClickSeat(seat);
            Refresh();
        });
    }
    seatRow->addStretch(1);
    outer->addLayout(seatRow);

    auto* row = new QHBoxLayout;
    m_ok = MakeButton(QStringLiteral("OK"), QStringLiteral("butOK"));
    m_cancel = MakeButton(QStringLiteral("&Cancel"), QStringLiteral("butCancel"));
    m_reset = MakeButton(QStringLiteral("&Reset"), QStringLiteral("butReset"));
    m_help = MakeButton(QStringLiteral("&Help"), QStringLiteral("butHelp"));
    for (QPushButton* b : {m_ok, m_cancel, m_reset, m_help}) row->addWidget(b);
    outer->addLayout(row);

    connect(m_category, &QComboBox::activated, this, [this](int i) {
        // Ignored while Refresh sets the current index, so the form's own choice is not sent back
        // to it.
        if (m_refreshing) return;
        m_form.SelectCategory(i);
        // Focus returns to the window so the next key reaches keyPressEvent rather than the combo
        // box.
        setFocus();
        Refresh();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // The form decides what OK means; Refresh closes the window only if the form then reports
        // done.
        m_form.OK();
        Refresh();
    });
    // Cancel goes through reject so the form is cancelled before the dialog closes.
    connect(m_cancel, &QPushButton::clicked, this, &frmPersons::reject);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_form.Reset();
        Refresh();
    });
    // Help changes nothing shown, so no Refresh follows.
    connect(m_help, &QPushButton::clicked, this, [this] { m_form.Help(); });
    Refresh();
}

void frmPersons::Refresh() {
    if (m_form.done) {
        // A result of -1 closes the dialog as accepted and any other result as rejected; before
        // the window is visible nothing is closed.
        if (isVisible()) done(m_form.result == -1 ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    m_refreshing = true;
    setWindowTitle(Q(m_form.caption));
    // Items are rebuilt only when the number of categories changes; otherwise only the current
    // index is set.
    if (m_category->count() != static_cast<int>(m_form.categories.size())) {
        m_category->clear();
        for (const std::string& c : m_form.categories) m_category->addItem(Q(c));
    }
    m_category->setCurrentIndex(m_form.category);
    for (int i = 0; i < PersonsForm::kFaces; ++i) {
        const std::string name = m_form.FaceName(i);
        FaceTile* tile = m_faces[static_cast<size_t>(i)];
        // A face without a name is hidden, but its tile still gets its file and a caption such as
        // "3 name", numbered from 1.
        tile->setVisible(!name.empty());
        tile->Show(m_form.FaceFile(i), QStringLiteral("%1 %2").arg(i + 1).arg(Q(name)));
    }
    for (int seat = WEST; seat <= EAST; ++seat) {
        FaceTile* tile = m_seats[static_cast<size_t>(seat - 1)];
        // A seat tile shows only while seatPlays holds for it; the last Show argument marks a seat
        // that has no name.
        tile->setVisible(m_form.seatPlays[static_cast<size_t>(seat - 1)]);
        tile->Show(m_form.SeatFaceFile(seat), Q(m_form.SeatCaption(seat)), m_form.SeatName(seat).empty());
    }
    m_details->setVisible(m_form.showDetailsLine);
    // The label names the look that H switches to, not the current one.
    m_happy->setText(m_form.happy ? QStringLiteral("H: plain faces") : QStringLiteral("H: happy faces"));
    m_refreshing = false;
}

void frmPersons::reject() {
    // A form that is already done is not cancelled again.
    if (!m_form.done) m_form.Cancel();
    QDialog::reject();
}

void frmPersons::keyPressEvent(QKeyEvent* event) {
    int key = 0;
    // Digits, H and Enter become the character codes the form's Key expects, with Shift passed
    // separately; Escape cancels at once.
    if (const int digit = DigitOf(*event); digit > 0) key = '0' + digit;
    else if (event->key() == Qt::Key_H) key = 'H';
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) key = 13;
    else if (event->key() == Qt::Key_Escape) return reject();
    // A key the form does not take falls through to the base dialog.
    if (key && m_form.Key(key, event->modifiers() & Qt::ShiftModifier)) {
        Refresh();
        return;
    }
    BrassDialog::keyPressEvent(event);
}

void frmPersons::Run(PersonsForm& form, QWidget* parent) {
    frmPersons window(form, parent);
    window.CentreOver(parent);
    window.setFocus();
    RunDialog(window);
    // The window lives on the stack for this call; a form left unfinished when it closes is
    // cancelled, so callers always get it done.
    if (!form.done) form.Cancel();
}

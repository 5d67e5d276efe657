/*
 * A Qt dialog over SoundForm. It shows a music row, a grid of eighteen slots (each a check box, a
 * label and a file field), a playback-method list and a row of buttons. Activate copies the form's
 * state into the controls while m_filling is set, so the toggled handlers do not write it back.
 * Changes the person makes go straight into SoundForm; OK commits through SoundForm::Ok, and
 * Cancel, Escape or the close box undo through SoundForm::Cancel. The file fields are never typed
 * into: a click or key press opens a picker through the replaceable chooseFile, and clicking a
 * label previews that slot.
 */
#include "sound/frmSounds.h"
#include "platform/qt_dialog_run.h"

#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "platform/qt_game_look.h"
#include "sound/sound_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
// Eighteen slots fill two groups of nine rows; each group takes three grid columns (box, label,
// field).
constexpr int kRows = 9;
}  // namespace

frmSounds::frmSounds(QWidget* parent) : QDialog(parent) {
    ApplyGameLook();
    setWindowTitle("Change sound settings");
    setObjectName("frmSounds");
    // The filter "*.WAV;*.OGG" becomes "Sounds (*.WAV *.OGG)", because Qt separates patterns with
    // blanks. Cancelling, or choosing nothing, gives an empty string.
    chooseFile = [this](const QString& filter, const QString& initial) {
        QFileDialog files(this, windowTitle(), initial, "Sounds (" + QString(filter).replace(';', ' ') + ")");
        files.setFileMode(QFileDialog::ExistingFile);
        return RunDialog(files) == QDialog::Accepted && !files.selectedFiles().isEmpty() ? files.selectedFiles().first() : QString();
    };
    auto* outer = new QVBoxLayout(this);
    m_lblHeading = new QLabel(this);
    outer->addWidget(m_lblHeading);

    auto* music = new QHBoxLayout;
    music->addWidget(new QLabel("Play MIDI music from:", this));
    m_chkMusic = new QCheckBox(this);
    m_txtMusic = new QLineEdit(this);
    // The filter turns a click or key press in the music field into the folder picker instead of
    // editing.
    m_txtMusic->installEventFilter(this);
    m_chkMusic->setAccessibleName(QStringLiteral("Play MIDI music"));
    m_txtMusic->setAccessibleName(QStringLiteral("MIDI music folder or file"));
    music->addWidget(m_chkMusic);
    music->addWidget(m_txtMusic, 1);
    outer->addLayout(music);

    auto* grid = new QGridLayout;
    for (int i = 0; i < NUM_SLOTS; ++i) {
        const size_t k = static_cast<size_t>(i);
        m_chk[k] = new QCheckBox(this);
        m_lbl[k] = new QLabel(Q(SoundForm::SlotLabel(i)), this);
        m_lbl[k]->setCursor(Qt::PointingHandCursor);
        // The filter lets a click on the label preview the slot.
        m_lbl[k]->installEventFilter(this);
        m_txt[k] = new QLineEdit(this);
        m_txt[k]->installEventFilter(this);
        // The slot's label stands beside the box and the field, which a reader cannot see.
        m_chk[k]->setAccessibleName(QStringLiteral("Play ") + m_lbl[k]->text());
        m_txt[k]->setAccessibleName(m_lbl[k]->text() + QStringLiteral(" sound file"));
        // Slot 11: row 11 % 9 = 2 and col (11 / 9) * 3 = 3, so its box, label and field sit in
        // columns 3, 4 and 5 of row 2.
        const int row = i % kRows, col = (i / kRows) * 3;
        grid->addWidget(m_chk[k], row, col);
        grid->addWidget(m_lbl[k], row, col + 1);
        grid->addWidget(m_txt[k], row, col + 2);
        // The slot number is captured by value, so each box reports its own slot.
        connect(m_chk[k], &QCheckBox::toggled, this, [this, i](bool on) { OnSlotToggled(i, on); });
        // The last two slots belong to other games of the family.
        if (i >= 16) {
            // The widgets of the hidden slots are still created and filled by Activate, so every
            // index from 0 to 17 has controls.
            m_chk[k]->hide();
            m_lbl[k]->hide();
            m_txt[k]->hide();
        }
    }
    outer->addLayout(grid);

    auto* method = new QHBoxLayout;
    method->addWidget(new QLabel("Play sounds via:", this));
    m_cboMethod = new QComboBox(this);
    // Each choice carries the word the settings keep and shows what it does.
    for (const std::string& word : SoundForm::MethodWords()) m_cboMethod->addItem(Q(SoundForm::MethodLabel(word)), Q(word));
    method->addWidget(m_cboMethod);
    method->addStretch(1);
    m_butToggle = new QPushButton("&Disable All", this);
    method->addWidget(m_butToggle);
    outer->addLayout(method);

    auto* buttons = new QHBoxLayout;
    m_butOk = new QPushButton("OK", this);
    m_butCancel = new QPushButton("&Cancel", this);
    m_butHelp = new QPushButton("&Help", this);
    m_butNext = new QPushButton("&Next", this);
    m_butRequest = new QPushButton("&Request", this);
    m_butVolumes = new QPushButton("&Volumes", this);
    // The buttons wear the game's brass from the program's look.
    for (QPushButton* b : {m_butOk, m_butCancel, m_butHelp, m_butNext, m_butRequest, m_butVolumes, m_butToggle}) {
        // With auto-default off, a focused button does not take Return, and keyPressEvent decides
        // what Return does. The toggle button lives in the method row, not in this row.
        b->setAutoDefault(false);
        if (b != m_butToggle) buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    connect(m_butOk, &QPushButton::clicked, this, &frmSounds::OnOk);
    connect(m_butCancel, &QPushButton::clicked, this, &frmSounds::OnCancel);
    connect(m_butHelp, &QPushButton::clicked, this, [this] { Host().ShowHelp("Sounds"); });
    connect(m_butNext, &QPushButton::clicked, this, [this] {
        if (SoundForm* f = Form()) f->NextJukeboxSelection();
        // Activate runs again so the controls show what the jukebox changed.
        Activate();
    });
    connect(m_butRequest, &QPushButton::clicked, this, [this] {
        if (SoundForm* f = Form()) f->RequestJukeboxSelection();
        Activate();
    });
    connect(m_butVolumes, &QPushButton::clicked, this, [this] {
        if (SoundForm* f = Form()) f->AdjustVolumes();
    });
    connect(m_butToggle, &QPushButton::clicked, this, &frmSounds::OnToggleAll);
    connect(m_cboMethod, &QComboBox::activated, this, [this](int) { OnMethodChosen(); });
    connect(m_chkMusic, &QCheckBox::toggled, this, [this](bool on) {
        // Ignores changes made by Activate while it fills the controls.
        if (m_filling) return;
        if (SoundForm* f = Form()) f->SetMusicChecked(on);
        m_txtMusic->setEnabled(on);
    });
}

SoundForm* frmSounds::Form() const { return GetSoundForm(); }

// A slot outside 0..17 gives nullptr, as do the two accessors after it.
QCheckBox* frmSounds::chkSound(int slot) const { return slot >= 0 && slot < NUM_SLOTS ? m_chk[static_cast<size_t>(slot)] : nullptr; }
QLineEdit* frmSounds::txtSound(int slot) const { return slot >= 0 && slot < NUM_SLOTS ? m_txt[static_cast<size_t>(slot)] : nullptr; }
QLabel* frmSounds::lblSound(int slot) const { return slot >= 0 && slot < NUM_SLOTS ? m_lbl[static_cast<size_t>(slot)] : nullptr; }

void frmSounds::ShowModal(QWidget* parent) {
    // Without a sound form no dialog is shown.
    if (!GetSoundForm()) return;
    frmSounds dialog(parent);
    dialog.Activate();
    RunDialog(dialog);
    // After the dialog closes, whether accepted or not, the now-playing text is refreshed and the
    // playback method is saved.
    if (SoundForm* f = GetSoundForm()) {
        f->RefreshNowPlaying();
        f->SavePlaybackSetting();
    }
}

void frmSounds::Activate() {
    SoundForm* f = Form();
    if (!f) return;
    // Kept true while the check boxes are set, so OnSlotToggled and the music handler return early
    // instead of writing back to the form or starting previews.
    m_filling = true;
    f->Activate();
    m_lblHeading->setText(Q(f->m_strHeading));
    // findData gives -1 when the form's method word matches no item, and std::max then picks item
    // 0.
    m_cboMethod->setCurrentIndex(std::max(0, m_cboMethod->findData(Q(f->MethodText()))));
    for (int i = 0; i < NUM_SLOTS; ++i) {
        const size_t k = static_cast<size_t>(i);
        m_chk[k]->setChecked(f->IsSlotChecked(i));
        m_chk[k]->setEnabled(f->IsSlotEnabled(i));
        m_txt[k]->setText(Q(f->SlotName(i)));
        // A slot's file field is usable only when the slot is both enabled and checked.
        m_txt[k]->setEnabled(f->IsSlotEnabled(i) && f->IsSlotChecked(i));
        // Clears any highlight left from a preview.
        m_txt[k]->setStyleSheet("");
    }
    m_chkMusic->setChecked(f->IsMusicChecked());
    m_chkMusic->setEnabled(f->m_flgMusicBoxEnabled);
    m_txtMusic->setText(Q(f->MusicFolder()));
    m_txtMusic->setEnabled(f->IsMusicChecked() && f->m_flgMusicBoxEnabled);
    m_butToggle->setText(Q(f->ToggleCaption()));
    m_butToggle->setEnabled(f->m_flgToggleEnabled);
    m_butNext->setEnabled(f->m_flgMusicBoxEnabled);
    m_butRequest->setEnabled(f->m_flgMusicBoxEnabled);
    m_filling = false;
}

void frmSounds::OnSlotToggled(int slot, bool on) {
    if (m_filling) return;
    SoundForm* f = Form();
    if (!f) return;
    f->SetSlotChecked(slot, on);
    const size_t k = static_cast<size_t>(slot);
    // The field is refilled with the name the form now holds for the slot, under m_filling.
    m_filling = true;
    m_txt[k]->setText(Q(f->SlotName(slot)));
    m_filling = false;
    m_txt[k]->setEnabled(on);
    // Previews only on a check made while the dialog is shown.
    if (on && isVisible()) Preview(slot);
}

void frmSounds::Preview(int slot) {
    SoundForm* f = Form();
    // Returns when automatic preview is off or a preview is already running, so a click during one
    // does not start a second.
    if (!f || f->m_flgDisableAutoPreview || f->m_flgPreviewing) return;
    const size_t k = static_cast<size_t>(slot);
    const QString caption = windowTitle();
    // While the buttons are disabled, reject sees OK as disabled and leaves the options alone, and
    // Return does nothing.
    SetButtonsEnabled(false);
    setWindowTitle(caption + " (previewing sound)");
    // The yellow highlight marks the field whose sound is playing, but only for a checked slot.
    if (m_chk[k]->isChecked()) m_txt[k]->setStyleSheet("background: yellow;");
    f->PreviewSound(slot);
    m_txt[k]->setStyleSheet("");
    setWindowTitle(caption);
    SetButtonsEnabled(true);
}

void frmSounds::SetButtonsEnabled(bool on) {
    for (QPushButton* b : {m_butOk, m_butCancel, m_butHelp, m_butNext, m_butRequest, m_butVolumes, m_butToggle})
        b->setEnabled(on);
}

void frmSounds::PickSlotFile(int slot) {
    SoundForm* f = Form();
    if (!f || !chooseFile) return;
    std::string name = f->SlotName(slot);
    if (!name.empty() && name[0] == '-') name.erase(0, 1);
    // A name such as "-Chime" offers "Chime.wav" as the initial file; "<off>" offers none.
    const QString initial = name == "<off>" ? QString() : Q(name) + ".wav";
    QString chosen = chooseFile("*.WAV;*.OGG", initial);
    if (chosen.isEmpty()) return;
    // A file of the game's own sounds folder is named by its bare name.
    const QString sounds = QString::fromStdString(GameFileWritable("Sounds").string()) + "/";
    const QString data = QString::fromStdString(GameFileFind("Sounds").string()) + "/";
    for (const QString& folder : {sounds, data})
        if (folder.size() > 1 && chosen.startsWith(folder, Qt::CaseInsensitive)) chosen = chosen.mid(folder.size());
    // Only ".wav" is dropped, so "Bell.wav" is stored as "Bell" while an ".ogg" name keeps its
    // extension.
    if (chosen.endsWith(".wav", Qt::CaseInsensitive)) chosen.chop(4);
    f->SetSlotName(slot, chosen.toStdString());
    m_txt[static_cast<size_t>(slot)]->setText(chosen);
}

void frmSounds::PickMusicFolder() {
    SoundForm* f = Form();
    if (!f || !chooseFile) return;
    // Only the folder of the chosen file is kept; the initial name merely prompts for one.
    const QString chosen = chooseFile("*.MID;*.OGG", "Pick a music directory.mid");
    if (chosen.isEmpty()) return;
    const QString folder = QFileInfo(chosen).absolutePath();
    f->SetMusicFolder(folder.toStdString());
    m_txtMusic->setText(folder);
}

bool frmSounds::eventFilter(QObject* watched, QEvent* event) {
    const bool click = event->type() == QEvent::MouseButtonPress;
    const bool typed = event->type() == QEvent::KeyPress;
    // Clicks and key presses both open pickers on the fields; labels respond only to clicks.
    // Disabled fields fall through to normal handling.
    if (click || typed) {
        if (watched == m_txtMusic && m_txtMusic->isEnabled()) {
            PickMusicFolder();
            return true;
        }
        for (int i = 0; i < NUM_SLOTS; ++i) {
            const size_t k = static_cast<size_t>(i);
            if (watched == m_txt[k] && m_txt[k]->isEnabled()) {
                PickSlotFile(i);
                return true;
            }
            if (click && watched == m_lbl[k]) {
                Preview(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSounds::keyPressEvent(QKeyEvent* event) {
    // Return reaches OK only while OK is enabled, so not during a preview.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_butOk->isEnabled()) return OnOk();
    if (event->key() == Qt::Key_Escape) return OnCancel();
    QDialog::keyPressEvent(event);
}

void frmSounds::OnOk() {
    SoundForm* f = Form();
    // Without a form the dialog just closes; reject then has no form to cancel.
    if (!f) return reject();
    setCursor(Qt::WaitCursor);
    // Ok loads the sounds and may take a while, hence the wait cursor.
    const bool ok = f->Ok();
    unsetCursor();
    if (!ok) {
        // The slots that failed are unchecked now; the dialog stays to show them.
        Activate();
        // Set after Activate, because Activate overwrites the heading with the form's own text.
        m_lblHeading->setText("Some sounds could not be loaded and were switched off.");
        return;
    }
    accept();
}

void frmSounds::OnCancel() { reject(); }

void frmSounds::reject() {
    // While a preview runs (OK disabled) the options stay as they are.
    if (SoundForm* f = Form(); f && m_butOk->isEnabled()) f->Cancel();
    QDialog::reject();
}

void frmSounds::OnMethodChosen() {
    // Each item's data is the word the settings keep, not the label shown.
    if (SoundForm* f = Form()) f->ChooseMethod(m_cboMethod->currentData().toString().toStdString());
    Activate();
}

void frmSounds::OnToggleAll() {
    SoundForm* f = Form();
    if (!f) return;
    f->RunToggle();
    // Activate runs again because the toggle changes the check boxes and the button's caption.
    Activate();
}

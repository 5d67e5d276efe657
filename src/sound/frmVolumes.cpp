/*
 * A BrassDialog with two sliders running from 0 to 100 that write the effects and music volumes
 * into SoundForm as they move. The volumes at construction are kept so reject can put them back,
 * while OK leaves the new ones in place. A desktop-mixer button is added only when SoundForm finds
 * a mixer.
 */
#include "sound/frmVolumes.h"
#include "platform/qt_dialog_run.h"

#include "platform/qt_game_look.h"
#include "sound/sound_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

frmVolumes::frmVolumes(QWidget* parent) : BrassDialog(parent) {
    ApplyGameLook();
    setWindowTitle(QStringLiteral("Adjust volumes"));
    setObjectName(QStringLiteral("frmVolumes"));
    SoundForm* form = GetSoundForm();
    // Without a sound form, both kept values and sliders start at 100.
    m_keptEffects = form ? form->EffectsVolume() : 100;
    m_keptMusic = form ? form->MusicVolume() : 100;

    auto* outer = MakeColumn();
    auto* caption = AddHeading(outer, windowTitle());

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    // The "&" mnemonic, together with the label's buddy, lets Alt+E move focus to this slider.
    m_effects = AddSlider(QStringLiteral("Sound &effects"), QStringLiteral("sldEffects"), m_keptEffects, grid, 0);
    m_music = AddSlider(QStringLiteral("&Music"), QStringLiteral("sldMusic"), m_keptMusic, grid, 1);
    outer->addLayout(grid);
    // Heard at once: a person sets the loudness by listening.
    connect(m_effects, &QSlider::valueChanged, this, [](int v) {
        if (SoundForm* f = GetSoundForm()) f->SetEffectsVolume(v);
    });
    connect(m_music, &QSlider::valueChanged, this, [](int v) {
        if (SoundForm* f = GetSoundForm()) f->SetMusicVolume(v);
    });

    auto* row = new QHBoxLayout;
    m_ok = MakeButton(QStringLiteral("OK"), QStringLiteral("butOK"));
    m_cancel = MakeButton(QStringLiteral("&Cancel"), QStringLiteral("butCancel"));
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    // When no mixer is found, m_mixer stays null, which butMixer reports.
    if (!SoundForm::FindDesktopMixer().empty()) {
        m_mixer = MakeButton(QStringLiteral("&Desktop mixer..."), QStringLiteral("butMixer"));
        row->addWidget(m_mixer);
        connect(m_mixer, &QPushButton::clicked, this, [] {
            if (SoundForm* f = GetSoundForm()) f->OpenDesktopMixer();
        });
    }
    outer->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel goes through reject, so the kept volumes are restored.
    connect(m_cancel, &QPushButton::clicked, this, &frmVolumes::reject);
}

QSlider* frmVolumes::AddSlider(const QString& caption, const QString& name, int value, QGridLayout* grid, int row) {
    auto* label = new QLabel(caption, this);
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(name);
    slider->setRange(0, 100);
    // Arrow keys move the slider by 5 and Page Up or Page Down by 10.
    slider->setSingleStep(5);
    slider->setPageStep(10);
    slider->setValue(value);
    slider->setMinimumWidth(220);
    label->setBuddy(slider);
    auto* percent = new QLabel(QStringLiteral("%1%").arg(value), this);
    // The label is as wide as "100%", so the row does not shift as the value changes.
    percent->setMinimumWidth(percent->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(slider, &QSlider::valueChanged, percent, [percent](int v) { percent->setText(QStringLiteral("%1%").arg(v)); });
    grid->addWidget(label, row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(percent, row, 2);
    return slider;
}

void frmVolumes::ShowModal(QWidget* parent) {
    if (!GetSoundForm()) return;
    frmVolumes dialog(parent);
    dialog.CentreOver(parent);
    // Focus on the effects slider lets the arrow keys change it at once.
    dialog.m_effects->setFocus();
    RunDialog(dialog);
}

void frmVolumes::reject() {
    if (SoundForm* f = GetSoundForm()) {
        // A volume is written back only when it has changed, so an unchanged one is not set again.
        if (f->EffectsVolume() != m_keptEffects) f->SetEffectsVolume(m_keptEffects);
        if (f->MusicVolume() != m_keptMusic) f->SetMusicVolume(m_keptMusic);
    }
    QDialog::reject();
}

void frmVolumes::keyPressEvent(QKeyEvent* event) {
    // Return and Enter accept even while a slider has focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return accept();
    if (event->key() == Qt::Key_Escape) return reject();
    BrassDialog::keyPressEvent(event);
}

#pragma once
// "Adjust volumes": two sliders, the sound effects and the music, that change
// the loudness at once; OK keeps it, Cancel puts back what it was. A button
// opens the desktop's own mixer when one is installed. A window over SoundForm.
#include "rules/qt_brass_dialog.h"

class QLabel;
class QPushButton;
class QSlider;

class frmVolumes : public BrassDialog {
    Q_OBJECT
public:
    explicit frmVolumes(QWidget* parent = nullptr);
    static void ShowModal(QWidget* parent);

    QSlider* sldEffects() const { return m_effects; }
    QSlider* sldMusic() const { return m_music; }
    QPushButton* butOK() const { return m_ok; }
    QPushButton* butCancel() const { return m_cancel; }
    // Null when no desktop mixer is installed.
    QPushButton* butMixer() const { return m_mixer; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSlider* AddSlider(const QString& caption, const QString& name, int value, class QGridLayout* grid, int row);
    QSlider* m_effects = nullptr;
    QSlider* m_music = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_mixer = nullptr;
    int m_keptEffects = 100;
    int m_keptMusic = 100;
};

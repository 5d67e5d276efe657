#pragma once
// "Change sound settings": the eighteen sound slots with their files and on/off
// marks, the music jukebox and the playback method. A window over SoundForm.
#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SoundForm;

class frmSounds : public QDialog {
    Q_OBJECT
public:
    static constexpr int NUM_SLOTS = 18;
    explicit frmSounds(QWidget* parent = nullptr);

    // Shows the dialog modally over the parent; when it closes the now-playing text follows.
    static void ShowModal(QWidget* parent);

    // Asks for a file: filter ("*.WAV;*.OGG"), initial file; empty when cancelled.
    // Tests replace it; by default the platform's open-file dialog.
    std::function<QString(const QString& filter, const QString& initial)> chooseFile;

    QCheckBox* chkSound(int slot) const;
    QLineEdit* txtSound(int slot) const;
    QLabel* lblSound(int slot) const;
    QCheckBox* chkMusic() const { return m_chkMusic; }
    QLineEdit* txtMusic() const { return m_txtMusic; }
    QComboBox* cboPlayback() const { return m_cboMethod; }
    QPushButton* butOK() const { return m_butOk; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butToggle() const { return m_butToggle; }
    QLabel* lblHeading() const { return m_lblHeading; }

    // Activation: fills the controls from the form.
    void Activate();
    // Cancel, Escape and the window's close box: the sound options of activation come back.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnSlotToggled(int slot, bool on);
    void PickSlotFile(int slot);
    void PickMusicFolder();
    void OnOk();
    void OnCancel();
    void OnMethodChosen();
    void OnToggleAll();
    void Preview(int slot);
    void SetButtonsEnabled(bool on);
    SoundForm* Form() const;

    std::array<QCheckBox*, NUM_SLOTS> m_chk{};
    std::array<QLineEdit*, NUM_SLOTS> m_txt{};
    std::array<QLabel*, NUM_SLOTS> m_lbl{};
    QLabel* m_lblHeading = nullptr;
    QCheckBox* m_chkMusic = nullptr;
    QLineEdit* m_txtMusic = nullptr;
    QComboBox* m_cboMethod = nullptr;
    QPushButton* m_butOk = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    QPushButton* m_butNext = nullptr;
    QPushButton* m_butRequest = nullptr;
    QPushButton* m_butVolumes = nullptr;
    QPushButton* m_butToggle = nullptr;
    bool m_filling = false;
};

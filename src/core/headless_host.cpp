/*
 * Holds the windowless host's out-of-line members. Dialogs take scripted answers from queues or
 * hooks and are cancelled when the script leaves them open. Prompts are recorded for tests, and
 * the window placement is only stored. Temporary run folders are removed when their owner is
 * destroyed.
 */
#include "core/headless_host.h"

#include <unistd.h>

#include "addons/picture_chooser.h"
#include "addons/plugin_manager.h"
#include "options/clsOptsDlg.h"
#include "stats/profile_form.h"

#include "core/game_objects.h"
#include "core/clsEngRummy.h"

// An empty data path reuses home, and an empty settings path gives a store kept in memory.
HeadlessHost::HeadlessHost(std::filesystem::path home, std::filesystem::path data, std::filesystem::path settingsFile)
    : m_folder(home, data.empty() ? home : data),
      m_settings(settingsFile.empty() ? SettingsStore() : SettingsStore(settingsFile)) {
    // Errors go to ec, so a folder that exists or cannot be made does not throw.
    std::error_code ec;
    std::filesystem::create_directories(home, ec);
}

// Without a script, the pending choice is marked as made, so the wait ends at once.
void HeadlessHost::HumanWaitSlice() {
    ++humanWaits;
    if (human) {
        human();
        return;
    }
    if (HasGame() && Game().Eng) Game().Eng->m_Input.m_flgNotSelected = false;
}

void HeadlessHost::PlaceMainWindow(int l, int t, int w, int h, bool max) {
    m_left = l, m_top = t, m_width = w, m_height = h, m_maximized = max;
}

void HeadlessHost::GetMainWindowPlacement(int& l, int& t, int& w, int& h, bool& max) {
    l = m_left, t = m_top, w = m_width, h = m_height, max = m_maximized;
}

// Answers yes once the queue is empty.
bool HeadlessHost::ConfirmYesNo(std::string_view text, std::string_view) {
    Record(messages, text);
    if (yesNoAnswers.empty()) return true;
    bool a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
}

// An empty queue accepts the proposed text.
std::string HeadlessHost::InputText(std::string_view prompt, std::string_view title, std::string_view proposed, int) {
    Record(messages, prompt);
    Record(inputs, std::pair<std::string, std::string>(prompt, title));
    if (inputAnswers.empty()) return std::string(proposed);
    std::string a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

void HeadlessHost::RunProfileDialog(ProfileForm& form) {
    ++profileDialogs;
    if (profileDialog) profileDialog(form);
    if (!form.done) form.Cancel();
}

// Only a dialog still shown and not done is cancelled.
void HeadlessHost::RunOptsDialog(clsOptsDlg& dlg, bool) {
    Record(optsDialogTitles, dlg.Title());
    if (optsDialog) optsDialog(dlg);
    // What the script left open is cancelled, as a person who walks away would.
    if (!dlg.State().done && dlg.State().shown) dlg.ClickCancel();
}

void HeadlessHost::RunSelectDialog(SelectForm& form) {
    offeredPictures = form.Choices();
    if (selectDialog) {
        selectDialog(form);
        return;
    }
    // A non-negative pictureAnswer picks that choice; otherwise the form is cancelled.
    if (pictureAnswer >= 0)
        form.Choose(pictureAnswer);
    else
        form.Cancel();
}

void HeadlessHost::ShowPluginManager(PluginTab tab) {
    pluginManagerTabs.push_back(tab);
    ::ShowPluginManager(tab);
}

void HeadlessHost::RunPluginManager(PluginManager& manager) {
    manager.Open(manager.tab);
    if (pluginManagerDialog && !manager.closed) pluginManagerDialog(manager);
}

// The process id in the name keeps simultaneous runs in separate folders.
ThrowawayFolder::ThrowawayFolder(const std::string& purpose)
    : m_path(std::filesystem::temp_directory_path() / ("crestgin-" + purpose + "-" + std::to_string(::getpid()))) {}

ThrowawayFolder::~ThrowawayFolder() {
    // Errors are swallowed so the destructor never throws.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

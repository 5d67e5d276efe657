#pragma once
// What the add-on manager window shows and does: its three tabs (plug-ins,
// skins, music), the list of installed and offered add-ons with a tick for the
// installed ones, the chosen entry's name, author, date, description and
// preview, the progress of a fetch, and Apply, Delete, Browse, Export and
// Close. The window draws this and hands every click and key here; headless
// runs drive it directly.
//
// Offered add-ons come from the online service's "/plugins" and "/skins"
// folders; they are fetched, checked and unpacked the way the command line's
// --install-addon does. A program inside an add-on is never started.
#include "core/host.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class clsDownload;

class PluginManager {
public:
    using Tab = IHost::PluginTab;
    PluginManager();
    ~PluginManager();
    PluginManager(const PluginManager&) = delete;
    PluginManager& operator=(const PluginManager&) = delete;
    // The tab strip's areas by horizontal pixel position.
    static constexpr int kSkinsTabLeft = 126, kMusicTabLeft = 256;

    struct Entry {
        std::string name;
        bool ticked = false;   // installed
    };

    // ---- What the window shows ----
    Tab tab = Tab::Plugins;
    std::string tabPicture;     // "\Images\frmPluginsTab1.gif"...
    std::string listCaption;    // "Select a plugin to use:"...
    bool exportVisible = false;
    std::vector<Entry> entries;
    int selected = -1;
    std::string nameLabel, authorLabel, updatedLabel, description;
    std::string previewFile;    // a full path, "" when there is no picture at all
    std::string status;         // the last installation's line
    bool progressVisible = false;
    int percent = 0;            // 0..100
    std::string progressText;   // "Download status: Connecting..."
    bool m_flgDownloading = false;
    // Set by Close: the window goes away.
    bool closed = false;

    // Called whenever something the window shows changed.
    std::function<void()> onChange;

    // Activation: the name label says the list is coming, then the tab opens.
    void Open(Tab first = Tab::Plugins);
    // A click on the tab strip at x.
    void ClickTab(int x);
    void SelectTab(Tab t);
    void Select(int index);
    // A tick set applies the entry, a tick taken away deletes it.
    void SetTicked(int index, bool ticked);
    void DoubleClick(int index);
    // 13 Enter and 27 Escape close the window; true when it was one of them.
    bool Key(int key);
    void Apply();
    void Delete();
    void Browse();
    void Export();
    void Close();

    // The add-on server's folders ("" without an online service).
    static std::string ServerBase(bool skins);
    // The folder of the tab's add-ons.
    std::filesystem::path TabFolder() const;
    // Runs after the manager's window is gone: the window the installed add-on
    // asks for (opponents, decks, tables).
    std::function<void()> followUp;

private:
    bool Busy() const { return m_filling || m_flgDownloading || entries.empty() || selected < 0; }
    std::string SelectedName() const;
    // Fetches a file of the server into the plug-in or skin folder; an
    // existing file is used, except the listing.
    bool Fetch(const std::string& file, bool skins);
    void FetchListing(bool skins);
    void Refill(const std::string& keep = {});
    void ShowEntry();
    void Changed() {
        if (onChange) onChange();
    }
    // After a close during a fetch: nothing of the entry is left half-made.
    void DropPartial(const std::string& name);
    void Unload();
    void ReportProgram(const std::string& name, const std::filesystem::path& folder);
    void RefreshCharacters();
    // A pack of card faces, whose chooser opens once it is installed.
    static bool HoldsCardFaces(const std::string& name, const std::filesystem::path& expanded);

    std::unique_ptr<clsDownload> m_transfer;
    bool m_closing = false, m_filling = false, m_changingTab = false;
    bool m_failureShown = false, m_unloaded = false;
    bool m_pluginListFetched = false, m_skinListFetched = false;
    std::vector<std::string> m_serverPlugins, m_serverMusic, m_serverSkins;
};

// Opens the manager on a tab through the host and runs what the installed
// add-on asks for once it is gone (IHost::ShowPluginManager of both hosts).
void ShowPluginManager(IHost::PluginTab tab);

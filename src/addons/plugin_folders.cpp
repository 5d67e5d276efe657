/*
 * Lists the add-ons installed under the plug-in and skin folders beside the program folder. Listed
 * picks the folder to read: the writable one when it already exists as a directory, otherwise
 * whatever GameFileFind returns for the same name. Folders walks the direct subfolders of the
 * plug-in folder through a filter and sorts the names it keeps, while InstalledSkinNames does the
 * same for the zip files of the skin folder. The Get functions join a list with commas, and
 * filesystem errors end a walk early instead of throwing.
 */
#include "addons/plugin_folders.h"

#include "core/host_services.h"
#include "core/text_util.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A comma goes in front of a name only once s holds text, so {"A","B"} gives "A,B" and an empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ",") + n;
    return s;
}

// What is installed lives in the writable folder; a copy of the game that
// was never written to may still bring add-ons in its read-only data.
fs::path Listed(const char* name) {
    std::error_code ec;
    fs::path p = GameFileWritable(name);
    // The error code keeps is_directory from throwing; a failed check counts as no directory and
    // falls back to GameFileFind.
    if (!p.empty() && fs::is_directory(p, ec)) return p;
    return GameFileFind(name);
}

// keep gets each subfolder's full path and decides whether its name is listed; only direct
// children are read, and an entry whose type cannot be read counts as no folder.
template <class Keep>
std::vector<std::string> Folders(Keep keep) {
    std::vector<std::string> names;
    const fs::path plugins = Listed("..\\Common Files\\Plugins");
    std::error_code ec;
    if (plugins.empty() || !fs::is_directory(plugins, ec)) return names;
    // The loop stops at the first iteration error, so a walk that fails partway returns the names
    // found so far, still sorted.
    for (fs::directory_iterator it(plugins, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && keep(it->path())) names.push_back(it->path().filename().string());
    // std::sort compares bytes, so upper case sorts before lower case: "Zeta" comes before
    // "alpha".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

fs::path PluginFolder() { return GameFileWritable("..\\Common Files\\Plugins"); }
fs::path SkinFolder() { return GameFileWritable("..\\Common Files\\Skins"); }

std::vector<std::string> InstalledPluginNames(bool music) {
    return Folders([music](const fs::path& p) {
        const std::string name = p.filename().string();
        // Half-unpacked archives wait beside their folder under a leading dot.
        if (name.empty() || name[0] == '.') return false;
        // The test is case sensitive: "music - x" counts as a plain plug-in.
        return (name.find("Music -") != std::string::npos) == music;
    });
}

std::string GetInstalledPlugins(bool music) { return Joined(InstalledPluginNames(music)); }

std::vector<std::string> PlayerPluginNames() {
    return Folders([](const fs::path& p) {
        std::error_code ec;
        // Only folders with a Pers.txt directly inside count; a failed existence check reports
        // false.
        return p.filename().string()[0] != '.' && fs::exists(p / "Pers.txt", ec);
    });
}

std::string GetAllPlayerPlugins() { return Joined(PlayerPluginNames()); }

std::vector<std::string> InstalledSkinNames() {
    std::vector<std::string> names;
    const fs::path skins = Listed("..\\Common Files\\Skins");
    std::error_code ec;
    if (skins.empty() || !fs::is_directory(skins, ec)) return names;
    // Only regular files are kept, and the extension is compared without letter case, so
    // "Blue.ZIP" lists as "Blue".
    for (fs::directory_iterator it(skins, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && EqualsNoCase(it->path().extension().string(), ".zip"))
            names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

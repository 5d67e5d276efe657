/*
 * Resolves game file names against an ordered list of folders: the folder above home, the skins
 * folder, the applied skin, each plug-in folder, home and its common files, then a separate data
 * folder. FindGameFile walks that list for names with an extension or separator. Bare names and
 * "Faces\" names try a few fixed places and then FindFaceFile, which tries ".gif", ".jpg" and
 * ".bmp" in turn through custom faces, the skin, the plug-ins and the home folders. ReadKeyValue
 * uses FindGameFile for a name that is not an existing file as given.
 */
#include "addons/search_path.h"

#include "addons/key_value.h"

#include "core/host.h"
#include "core/host_access.h"
#include "core/host_services.h"
#include "core/text_util.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Both are empty without a loaded game, and GetSearchPath then returns an empty list.
fs::path Home() { return HasGame() ? Host().Folder().Home() : fs::path(); }
fs::path Data() { return HasGame() ? Host().Folder().Data() : fs::path(); }

// The plug-in folders in a fixed (name) order, so the same file always wins.
std::vector<fs::path> PluginFolders(const fs::path& programFolder) {
    std::vector<fs::path> list;
    fs::path plugins = ProgramFolder::Lookup(programFolder, "..\\Common Files\\Plugins");
    std::error_code ec;
    // A missing plug-ins folder gives no entries, and a read error part way keeps the folders
    // found so far.
    if (plugins.empty()) return list;
    for (fs::directory_iterator it(plugins, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) list.push_back(it->path());
    std::sort(list.begin(), list.end());
    return list;
}

fs::path Find(const fs::path& base, const std::string& name) {
    if (base.empty()) return {};
    // Lookup is left to ProgramFolder::LookupPicture; an empty base gives an empty path, which
    // every caller skips.
    return ProgramFolder::LookupPicture(base, name);
}

// All leading separators are removed, so "\Faces\a.gif" and "Faces\a.gif" name the same file.
std::string StripLeadingSlash(std::string name) {
    while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.erase(0, 1);
    return name;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    // Compares only the first prefix-length characters, ignoring letter case; a shorter string
    // never matches.
    return s.size() >= prefix.size() && EqualsNoCase(std::string_view(s).substr(0, prefix.size()), prefix);
}

}  // namespace

fs::path AppliedSkinFolder() {
    std::string skin = GetSetting("Skin", "Current", "<none>");
    if (skin.empty() || skin == "<none>" || skin == "<default>") return {};
    // A skin name is one folder name; anything that would climb out is not a skin.
    if (skin.find_first_of("\\/:") != std::string::npos || skin.find("..") != std::string::npos) return {};
    // Resolved against home's shared skins folder, so a skin named "Skin - Blue" is looked for at
    // home\..\Common Files\Skins\Skin - Blue.
    return ProgramFolder::Resolve(Home(), "..\\Common Files\\Skins\\" + skin);
}

std::vector<fs::path> GetSearchPath() {
    std::vector<fs::path> path;
    fs::path home = Home();
    if (home.empty()) return path;
    // The order of pushes is the priority FindGameFile follows, so the folder above home and the
    // skins folders win over home itself.
    path.push_back(home.parent_path());
    path.push_back(ProgramFolder::Resolve(home, "..\\Common Files\\Skins"));
    if (fs::path skin = AppliedSkinFolder(); !skin.empty()) path.push_back(skin);
    for (const fs::path& p : PluginFolders(home)) path.push_back(p);
    path.push_back(home);
    path.push_back(ProgramFolder::Resolve(home, "..\\Common Files"));
    // The game's own read-only data comes last.
    fs::path data = Data();
    // The data folder is added only when it differs from home, so no folder is searched twice.
    if (!data.empty() && data != home) {
        path.push_back(data);
        path.push_back(ProgramFolder::Resolve(data, "..\\Common Files"));
    }
    return path;
}

std::string FindGameFile(const std::string& name) {
    if (name.empty() || !HasGame()) return {};
    std::error_code ec;
    fs::path given(name);
    // An absolute path to an existing file is returned as given, with no search.
    if (given.is_absolute() && fs::is_regular_file(given, ec)) return name;
    bool underFaces = StartsWithNoCase(StripLeadingSlash(name), "Faces\\") || StartsWithNoCase(StripLeadingSlash(name), "Faces/");
    // Any dot or separator makes the name a relative file path, as in "Images\x.gif", while a bare
    // word such as "Bob" is treated as a face name.
    bool relative = name.find('.') != std::string::npos || name.find('\\') != std::string::npos ||
                    name.find('/') != std::string::npos;
    // A relative path outside Faces is searched along the whole path and nowhere else; if it is
    // not found the result is "".
    if (relative && !underFaces) {
        std::string rel = StripLeadingSlash(name);
        for (const fs::path& folder : GetSearchPath())
            if (fs::path p = Find(folder, rel); !p.empty() && fs::is_regular_file(p, ec)) return p.string();
        return {};
    }
    fs::path home = Home();
    std::string rel = StripLeadingSlash(name);
    // Bare and "Faces\" names try three places: the folder above home, the skins folder and home's
    // Faces\Online; for "Faces\Bob.gif" the six-character prefix is cut, so the last try is
    // Faces\Online\Bob.gif.
    for (const fs::path& p : {Find(home.parent_path(), rel), Find(ProgramFolder::Resolve(home, "..\\Common Files\\Skins"), rel),
                              Find(home, "Faces\\Online\\" + (underFaces ? rel.substr(6) : rel))})
        if (!p.empty() && fs::is_regular_file(p, ec)) return p.string();
    // Falls through to FindFaceFile with the name exactly as it was given.
    return FindFaceFile(name);
}

std::string FindFaceFile(const std::string& name) {
    if (name.empty() || !HasGame()) return {};
    std::vector<std::string> candidates;
    // The extension test ignores letter case, so "Bob.GIF" counts as a gif.
    const bool gif = name.size() > 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".gif");
    // A bare name or a ".gif" name gives three candidates, so "Bob" becomes Bob.gif, Bob.jpg and
    // Bob.bmp; any other extension is tried as it stands.
    if (name.find('.') == std::string::npos || gif) {
        // A face asked for as ".gif" (the table's way) may be a picture of another kind.
        const std::string stem = gif ? name.substr(0, name.size() - 4) : name;
        for (const char* ext : {".gif", ".jpg", ".bmp"}) candidates.push_back(stem + ext);
    } else {
        candidates.push_back(name);
    }
    fs::path home = Home();
    fs::path skin = AppliedSkinFolder();
    std::vector<fs::path> plugins = PluginFolders(home);
    std::vector<fs::path> homes{home};
    // Data joins the home list only when it is a separate folder, as in GetSearchPath.
    if (!Data().empty() && Data() != home) homes.push_back(Data());
    std::error_code ec;
    // The extensions form the outer loop: a ".gif" anywhere beats a ".jpg" earlier on.
    for (const std::string& f : candidates) {
        std::vector<fs::path> tries;
        // A name given as "Faces\..." (as the table asks for a seat's face) has its custom face beside the others.
        std::string inner = StripLeadingSlash(f);
        if (StartsWithNoCase(inner, "Faces\\") || StartsWithNoCase(inner, "Faces/")) inner.erase(0, 6);
        // Custom faces come first, from home and then data, with the "Faces\" prefix removed, so
        // "Faces\Bob.gif" looks in Faces\Custom\Bob.gif.
        for (const fs::path& h : homes) tries.push_back(Find(h, "Faces\\Custom\\" + inner));
        if (!skin.empty()) {
            tries.push_back(Find(skin, f));
            tries.push_back(Find(skin, "Faces\\" + StripLeadingSlash(f)));
        }
        for (const fs::path& p : plugins) {
            tries.push_back(Find(p, f));
            tries.push_back(Find(p, "Faces\\" + StripLeadingSlash(f)));
        }
        // Each home folder then tries the name directly, under Faces, under three shared
        // common-files folders and finally under Faces\Online.
        for (const fs::path& h : homes) {
            tries.push_back(Find(h, f));
            tries.push_back(Find(h, "Faces\\" + StripLeadingSlash(f)));
            tries.push_back(Find(h, "..\\Common Files\\" + StripLeadingSlash(f)));
            tries.push_back(Find(h, "..\\Common Files\\Faces\\" + StripLeadingSlash(f)));
            tries.push_back(Find(h, "..\\Common Files\\Skins\\Faces\\" + StripLeadingSlash(f)));
            tries.push_back(Find(h, "Faces\\Online\\" + StripLeadingSlash(f)));
        }
        for (const fs::path& p : tries)
            if (!p.empty() && fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::string ReadKeyValue(const std::string& file, const std::string& key) {
    std::error_code ec;
    fs::path path(file);
    // A name that is not an existing file as given is resolved as a game file name; if that also
    // fails the result is "".
    if (!fs::is_regular_file(path, ec)) {
        std::string found = FindGameFile(file);
        if (found.empty()) return {};
        path = found;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    // The whole file is read in binary and handed to ReadKeyValueText, which parses it.
    return ReadKeyValueText(ss.str(), key);
}

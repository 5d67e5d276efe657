/*
 * Maps game names, written with "\" or "/" in any letter case, onto real paths under a writable
 * home folder and a read-only data folder. SplitName turns a name into clean parts. Lookup walks
 * those parts, matching each against a folder's entries. Resolve does the same but carries on past
 * the first missing part, so a new file can be named. LookupPicture adds a PNG fallback for old
 * picture names, and Find tries home first and then data.
 */
#include "platform/program_folder.h"

#include "core/text_util.h"
#include "platform/settings_store.h"

namespace fs = std::filesystem;

// Both folders are put in canonical form so that Find's comparison of them sees one folder given
// in two spellings as the same folder.
ProgramFolder::ProgramFolder(fs::path home, fs::path data) : m_home(std::move(home)), m_data(std::move(data)) {
    std::error_code ec;
    m_home = fs::weakly_canonical(m_home, ec);
    if (!m_data.empty()) m_data = fs::weakly_canonical(m_data, ec);
}

// Example: "..\Common Files\.\Images\\a.gif" gives "..", "Common Files", "Images", "a.gif". Empty
// and "." parts vanish, and a later ".." removes the part before it instead of being kept.
std::vector<std::string> ProgramFolder::SplitName(std::string_view name) {
    std::vector<std::string> parts;
    std::string cur;
    auto flush = [&] {
        if (cur.empty() || cur == ".") { cur.clear(); return; }
        if (cur == "..") {
            // Only a leading ".." (the sibling "Common Files") may step outside.
            if (!parts.empty() && parts.back() != "..") parts.pop_back();
            else if (parts.empty()) parts.push_back(cur);
        } else {
            parts.push_back(cur);
        }
        cur.clear();
    };
    for (char c : name) {
        if (c == '\\' || c == '/') flush();
        else cur += c;
    }
    flush();
    // A drive letter or other absolute prefix is not part of a game name.
    if (!parts.empty() && parts.front().size() == 2 && parts.front()[1] == ':') parts.erase(parts.begin());
    return parts;
}

namespace {

// Finds the entry of dir whose name equals part ignoring case; exact match wins.
fs::path MatchEntry(const fs::path& dir, const std::string& part) {
    std::error_code ec;
    // The exact name is tried first, which is also the only way to choose among entries that
    // differ only in case. Otherwise the first match in the folder listing wins, and a folder that
    // cannot be listed yields empty.
    fs::path exact = dir / part;
    if (fs::exists(exact, ec)) return exact;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualsNoCase(it->path().filename().string(), part)) return it->path();
    }
    return {};
}

}  // namespace

// An empty name yields the base itself; any part without a matching entry makes the whole result
// empty.
fs::path ProgramFolder::Lookup(const fs::path& base, std::string_view name) {
    fs::path cur = base;
    for (const std::string& part : SplitName(name)) {
        if (part == "..") { cur = cur.parent_path(); continue; }
        fs::path next = MatchEntry(cur, part);
        if (next.empty()) return {};
        cur = next;
    }
    return cur;
}

// Once a part is missing, the rest are appended as spelled, since there is no folder to match
// against. With "savegame" on disk and no Gin inside it, "SAVEGAME\Gin\new.txt" becomes
// base/savegame/Gin/new.txt.
fs::path ProgramFolder::Resolve(const fs::path& base, std::string_view name) {
    fs::path cur = base;
    bool existing = true;
    for (const std::string& part : SplitName(name)) {
        if (part == "..") { cur = cur.parent_path(); continue; }
        if (existing) {
            fs::path next = MatchEntry(cur, part);
            if (!next.empty()) { cur = next; continue; }
            existing = false;
        }
        cur /= part;
    }
    return cur;
}

fs::path ProgramFolder::Writable(std::string_view name) const { return Resolve(m_home, name); }

fs::path ProgramFolder::LookupPicture(const fs::path& base, std::string_view name) {
    // An empty base is a folder that was never given, so nothing is found there; Find relies on
    // this when data is empty.
    if (base.empty()) return {};
    if (fs::path p = Lookup(base, name); !p.empty()) return p;
    // Our own art is PNG; names in settings and saved games keep their old extensions.
    std::string n(name);
    std::string lower = ToLowerAscii(n);
    for (const char* ext : {".gif", ".jpg", ".bmp", ".jpeg"}) {
        std::string e(ext);
        // The extension test ignores case, but the PNG name keeps the original stem:
        // "Images\Brass.GIF" is looked up as "Images\Brass.png". A name that is only an extension
        // is skipped.
        if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0)
            return Lookup(base, n.substr(0, n.size() - e.size()) + ".png");
    }
    return {};
}

fs::path ProgramFolder::Find(std::string_view name) const {
    if (fs::path p = LookupPicture(m_home, name); !p.empty()) return p;
    // Data is searched only when it differs from home, so one folder given twice is not searched
    // twice.
    if (m_data != m_home) return LookupPicture(m_data, name);
    return {};
}

#include "session/clsEmote.h"

#include "addons/search_path.h"
#include "core/text_util.h"

namespace {
constexpr const char* kMacroFile = "macros.txt";
}

std::string clsEmote::GetMacroFromFile(const std::string& key, const std::string& name, const std::string& file) const {
    if (key.empty()) return {};
    // The game's own file is looked for along the search path only, never in
    // whatever folder the program was started from.
    const std::string from = file.empty() ? FindGameFile(kMacroFile) : file;
    if (from.empty()) return {};
    std::string value = ReadKeyValue(from, key);
    if (value.empty()) {
        for (const char* ending : {"es ", "s "}) {
            const std::string e = ending;
            if (key.size() > e.size() && key.compare(key.size() - e.size(), e.size(), e) == 0)
                return GetMacroFromFile(key.substr(0, key.size() - e.size()), name, file);
        }
        return {};
    }
    if (key.back() == '*') return value;   // a full key name
    if (name.empty()) {
        for (const char* place : {" to <name>", " at <name>", " for <name>", " from <name>", " <name>"}) ReplaceAll(value, place, "");
    } else {
        ReplaceAll(value, "<name>", name);
    }
    return value;
}

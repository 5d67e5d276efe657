/*
 * Answers macro lookups from a key-value text file, read whole on every call; a miss retries with
 * a plural ending cut off, and a hit has its name placeholders filled or removed.
 */
#include "session/clsEmote.h"

#include "addons/key_value.h"
#include "core/text_util.h"

#include <fstream>
#include <sstream>

std::string clsEmote::GetMacroFromFile(const std::string& key, const std::string& name, const std::string& file) const {
    if (key.empty()) return {};
    const std::string& from = file.empty() ? m_strMacroFile : file;
    if (from.empty()) return {};
    std::ifstream in(from, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    std::string value = ReadKeyValueText(text.str(), key);
    if (value.empty()) {
        // "waves " finds "wave", "bowes " finds "bow": each ending that fits is tried.
        for (const std::string ending : {"es ", "s "}) {
            if (key.size() <= ending.size() || key.compare(key.size() - ending.size(), ending.size(), ending) != 0) continue;
            std::string found = GetMacroFromFile(key.substr(0, key.size() - ending.size()), name, file);
            if (!found.empty()) return found;
        }
        return {};
    }
    // A prefix key's answer skips the placeholder handling below.
    if (key.back() == '*') return value;   // a full key name
    if (name.empty()) {
        // The longer phrases come first, so " to <name>" goes whole rather than leaving " to"
        // behind after the bare " <name>" is cut.
        for (const char* place : {" to <name>", " at <name>", " for <name>", " from <name>", " <name>"}) ReplaceAll(value, place, "");
    } else {
        ReplaceAll(value, "<name>", name);
    }
    return value;
}

#include "platform/settings_store.h"

#include "platform/atomic_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string ToLowerAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool NeedsQuoting(std::string_view v) {
    if (v.empty()) return false;
    if (v.front() == ' ' || v.back() == ' ' || v.front() == '"' || v.front() == '\t' || v.back() == '\t')
        return true;
    return v.find_first_of("\r\n") != std::string_view::npos;
}

std::string Quote(std::string_view v) {
    std::string r = "\"";
    for (char c : v) {
        switch (c) {
            case '\\': r += "\\\\"; break;
            case '"': r += "\\\""; break;
            case '\n': r += "\\n"; break;
            case '\r': r += "\\r"; break;
            default: r += c;
        }
    }
    return r + "\"";
}

std::string Unquote(std::string_view v) {
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') return std::string(v);
    v = v.substr(1, v.size() - 2);
    std::string r;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            char n = v[++i];
            r += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            r += v[i];
        }
    }
    return r;
}

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) return false;
        for (int k = 1; k <= extra; ++k)
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

SettingsStore::SettingsStore(fs::path file) : m_file(std::move(file)) { Load(); }

void SettingsStore::Load() {
    std::error_code ec;
    if (m_file.empty() || !fs::exists(m_file, ec)) return;
    std::ifstream in(m_file, std::ios::binary);
    std::ostringstream ss;
    bool readOk = false;
    if (in) {
        ss << in.rdbuf();
        readOk = !in.bad();
    }
    if (readOk && ParseText(ss.str())) return;

    // Start from defaults, but keep what we could not read for the player to inspect.
    m_sections.clear();
    fs::path bad = m_file;
    bad += ".bad";
    fs::copy_file(m_file, bad, fs::copy_options::overwrite_existing, ec);
    if (!ec) m_badCopy = bad;
}

bool SettingsStore::ParseText(std::string_view text) {
    m_sections.clear();
    if (text.find('\0') != std::string_view::npos || !IsValidUtf8(text)) return false;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    m_sections.push_back({"", {}});
    Section* cur = &m_sections.back();
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        std::string_view line = Trim(text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos));
        pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
        // Editors leave byte-order marks about; they are never part of a name.
        while (line.substr(0, 3) == "\xEF\xBB\xBF") line = Trim(line.substr(3));
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') return false;
            std::string name(Trim(line.substr(1, line.size() - 2)));
            cur = FindSection(name);
            if (!cur) {
                m_sections.push_back({name, {}});
                cur = &m_sections.back();
            }
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) return false;
        std::string key(Trim(line.substr(0, eq)));
        if (key.empty()) return false;
        std::string value = Unquote(Trim(line.substr(eq + 1)));
        auto it = std::find_if(cur->entries.begin(), cur->entries.end(),
                               [&](const Entry& e) { return EqualsNoCase(e.name, key); });
        if (it != cur->entries.end()) it->value = value;
        else cur->entries.push_back({key, value});
    }
    return true;
}

std::string SettingsStore::ToText() const {
    std::string out;
    for (const Section& s : m_sections) {
        if (s.entries.empty()) continue;
        if (!s.name.empty()) {
            if (!out.empty()) out += "\n";
            out += "[" + s.name + "]\n";
        }
        for (const Entry& e : s.entries)
            out += e.name + "=" + (NeedsQuoting(e.value) ? Quote(e.value) : e.value) + "\n";
    }
    return out;
}

SettingsStore::Section* SettingsStore::FindSection(std::string_view name) {
    for (Section& s : m_sections)
        if (EqualsNoCase(s.name, name)) return &s;
    return nullptr;
}

const SettingsStore::Section* SettingsStore::FindSection(std::string_view name) const {
    for (const Section& s : m_sections)
        if (EqualsNoCase(s.name, name)) return &s;
    return nullptr;
}

std::optional<std::string> SettingsStore::Find(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    for (const Entry& e : s->entries)
        if (EqualsNoCase(e.name, key)) return e.value;
    return std::nullopt;
}

std::string SettingsStore::Get(std::string_view section, std::string_view key, std::string_view def) const {
    auto v = Find(section, key);
    return v ? *v : std::string(def);
}

void SettingsStore::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (key.empty()) return;
    Section* s = FindSection(section);
    if (!s) {
        // Root values go first so they are never read as part of a section.
        if (section.empty()) m_sections.insert(m_sections.begin(), Section{"", {}}), s = &m_sections.front();
        else m_sections.push_back({std::string(section), {}}), s = &m_sections.back();
    }
    for (Entry& e : s->entries) {
        if (EqualsNoCase(e.name, key)) {
            if (e.value == value) return;
            e.value = std::string(value);
            Changed();
            return;
        }
    }
    s->entries.push_back({std::string(key), std::string(value)});
    Changed();
}

void SettingsStore::Delete(std::string_view section, std::string_view key) {
    Section* s = FindSection(section);
    if (!s) return;
    auto it = std::find_if(s->entries.begin(), s->entries.end(),
                           [&](const Entry& e) { return EqualsNoCase(e.name, key); });
    if (it == s->entries.end()) return;
    s->entries.erase(it);
    Changed();
}

void SettingsStore::DeleteSection(std::string_view section) {
    auto it = std::find_if(m_sections.begin(), m_sections.end(),
                           [&](const Section& s) { return EqualsNoCase(s.name, section); });
    if (it == m_sections.end()) return;
    it->entries.clear();
    Changed();
}

std::vector<std::string> SettingsStore::Keys(std::string_view section) const {
    std::vector<std::string> r;
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries) r.push_back(e.name);
    return r;
}

std::vector<std::string> SettingsStore::Sections() const {
    std::vector<std::string> r;
    for (const Section& s : m_sections)
        if (!s.name.empty() && !s.entries.empty()) r.push_back(s.name);
    return r;
}

void SettingsStore::SetAutoFlush(bool on) {
    m_autoFlush = on;
    if (on && m_dirty) Flush();
}

void SettingsStore::Changed() {
    m_dirty = true;
    if (m_autoFlush) Flush();
}

bool SettingsStore::Flush() {
    if (m_file.empty()) {
        m_dirty = false;
        return true;
    }
    m_writeFailed = !WriteFileAtomically(m_file, ToText());
    if (!m_writeFailed) m_dirty = false;
    return !m_writeFailed;
}

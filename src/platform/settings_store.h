#pragma once
// Per-user settings: sections of string values under the application key.
// Section and key names compare without regard to case, as on the system the
// game was first written for; the spelling first used is the one written out.
// The file is a plain INI text, rewritten atomically (temp file + rename) so a
// crash never leaves a half-written store behind.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

class SettingsStore {
public:
    SettingsStore() = default;                       // memory only, never written
    explicit SettingsStore(std::filesystem::path file);

    // Root values (outside any section) use the empty section name.
    std::string Get(std::string_view section, std::string_view key, std::string_view def = {}) const;
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void Delete(std::string_view section, std::string_view key);
    void DeleteSection(std::string_view section);
    std::vector<std::string> Keys(std::string_view section) const;
    std::vector<std::string> Sections() const;

    // Writes happen at once unless batching; Flush writes pending changes.
    void SetAutoFlush(bool on);
    bool Flush();

    const std::filesystem::path& File() const { return m_file; }
    // Set when the file on disk could not be understood; the bad copy was kept here.
    const std::filesystem::path& BadCopy() const { return m_badCopy; }
    bool LastWriteFailed() const { return m_writeFailed; }

    // Parses INI text; false when the text is not a settings file at all.
    bool ParseText(std::string_view text);
    std::string ToText() const;

private:
    struct Entry { std::string name; std::string value; };
    struct Section { std::string name; std::vector<Entry> entries; };

    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;
    void Changed();
    void Load();

    std::filesystem::path m_file;
    std::filesystem::path m_badCopy;
    std::vector<Section> m_sections;   // kept in first-use order for a stable file
    bool m_autoFlush = true;
    bool m_dirty = false;
    bool m_writeFailed = false;
};

// Case-insensitive ASCII comparison used by the store and the file lookup.
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view s);

#pragma once
// Per-user settings: sections of string values under the application key.
// Section and key names compare without regard to case, as on the system the
// game was first written for; the spelling first used is the one written out.
// The file is a plain INI text, rewritten atomically (temp file + rename) so a
// crash never leaves a half-written store behind.
//
// Whatever bytes a key or value holds (a name cut anywhere, a folder whose name
// is not UTF-8) is written so it reads back the same. A damaged file costs only
// the lines that cannot be read; a dated copy of it is kept for the person.
// Two copies of the program may share the file: each write reads the file again
// under a lock and applies this copy's own changes to it, counters as increments.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SettingsStore {
public:
    SettingsStore() = default;                       // memory only, never written
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();                                // writes what is pending
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    SettingsStore(SettingsStore&&) = default;
    SettingsStore& operator=(SettingsStore&&) = default;

    // Root values (outside any section) use the empty section name.
    std::string Get(std::string_view section, std::string_view key, std::string_view def = {}) const;
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void Delete(std::string_view section, std::string_view key);
    void DeleteSection(std::string_view section);
    std::vector<std::string> Keys(std::string_view section) const;
    std::vector<std::string> Sections() const;

    // A counter: adds to whatever the file holds when it is written, so another
    // copy's additions in between are kept. A value without digits counts as 0.
    void Add(std::string_view section, std::string_view key, long long delta);
    // A record (a high score): the larger of the stored value and this one.
    void Raise(std::string_view section, std::string_view key, long long value);
    static long long NumberOf(std::string_view text);

    // Writes happen at once unless batching; Flush writes pending changes.
    // While batching, the first change of a burst calls the flush request, so the
    // owner can write once when the burst is over.
    void SetAutoFlush(bool on);
    bool IsAutoFlush() const { return m_autoFlush; }
    void SetFlushRequest(std::function<void()> request) { m_flushRequest = std::move(request); }
    bool Flush();
    bool HasPendingChanges() const { return m_dirty; }
    int WriteCount() const { return m_writes; }

    const std::filesystem::path& File() const { return m_file; }
    // Set when the file on disk could not be read whole; a dated copy of the file
    // as it was is kept here.
    const std::filesystem::path& BadCopy() const { return m_badCopy; }
    // Lines of the file on disk that could not be read (each one set aside alone).
    int SkippedLines() const { return m_skippedLines; }
    // The lines set aside, each with the section it stood in: unreadable lines, the
    // cut-off last line of a file cut short, and values set aside by SetAside.
    struct SetAsideLine {
        std::string section, text;
    };
    const std::vector<SetAsideLine>& SetAsideLines() const { return m_setAside; }
    // True when the file on disk stops before its last line: the lines after the
    // cut are missing (the file the store writes opens with kHeader and closes with
    // kTrailer; one written before them carries neither and cannot tell).
    bool WasCutShort() const { return m_cutShort; }
    // The number of the file's last whole line when it was cut short.
    int LinesBeforeCut() const { return m_linesBeforeCut; }
    static constexpr std::string_view kHeader = "; Crestmark Gin settings";
    static constexpr std::string_view kTrailer = "; end of the settings";
    // A value that reads but cannot be right (a count that is no number): it is set
    // aside as a damaged line would be, the key goes, and a copy of the file as it
    // was is kept.
    void SetAside(std::string_view section, std::string_view key);
    // True when the file on disk was damaged: lines set aside, a strange encoding
    // read through, or an empty file where a settings file had been.
    bool WasDamaged() const { return m_damaged; }
    // True when a settings file was there to be read at all.
    bool Existed() const { return m_existed; }
    bool LastWriteFailed() const { return m_writeFailed; }
    // How many dated bad copies are kept beside the file; older ones go.
    static constexpr int kBadCopiesKept = 5;

    // Reads INI text, keeping every section and key that can be read; true when
    // the whole text was read, false when lines were set aside (see SkippedLines).
    bool ParseText(std::string_view text);
    std::string ToText() const;

private:
    struct Entry { std::string name; std::string value; };
    struct Section { std::string name; std::vector<Entry> entries; };
    enum class OpKind { Set, Delete, DeleteSection, Add, Raise };
    struct Op { OpKind kind; std::string section, key, value; long long number = 0; };

    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;
    Section& MakeSection(std::string_view name);
    bool Apply(const Op& op);   // true when it changed something
    void Record(Op op);
    void Load();
    void KeepBadCopy();

    std::filesystem::path m_file;
    std::filesystem::path m_badCopy;
    std::vector<Section> m_sections;   // kept in first-use order for a stable file
    std::vector<Op> m_pending;         // this copy's changes not yet written
    std::function<void()> m_flushRequest;
    bool m_autoFlush = true;
    bool m_dirty = false;
    bool m_writeFailed = false;
    bool m_damaged = false;
    bool m_existed = false;
    int m_skippedLines = 0;
    std::vector<SetAsideLine> m_setAside;
    bool m_cutShort = false;
    int m_linesBeforeCut = 0;
    int m_writes = 0;
};

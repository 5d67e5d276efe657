/*
 * Keeps a settings file of sections and key=value lines in memory, reads it once at construction
 * and writes it back whole. Parsing is forgiving: UTF-16 is decoded, bad lines are set aside
 * rather than lost, and a file that is damaged, cut short or empty is marked and copied aside as a
 * dated ".bad" file. Every change goes through Record as an Op that is applied in memory and
 * queued. Flush takes the file lock, rereads the disk, replays the queued Ops on top and writes
 * only when the text differs. Section and key lookups ignore case.
 */
#include "platform/settings_store.h"

#include "core/text_util.h"
#include "platform/atomic_file.h"
#include "platform/sysinfo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Carriage returns count as blanks, so a file with CRLF line ends reads like one with LF.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Tab is allowed inside a value; DEL counts as a control byte.
bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// Length of the well-formed UTF-8 character at s[i], 0 when the byte starts none.
size_t Utf8CharLength(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of continuation bytes, and 9 marks a byte that starts none.
    // Leads 0xC0 and 0xC1 and any lead above 0xF4 are refused. Example: 0xE2 gives (0xE2 >> 4) ==
    // 14, so two more bytes are expected.
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 && c >= 0xC2 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 && c <= 0xF4 ? 3 : 9;
    if (extra == 9) return 0;
    // Each continuation byte must exist and have the form 10xxxxxx, so a character cut off by the
    // end of s gives 0.
    for (size_t k = 1; k <= extra; ++k)
        if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) return 0;
    return extra + 1;
}

bool HasStrangeBytes(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        // Control bytes are checked first, so a newline is caught even though it is a one-byte
        // character.
        if (IsControl(static_cast<unsigned char>(s[i]))) return true;
        size_t n = Utf8CharLength(s, i);
        if (n == 0) return true;
        i += n;
    }
    return false;
}

// An empty value is written as a bare "key=" and reads back empty. Blanks at either end would be
// trimmed on reading, and a leading quote would be taken as quoting. An '=' inside a value needs
// nothing, because the reader splits at the first one.
bool NeedsQuoting(std::string_view v) {
    if (v.empty()) return false;
    if (v.front() == ' ' || v.back() == ' ' || v.front() == '"' || v.front() == '\t' || v.back() == '\t')
        return true;
    return HasStrangeBytes(v);
}

// A key is read up to the first "=", so one that could be taken for anything
// else (a section, a comment, a quoted key, padding) is quoted too.
bool KeyNeedsQuoting(std::string_view k) {
    if (k.empty()) return false;
    if (NeedsQuoting(k) || k.find('=') != std::string_view::npos) return true;
    return k.front() == '[' || k.front() == ';' || k.front() == '#' || k.substr(0, kBom.size()) == kBom;
}

// Quoted text escapes what a line cannot hold; bytes that are no UTF-8 become
// \xHH so the file stays readable text whatever a name or folder is made of.
std::string Quote(std::string_view v) {
    static const char* const hex = "0123456789ABCDEF";
    std::string r = "\"";
    for (size_t i = 0; i < v.size();) {
        unsigned char c = static_cast<unsigned char>(v[i]);
        size_t n = Utf8CharLength(v, i);
        // Backslash and quote are escaped so Unescape gives them back. Newline and CR get letter
        // escapes, and any other control byte, or a byte that starts no well-formed character,
        // becomes \xHH one byte at a time. Example: byte 0x01 is written as \x01.
        if (c == '\\') r += "\\\\";
        else if (c == '"') r += "\\\"";
        else if (c == '\n') r += "\\n";
        else if (c == '\r') r += "\\r";
        else if (n == 0 || IsControl(c)) r += std::string("\\x") + hex[c >> 4] + hex[c & 15];
        else {
            // A well-formed character is copied whole, and i skips past all of its bytes.
            r.append(v.substr(i, n));
            i += n;
            continue;
        }
        ++i;
    }
    return r + "\"";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Unescape(std::string_view v) {
    std::string r;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            char n = v[++i];
            if (n == 'x' && i + 2 < v.size() && HexDigit(v[i + 1]) >= 0 && HexDigit(v[i + 2]) >= 0) {
                r += static_cast<char>(HexDigit(v[i + 1]) * 16 + HexDigit(v[i + 2]));
                i += 2;
            } else {
                r += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
            }
        } else {
            r += v[i];
        }
    }
    return r;
}

std::string Unquote(std::string_view v) {
    // Only text wrapped in quotes at both ends is unescaped. A bare value is returned byte for
    // byte.
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') return std::string(v);
    return Unescape(v.substr(1, v.size() - 2));
}

// Where a quoted text that starts at s[0] ends (the closing quote), npos when never.
size_t ClosingQuote(std::string_view s) {
    for (size_t i = 1; i < s.size(); ++i) {
        // A backslash skips the next byte, so an escaped quote does not close the text.
        if (s[i] == '\\') ++i;
        else if (s[i] == '"') return i;
    }
    return std::string_view::npos;
}

void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) out += static_cast<char>(0xC0 | (cp >> 6)), out += static_cast<char>(0x80 | (cp & 0x3F));
    else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// An editor that saved the file as UTF-16 keeps every setting; only the encoding is wrong.
bool LooksLikeUtf16(std::string_view t, bool& bigEndian) {
    // A byte-order mark decides the byte order. Without one, ASCII text stored as UTF-16 shows
    // zero bytes in every other position: for example, "a=" little-endian is 'a',0,'=',0.
    if (t.size() >= 2 && t[0] == '\xFF' && t[1] == '\xFE') return bigEndian = false, true;
    if (t.size() >= 2 && t[0] == '\xFE' && t[1] == '\xFF') return bigEndian = true, true;
    if (t.size() < 4 || t.size() % 2 != 0) return false;
    if (t[0] != '\0' && t[1] == '\0' && t[2] != '\0' && t[3] == '\0') return bigEndian = false, true;
    if (t[0] == '\0' && t[1] != '\0' && t[2] == '\0' && t[3] != '\0') return bigEndian = true, true;
    return false;
}

std::string FromUtf16(std::string_view t, bool bigEndian) {
    std::string out;
    auto unit = [&](size_t i) {
        unsigned a = static_cast<unsigned char>(t[i]), b = static_cast<unsigned char>(t[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    // A leading byte-order mark is skipped.
    size_t i = (t.size() >= 2 && (unit(0) == 0xFEFF)) ? 2 : 0;
    for (; i + 1 < t.size(); i += 2) {
        unsigned u = unit(i);
        // A high surrogate followed by a low one is joined into one code point. Example: D83D then
        // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < t.size()) {
            unsigned lo = unit(i + 2);
            if (lo >= 0xDC00 && lo < 0xE000) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A lone surrogate becomes U+FFFD. An odd trailing byte is dropped, because the loop needs
        // two bytes.
        AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
    }
    return out;
}

// Fixed-width digits make the copies' names sort in time order.
std::string DateStamp() { return LocalTimeText("%Y%m%d-%H%M%S"); }

bool ReadWhole(const fs::path& file, std::string& text) {
    // Binary mode keeps every byte, CRs included, so the parser and the comparison in Flush see
    // the file exactly as it is.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    // This fails only when the file cannot be opened or the stream hits a read error.
    return !in.bad();
}

}  // namespace

// A store built with an empty path never reads or writes a file.
SettingsStore::SettingsStore(fs::path file) : m_file(std::move(file)) { Load(); }

SettingsStore::~SettingsStore() {
    // Changes that were never flushed are written when the store goes away.
    if (m_dirty) Flush();
}

void SettingsStore::Load() {
    std::error_code ec;
    if (m_file.empty()) return;
    if (m_file.has_parent_path()) RemoveStaleTempFiles(m_file.parent_path());
    // A missing file gives an empty store that is not marked damaged, and m_existed stays false.
    if (!fs::exists(m_file, ec)) return;
    m_existed = true;
    std::string text;
    const bool readOk = ReadWhole(m_file, text);
    const bool whole = readOk && ParseText(text);
    // The game never writes an empty store, so an empty file is one that lost its contents.
    const bool emptied = readOk && text.find_first_not_of(" \t\r\n") == std::string::npos;
    // The store counts as damaged when the read failed, when parsing was not whole, or when the
    // text is only blanks. The settings that could be read stay in memory either way.
    if (whole && !emptied) return;
    m_damaged = true;
    KeepBadCopy();
}

void SettingsStore::KeepBadCopy() {
    std::error_code ec;
    // A bare file name keeps its copies in the current folder.
    const fs::path folder = m_file.parent_path().empty() ? fs::path(".") : m_file.parent_path();
    const std::string stem = m_file.filename().string() + ".";
    const std::string dated = stem + DateStamp() + "-";
    // Copies sort by name in the order they were made: the date, then a number
    // for several in one second.
    std::vector<fs::path> copies;
    int last = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= stem.size() + 4 || name.compare(0, stem.size(), stem) != 0 ||
            name.compare(name.size() - 4, 4, ".bad") != 0)
            continue;
        copies.push_back(it->path());
        // Only copies made in this same second decide the number. Example: if -01 and -02 exist,
        // last is 2 and the new copy gets -03.
        if (name.compare(0, dated.size(), dated) == 0)
            last = std::max(last, static_cast<int>(NumberOf(std::string_view(name).substr(dated.size()))));
    }
    char seq[16];
    // Two digits keep the numbers in name order up to 99.
    std::snprintf(seq, sizeof seq, "%02d", last + 1);
    const fs::path bad = folder / (dated + seq + ".bad");
    fs::copy_file(m_file, bad, fs::copy_options::overwrite_existing, ec);
    // When the copy fails, m_badCopy stays empty and no old copies are removed.
    if (ec) return;
    m_badCopy = bad;
    copies.push_back(bad);
    // Several damaged starts in a row keep several copies, but not without end.
    std::sort(copies.begin(), copies.end());
    // Names sort oldest first, so removing from the front leaves the newest kBadCopiesKept copies.
    for (size_t i = 0; i + kBadCopiesKept < copies.size(); ++i) fs::remove(copies[i], ec);
}

namespace {

// The lines of a text, blanks and byte-order marks trimmed.
std::vector<std::string_view> TrimmedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // Because pos may equal size, a text ending in '\n' gives a last empty line, and an empty text
    // gives one empty line. The cut checks in ParseText depend on this.
    for (size_t pos = 0; pos <= text.size();) {
        size_t eol = text.find('\n', pos);
        std::string_view line = TrimBlanks(text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos));
        while (line.substr(0, kBom.size()) == kBom) line = TrimBlanks(line.substr(kBom.size()));
        lines.push_back(line);
        pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
    }
    return lines;
}

}  // namespace

bool SettingsStore::ParseText(std::string_view raw) {
    // Everything is reset first, so a reused store, like the one Flush parses the disk into,
    // starts clean.
    m_sections.clear();
    m_skippedLines = 0;
    m_setAside.clear();
    m_cutShort = false;
    m_linesBeforeCut = 0;
    bool whole = true;
    std::string decoded;
    bool bigEndian = false;
    if (LooksLikeUtf16(raw, bigEndian)) {
        decoded = FromUtf16(raw, bigEndian);
        raw = decoded;
        // Decoded text is never whole, so Load keeps a bad copy and the next write turns the file
        // back into UTF-8.
        whole = false;
    }
    std::string_view text = raw;
    std::vector<std::string_view> lines = TrimmedLines(text);
    // A file that opens with the header must close with the trailer; one that does not
    // was cut short, and a last line without its line end may be cut inside.
    const auto first = std::find_if(lines.begin(), lines.end(), [](std::string_view l) { return !l.empty(); });
    const std::string_view firstLine = first == lines.end() ? std::string_view() : *first;
    const bool headed = firstLine == kHeader;
    // The write stopped inside the header: the only non-blank line is a proper prefix of it.
    const bool headerCut = !firstLine.empty() && firstLine.size() < kHeader.size() && kHeader.substr(0, firstLine.size()) == firstLine &&
                           std::count_if(lines.begin(), lines.end(), [](std::string_view l) { return !l.empty(); }) == 1;
    std::string_view cutLine;
    if (headed && std::find(lines.begin(), lines.end(), kTrailer) == lines.end()) {
        const bool endsInLine = !text.empty() && text.back() == '\n';
        // The last line can only be cut when the text does not end with a newline.
        std::string_view last = endsInLine || lines.empty() ? std::string_view() : lines.back();
        // Cut inside the trailer itself: every setting is there.
        if (!last.empty() && kTrailer.substr(0, std::min(last.size(), kTrailer.size())) == last) {
            // A partial trailer is dropped, and the file still counts as whole.
            lines.pop_back();
        } else {
            m_cutShort = true;
            whole = false;
            if (!endsInLine && !lines.empty()) {
                cutLine = lines.back();
                // The unfinished line is held out of parsing and set aside at the end.
                lines.pop_back();
            }
            // Counts the lines up to the last non-blank one before the cut.
            m_linesBeforeCut = static_cast<int>(lines.size());
            while (m_linesBeforeCut > 0 && lines[static_cast<size_t>(m_linesBeforeCut) - 1].empty()) --m_linesBeforeCut;
        }
    } else if (headerCut) {
        m_cutShort = true;
        whole = false;
    }
    // The root section starts at index 0. cur is an index rather than a pointer, because
    // MakeSection can grow m_sections and move its elements.
    m_sections.push_back({"", {}});
    size_t cur = 0;
    auto setAside = [&](std::string_view line) {
        ++m_skippedLines;
        // Each line set aside keeps the name of the section it was read in, and any of them makes
        // ParseText return false.
        m_setAside.push_back({m_sections[cur].name, std::string(line)});
    };
    for (std::string_view line : lines) {
        // Comments and blank lines are dropped and are not written back.
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        // The writer escapes every control byte, so a line holding one is damage.
        if (std::any_of(line.begin(), line.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); })) {
            setAside(line);
            continue;
        }
        if (line.front() == '[') {
            // An unclosed header still starts a section, so its keys never land in the one before.
            std::string_view inner = line.back() == ']' && line.size() >= 2 ? line.substr(1, line.size() - 2) : line.substr(1);
            if (line.back() != ']' || line.size() < 2) setAside(line);
            std::string name(TrimBlanks(inner));
            Section* s = FindSection(name);
            if (!s) s = &MakeSection(name);
            cur = static_cast<size_t>(s - m_sections.data());
            continue;
        }
        std::string key;
        std::string_view rest;
        if (line.front() == '"') {
            size_t close = ClosingQuote(line);
            if (close == std::string_view::npos) {
                setAside(line);
                continue;
            }
            // A quoted key is unescaped and must be followed by '=', possibly after blanks.
            key = Unescape(line.substr(1, close - 1));
            rest = TrimBlanks(line.substr(close + 1));
            if (rest.empty() || rest.front() != '=') {
                setAside(line);
                continue;
            }
            rest.remove_prefix(1);
        } else {
            // A bare key ends at the first '=', so the value may hold more '=' signs.
            size_t eq = line.find('=');
            if (eq == std::string_view::npos) {
                setAside(line);
                continue;
            }
            key = std::string(TrimBlanks(line.substr(0, eq)));
            rest = line.substr(eq + 1);
        }
        if (key.empty()) {
            setAside(line);
            continue;
        }
        std::string value = Unquote(TrimBlanks(rest));
        Section& s = m_sections[cur];
        auto it = std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return EqualsNoCase(e.name, key); });
        // For a repeated key, compared without case, the later line's value wins and the first
        // spelling of the key is kept.
        if (it != s.entries.end()) it->value = value;
        else s.entries.push_back({key, value});
    }
    // Set aside after the loop, so it is recorded under the last section that was open.
    if (!cutLine.empty() && cutLine.front() != ';' && cutLine.front() != '#') setAside(cutLine);
    return whole && m_skippedLines == 0;
}

std::string SettingsStore::ToText() const {
    // Opened and closed by lines of their own, so a file cut short anywhere (even
    // between two lines) is known for one.
    std::string out = std::string(kHeader) + "\n";
    for (const Section& s : m_sections) {
        // Empty sections are not written, which is how a deleted section leaves the file.
        if (s.entries.empty()) continue;
        if (!s.name.empty()) {
            if (!out.empty()) out += "\n";
            out += "[" + s.name + "]\n";
        }
        for (const Entry& e : s.entries)
            out += (KeyNeedsQuoting(e.name) ? Quote(e.name) : e.name) + "=" +
                   (NeedsQuoting(e.value) ? Quote(e.value) : e.value) + "\n";
    }
    // The trailer is written after a blank line.
    return out + "\n" + std::string(kTrailer) + "\n";
}

void SettingsStore::SetAside(std::string_view section, std::string_view key) {
    const Section* s = FindSection(section);
    if (!s) return;
    const auto e = std::find_if(s->entries.begin(), s->entries.end(), [&](const Entry& x) { return EqualsNoCase(x.name, key); });
    if (e == s->entries.end()) return;
    // The line as the file holds it, spelling and all.
    m_setAside.push_back({s->name, (KeyNeedsQuoting(e->name) ? Quote(e->name) : e->name) + "=" +
                                       (NeedsQuoting(e->value) ? Quote(e->value) : e->value)});
    if (!m_damaged && !m_file.empty() && m_badCopy.empty()) KeepBadCopy();
    m_damaged = true;
    Delete(section, key);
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

SettingsStore::Section& SettingsStore::MakeSection(std::string_view name) {
    // Root values go first so they are never read as part of a section.
    if (name.empty()) return *m_sections.insert(m_sections.begin(), Section{"", {}});
    m_sections.push_back({std::string(name), {}});
    return m_sections.back();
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

long long SettingsStore::NumberOf(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    // Reads an optional sign and the leading digits, stopping at the first other byte: "12abc"
    // gives 12 and "" gives 0.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) negative = text.front() == '-', text.remove_prefix(1);
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Stops before one more digit could overflow, so the result is the leading digits that fit
        // and never wraps.
        if (n > std::numeric_limits<long long>::max() / 10 - 10) break;   // saturates
        n = n * 10 + (c - '0');
    }
    return negative ? -n : n;
}

bool SettingsStore::Apply(const Op& op) {
    // Apply reports whether memory changed, and Record queues only the Ops that did.
    if (op.key.empty() && op.kind != OpKind::DeleteSection) return false;
    Section* s = FindSection(op.section);
    if (op.kind == OpKind::DeleteSection) {
        if (!s || s->entries.empty()) return false;
        // The section itself stays, now empty, and Sections and ToText skip it.
        s->entries.clear();
        return true;
    }
    if (!s) {
        // Deleting from a missing section does not create it, but a Set, Add or Raise does.
        if (op.kind == OpKind::Delete) return false;
        s = &MakeSection(op.section);
    }
    auto it = std::find_if(s->entries.begin(), s->entries.end(), [&](const Entry& e) { return EqualsNoCase(e.name, op.key); });
    if (op.kind == OpKind::Delete) {
        if (it == s->entries.end()) return false;
        s->entries.erase(it);
        return true;
    }
    std::string value = op.value;
    if (op.kind == OpKind::Add || op.kind == OpKind::Raise) {
        // A missing key counts as 0 for Add, and Raise stores its number. Examples: adding 3 to
        // "7" gives "10"; raising "7" to 5 keeps 7 and returns false; raising it to 9 gives "9".
        long long stored = it == s->entries.end() ? 0 : NumberOf(it->value);
        long long n = op.kind == OpKind::Add ? stored + op.number
                      : it == s->entries.end() ? op.number : std::max(stored, op.number);
        if (op.kind == OpKind::Raise && it != s->entries.end() && n == stored) return false;
        value = std::to_string(n);
    }
    if (it == s->entries.end()) {
        s->entries.push_back({op.key, value});
        return true;
    }
    // Writing back the same text is no change.
    if (it->value == value) return false;
    it->value = value;
    return true;
}

void SettingsStore::Record(Op op) {
    if (!Apply(op)) return;
    // Ops are queued only when there is a file, because Flush replays them on the disk text.
    if (!m_file.empty()) m_pending.push_back(std::move(op));
    // The flush request fires only when a clean store first becomes dirty, once per burst. With
    // auto-flush on, every change writes at once.
    const bool burstStarts = !m_dirty;
    m_dirty = true;
    if (m_autoFlush) Flush();
    else if (burstStarts && m_flushRequest) m_flushRequest();
}

void SettingsStore::Set(std::string_view section, std::string_view key, std::string_view value) {
    Record({OpKind::Set, std::string(section), std::string(key), std::string(value)});
}

void SettingsStore::Delete(std::string_view section, std::string_view key) {
    Record({OpKind::Delete, std::string(section), std::string(key), {}});
}

void SettingsStore::DeleteSection(std::string_view section) {
    Record({OpKind::DeleteSection, std::string(section), {}, {}});
}

void SettingsStore::Add(std::string_view section, std::string_view key, long long delta) {
    // A zero delta on an existing key does nothing. On a missing key it creates the key with "0".
    if (delta == 0 && Find(section, key)) return;
    Record({OpKind::Add, std::string(section), std::string(key), {}, delta});
}

void SettingsStore::Raise(std::string_view section, std::string_view key, long long value) {
    Record({OpKind::Raise, std::string(section), std::string(key), {}, value});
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
    // Turning auto-flush on writes whatever is outstanding.
    if (on && m_dirty) Flush();
}

bool SettingsStore::Flush() {
    if (m_file.empty()) {
        // Without a file, changes are simply dropped, and that counts as success.
        m_dirty = false;
        m_pending.clear();
        return true;
    }
    // A clean store reports how its last write went.
    if (!m_dirty) return !m_writeFailed;
    FileLock lock(m_file);
    // Another copy may have written since this one read the file: start from what
    // is on disk now and apply this copy's own changes to it. A file that is gone
    // or cannot be read whole gives way to what this copy holds.
    std::string text;
    std::error_code ec;
    if (fs::exists(m_file, ec) && ReadWhole(m_file, text) &&
        text.find_first_not_of(" \t\r\n") != std::string::npos) {
        SettingsStore disk;
        // The disk replaces memory only when it parses whole. Otherwise what this copy holds
        // overwrites it.
        if (disk.ParseText(text)) {
            m_sections = std::move(disk.m_sections);
            for (const Op& op : m_pending) Apply(op);
        }
    }
    std::string out = ToText();
    // A burst that ended where it began (a value set and put back) needs no write.
    if (!text.empty() && out == text) {
        m_dirty = false;
        m_pending.clear();
        m_writeFailed = false;
        return true;
    }
    ++m_writes;
    // After a failed write the store stays dirty and keeps its queued Ops, so the next Flush
    // replays them again.
    m_writeFailed = !WriteFileAtomically(m_file, out);
    if (!m_writeFailed) {
        m_dirty = false;
        m_pending.clear();
    }
    return !m_writeFailed;
}

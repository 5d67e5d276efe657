/*
 * Parses, builds and prints JSON values held in JsonValue, which keeps each kind in its own field
 * (number, text, items, members) tagged by kind. ParseJson resets the output and hands the text to
 * Reader, a recursive-descent parser that walks a string_view with one cursor, enforces the depth
 * and number-length limits and keeps the first error with its character position. Write prints a
 * value on one line and WriteLines over several; both quote strings and keys through JsonQuote,
 * which escapes bytes that start no UTF-8 character. ReadBoundedLine pulls one line from a stream
 * without ever storing more than the given length.
 */
#include "core/json_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>

// Other kinds give false. For a Number, 3.0 with (0, 10) passes, while 2.5 or 11.0 fails; a NaN
// fails the floor comparison.
bool JsonValue::IsWhole(long long lo, long long hi) const {
    return kind == Kind::Number && std::floor(number) == number && number >= static_cast<double>(lo) &&
           number <= static_cast<double>(hi);
}

// Scans every member without stopping, so with {"a":1,"a":2} the pointer ends on the 2.
const JsonValue* JsonValue::Find(std::string_view key) const {
    const JsonValue* found = nullptr;
    for (const auto& [k, v] : members)
        if (k == key) found = &v;
    return found;
}

JsonValue JsonValue::Bool(bool b) {
    JsonValue v;
    v.kind = Kind::Bool;
    v.boolean = b;
    return v;
}

JsonValue JsonValue::Number(double n) {
    JsonValue v;
    v.kind = Kind::Number;
    v.number = n;
    return v;
}

JsonValue JsonValue::String(std::string s) {
    JsonValue v;
    v.kind = Kind::String;
    v.text = std::move(s);
    return v;
}

JsonValue JsonValue::Array(std::vector<JsonValue> items) {
    JsonValue v;
    v.kind = Kind::Array;
    v.items = std::move(items);
    return v;
}

JsonValue JsonValue::Object() {
    JsonValue v;
    v.kind = Kind::Object;
    return v;
}

// The returned reference points into members and is invalidated by the next Add, since the vector
// may reallocate; Push has the same rule for items.
JsonValue& JsonValue::Add(std::string key, JsonValue value) {
    members.emplace_back(std::move(key), std::move(value));
    return members.back().second;
}

JsonValue& JsonValue::Push(JsonValue value) {
    items.push_back(std::move(value));
    return items.back();
}

namespace {

// One instance parses one text. m_pos only moves forward, except when Number rewinds it so that
// its message points at the number's start.
class Reader {
public:
    Reader(std::string_view text, const JsonLimits& limits) : m_text(text), m_limits(limits) {}

    // Blanks are skipped on both sides, so "  [1] \n" parses, while "[1] x" fails at the x.
    bool Document(JsonValue& out, std::string& error) {
        Blanks();
        if (!Value(out, 0)) {
            error = m_error;
            return false;
        }
        Blanks();
        if (m_pos != m_text.size()) {
            error = At("more text after the JSON value");
            return false;
        }
        return true;
    }

private:
    std::string At(const std::string& what) const { return what + " at character " + std::to_string(m_pos + 1); }
    // Keeps the first message only, so the innermost reason survives while false is returned up
    // the recursion.
    bool Fail(const std::string& what) {
        if (m_error.empty()) m_error = At(what);
        return false;
    }
    void Blanks() {
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\r' || m_text[m_pos] == '\n'))
            ++m_pos;
    }
    // On a mismatch nothing is consumed; substr clips at the end of the text, so a truncated "tru"
    // simply does not match.
    bool Word(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word) return false;
        m_pos += word.size();
        return true;
    }

    // depth counts the containers already open around this value, and the check runs before
    // entering one: with maxDepth 32, thirty-two nested arrays parse and the thirty-third fails at
    // its bracket.
    bool Value(JsonValue& out, int depth) {
        if (m_pos >= m_text.size()) return Fail("the text ends where a value should be");
        const char c = m_text[m_pos];
        if (c == '{' || c == '[') {
            if (depth >= m_limits.maxDepth) return Fail("nesting deeper than " + std::to_string(m_limits.maxDepth));
            return c == '{' ? Object(out, depth + 1) : Array(out, depth + 1);
        }
        if (c == '"') {
            out = JsonValue::String({});
            return String(out.text);
        }
        // Only '-' or a digit starts a number; a leading '+' or '.' falls through to "no JSON
        // value".
        if (c == '-' || (c >= '0' && c <= '9')) return Number(out);
        if (Word("true")) {
            out = JsonValue::Bool(true);
            return true;
        }
        if (Word("false")) {
            out = JsonValue::Bool(false);
            return true;
        }
        if (Word("null")) {
            out = JsonValue::Null();
            return true;
        }
        return Fail("no JSON value");
    }

    // Repeated keys are all kept in order. A trailing comma such as {"a":1,} fails at "}", because
    // after a comma the loop wants another name. Member values get depth unchanged; Value adds one
    // only when it opens a container.
    bool Object(JsonValue& out, int depth) {
        out = JsonValue::Object();
        ++m_pos;
        Blanks();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return true;
        }
        for (;;) {
            Blanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') return Fail("a member's name should be a string");
            std::string key;
            if (!String(key)) return false;
            Blanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':') return Fail("\":\" should follow a member's name");
            ++m_pos;
            Blanks();
            JsonValue v;
            if (!Value(v, depth)) return false;
            out.members.emplace_back(std::move(key), std::move(v));
            Blanks();
            if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == '}') {
                ++m_pos;
                return true;
            }
            return Fail("\",\" or \"}\" should follow a member");
        }
    }

    // "[]" is handled before the loop; "[1,]" fails because Value finds no value at "]".
    bool Array(JsonValue& out, int depth) {
        out = JsonValue::Array();
        ++m_pos;
        Blanks();
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return true;
        }
        for (;;) {
            Blanks();
            JsonValue v;
            if (!Value(v, depth)) return false;
            out.items.push_back(std::move(v));
            Blanks();
            if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == ']') {
                ++m_pos;
                return true;
            }
            return Fail("\",\" or \"]\" should follow an item");
        }
    }

    // Picks 1 to 4 bytes by the code point's size: 0xE9 gives C3 A9, 0x1F600 gives F0 9F 98 80.
    static void PutUtf8(std::string& s, uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool Hex4(uint32_t& value) {
        if (m_pos + 4 > m_text.size()) return Fail("\\u needs four hexadecimal digits");
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_pos++];
            value <<= 4;
            if (c >= '0' && c <= '9') value |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') value |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') value |= static_cast<uint32_t>(c - 'A' + 10);
            else return Fail("\\u needs four hexadecimal digits");
        }
        return true;
    }

    // Expects m_pos on the opening quote. Bytes that are neither escapes nor control characters
    // are copied byte for byte without checking their encoding.
    bool String(std::string& out) {
        ++m_pos;   // the opening quote
        for (;;) {
            if (m_pos >= m_text.size()) return Fail("a string is not closed");
            const unsigned char c = static_cast<unsigned char>(m_text[m_pos]);
            if (c == '"') {
                ++m_pos;
                return true;
            }
            if (c < 0x20) return Fail("a control character inside a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                ++m_pos;
                continue;
            }
            if (++m_pos >= m_text.size()) return Fail("a string is not closed");
            const char e = m_text[m_pos++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t low = 0;
                        if (m_text.substr(m_pos, 2) != "\\u") return Fail("a lone surrogate in \\u");
                        m_pos += 2;
                        if (!Hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return Fail("a lone surrogate in \\u");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return Fail("a lone surrogate in \\u");
                    }
                    PutUtf8(out, cp);
                    break;
                }
                default: return Fail("an unknown escape in a string");
            }
        }
    }

    // Follows JSON's grammar: an optional minus, then a single 0 or a run of digits, then an
    // optional fraction and exponent. A leading 0 takes no further digits, so "012" stops after
    // the 0 and the caller then fails on "12".
    bool Number(JsonValue& out) {
        const size_t start = m_pos;
        auto digits = [&] {
            const size_t from = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') ++m_pos;
            return m_pos > from;
        };
        if (m_text[m_pos] == '-') ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '0') {
            ++m_pos;
        } else if (!digits()) {
            return Fail("a number needs digits");
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            if (!digits()) return Fail("a number needs digits after \".\"");
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) ++m_pos;
            if (!digits()) return Fail("a number needs digits in its exponent");
        }
        // The length counts sign, point and exponent too; with the default 24, "1e5" passes and a
        // 25-character number fails.
        if (m_pos - start > m_limits.maxNumberLength) {
            m_pos = start;
            return Fail("a number longer than " + std::to_string(m_limits.maxNumberLength) + " characters");
        }
        const std::string text(m_text.substr(start, m_pos - start));
        // The copy gives strtod a terminated buffer, which a string_view does not promise.
        // Overflow such as 1e999 comes back as infinity and is refused below.
        out = JsonValue::Number(std::strtod(text.c_str(), nullptr));
        if (!std::isfinite(out.number)) {
            m_pos = start;
            return Fail("a number out of range");
        }
        return true;
    }

    std::string_view m_text;
    JsonLimits m_limits;
    size_t m_pos = 0;
    std::string m_error;
};

// Whole numbers below 1e15 in size print through long long, so 3.0 prints "3"; any other value
// uses %.17g, enough digits for a double to read back unchanged, so 0.1 prints
// 0.10000000000000001.
void Write(const JsonValue& v, std::string& out) {
    switch (v.kind) {
        case JsonValue::Kind::Null: out += "null"; break;
        case JsonValue::Kind::Bool: out += v.boolean ? "true" : "false"; break;
        case JsonValue::Kind::Number: {
            if (std::floor(v.number) == v.number && std::fabs(v.number) < 1e15) {
                out += std::to_string(static_cast<long long>(v.number));
            } else {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.17g", v.number);
                out += buf;
            }
            break;
        }
        case JsonValue::Kind::String: out += JsonQuote(v.text); break;
        case JsonValue::Kind::Array: {
            out += '[';
            for (size_t i = 0; i < v.items.size(); ++i) {
                if (i) out += ", ";
                Write(v.items[i], out);
            }
            out += ']';
            break;
        }
        case JsonValue::Kind::Object: {
            out += '{';
            for (size_t i = 0; i < v.members.size(); ++i) {
                if (i) out += ", ";
                out += JsonQuote(v.members[i].first);
                out += ": ";
                Write(v.members[i].second, out);
            }
            out += '}';
            break;
        }
    }
}

// Looks one level down only: true when any item or member value is itself an array or object.
bool HoldsContainers(const JsonValue& v) {
    for (const JsonValue& item : v.items)
        if (item.IsArray() || item.IsObject()) return true;
    for (const auto& member : v.members)
        if (member.second.IsArray() || member.second.IsObject()) return true;
    return false;
}

// A container of plain values, or an empty one, goes through Write on one line. For
// {"a":[1,2],"b":3} at depth 0 the object holds an array, so it opens its own lines: each member
// is indented two spaces, the array stays "[1, 2]", and the closing brace sits at depth 0.
void WriteLines(const JsonValue& v, std::string& out, int depth) {
    if (!(v.IsArray() || v.IsObject()) || !HoldsContainers(v)) {
        Write(v, out);
        return;
    }
    const std::string inner(static_cast<size_t>(depth + 1) * 2, ' ');
    const bool object = v.IsObject();
    out += object ? "{\n" : "[\n";
    const size_t n = object ? v.members.size() : v.items.size();
    for (size_t i = 0; i < n; ++i) {
        out += inner;
        if (object) {
            out += JsonQuote(v.members[i].first);
            out += ": ";
        }
        WriteLines(object ? v.members[i].second : v.items[i], out, depth + 1);
        out += i + 1 < n ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(depth) * 2, ' ');
    out += object ? '}' : ']';
}

}  // namespace

std::string WriteJsonLines(const JsonValue& value) {
    std::string out;
    WriteLines(value, out, 0);
    return out;
}

// Reader assigns into out as it goes, so after a failure out may hold a partly built value; only
// the return value says whether it is whole.
bool ParseJson(std::string_view text, JsonValue& out, std::string& error, const JsonLimits& limits) {
    out = JsonValue();
    error.clear();
    Reader reader(text, limits);
    return reader.Document(out, error);
}

std::string WriteJson(const JsonValue& value) {
    std::string out;
    Write(value, out);
    return out;
}

namespace {

// Length of the well-formed UTF-8 character that starts at text[i] (overlong
// forms, surrogates and code points past U+10FFFF are not), 0 when none does.
size_t Utf8Length(std::string_view text, size_t i) {
    // The lead byte sets the length: C2..DF gives 2, E0..EF 3, F0..F4 4, and 80..C1 or F5..FF give
    // 0. Only the second byte's range varies, so E0 80 80 is refused because E0 needs A0..BF
    // there, and ED A0 80 because ED caps it at 9F.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;   // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    else return 0;
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned b = static_cast<unsigned char>(text[i + k]);
        if (b < (k == 1 ? lo : 0x80u) || b > (k == 1 ? hi : 0xBFu)) return 0;
    }
    return n;
}

// A byte that starts no UTF-8 character comes from text in the Windows code page
// (old saved games, names typed on such a system): it is read as that code page,
// so the name stays readable and every line written stays valid JSON.
unsigned Cp1252CodePoint(unsigned char c) {
    static const unsigned short k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                           0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    return c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c;
}

}  // namespace

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            const size_t n = Utf8Length(text, i);
            if (n > 0) {
                out.append(text.substr(i, n));
                i += n - 1;
            } else {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", Cp1252CodePoint(c));
                out += buf;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

// Reads byte by byte from the stream buffer. Once the line passes maxLength its text is dropped
// and its memory released, and the rest is still consumed up to the newline, so the next call
// starts on the next line. With maxLength 3, "abc" gives Line and "abcd" gives TooLong. A last
// line with no newline still returns Line with eofbit set; End only when nothing was read.
LineRead ReadBoundedLine(std::istream& in, std::string& line, size_t maxLength) {
    line.clear();
    bool any = false, tooLong = false;
    std::streambuf* buf = in.rdbuf();
    if (!buf) return LineRead::End;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            if (!any) return LineRead::End;
            break;
        }
        any = true;
        if (c == '\n') break;
        if (tooLong) continue;
        if (line.size() >= maxLength) {
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
            continue;
        }
        line += static_cast<char>(c);
    }
    if (tooLong) return LineRead::TooLong;
    // Strips one CR so CRLF lines read like LF lines; the CR was already counted toward maxLength,
    // so "abc\r" with maxLength 3 is TooLong.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineRead::Line;
}

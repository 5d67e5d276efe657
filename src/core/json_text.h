#pragma once
// A small JSON reader and writer for the program's line protocols (one JSON text a
// line). Input comes from outside, so the reader has limits: nesting depth, the
// length of a number, and the length of a line read from a stream, which is
// refused without being kept whole in memory.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;                                       // a string's text
    std::vector<JsonValue> items;                           // an array's items
    std::vector<std::pair<std::string, JsonValue>> members; // an object's members, in order

    bool IsNull() const { return kind == Kind::Null; }
    bool IsObject() const { return kind == Kind::Object; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsString() const { return kind == Kind::String; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsBool() const { return kind == Kind::Bool; }
    // A whole number within the range given, for fields that count things.
    bool IsWhole(long long lo, long long hi) const;
    // The member of that name (the last one when repeated), nullptr when absent.
    const JsonValue* Find(std::string_view key) const;

    static JsonValue Null() { return {}; }
    static JsonValue Bool(bool b);
    static JsonValue Number(double n);
    static JsonValue String(std::string s);
    static JsonValue Array(std::vector<JsonValue> items = {});
    static JsonValue Object();
    // Appends a member (an object) and returns the value just added.
    JsonValue& Add(std::string key, JsonValue value);
    // Appends an item (an array).
    JsonValue& Push(JsonValue value);
};

struct JsonLimits {
    int maxDepth = 32;
    size_t maxNumberLength = 24;
};

// Reads one JSON text (surrounding blanks allowed, nothing after it). On failure
// returns false with a message that says what is wrong and where.
bool ParseJson(std::string_view text, JsonValue& out, std::string& error, const JsonLimits& limits = {});

// The value on one line: ", " between items and members, ": " after a key.
std::string WriteJson(const JsonValue& value);
// The value over several lines for people to read: a list or object that holds
// only plain values stays on one line, the others put each item on a line of its
// own, indented by two spaces a level.
std::string WriteJsonLines(const JsonValue& value);
// A string in JSON's quoted form.
std::string JsonQuote(std::string_view text);

enum class LineRead { Line, TooLong, End };
// One line (without its end) of at most maxLength bytes. A longer line is read on
// to its end and thrown away as it goes; TooLong says so. End: nothing more to read.
LineRead ReadBoundedLine(std::istream& in, std::string& line, size_t maxLength);

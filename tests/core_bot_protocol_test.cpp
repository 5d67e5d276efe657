/*
 * Tests the JSON reader and writer, the bounded line reader and the bot protocol, which turns one
 * request line into a BotView and a BotMove into one reply line. Requests come from three sample
 * requests (draw, discard, layoff) that With edits one member at a time, so each fault case
 * differs from a valid request in a single field. Round trips write, read back and write again,
 * then compare the text. The last test feeds RunBot junk and near-requests and checks that each
 * line that is not blank gets one UTF-8 JSON answer.
 */
#include "core/bot_protocol.h"
#include "core/bot_seat.h"
#include "core/cards.h"
#include "core/json_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <streambuf>

namespace {

// A parse failure counts as a test failure showing the text and the parser's message, and the test
// then goes on with the value returned.
JsonValue Parsed(const std::string& text) {
    JsonValue v;
    std::string error;
    EXPECT_TRUE(ParseJson(text, v, error)) << text << ": " << error;
    return v;
}

// The request with one member replaced (or added), or taken out when the value is empty.
std::string With(const std::string& request, const std::string& key, const std::string& valueText) {
    JsonValue v = Parsed(request);
    auto& m = v.members;
    // Erase-remove drops every member with that key, so a request that named the key twice ends up
    // with none before the new member goes on the end.
    m.erase(std::remove_if(m.begin(), m.end(), [&](const auto& kv) { return kv.first == key; }), m.end());
    // An empty valueText leaves the member out, which is how the fault cases test a missing field.
    if (!valueText.empty()) v.Add(key, Parsed(valueText));
    return WriteJson(v);
}

// Two players, ten cards each: 10 held, 2 on the pile, 10 in the other hand, 30 in the stock.
const std::string kDraw =
    R"({"seat": "North", "phase": "draw", "hand": ["AS","2S","3S","5H","6H","9C","TC","JD","QD","KD"],)"
    R"( "pile": ["9D","4C"], "stock": 30, "turn": 3, "knock_limit": 10})";
// South has taken the 4C from the pile: 11 held + 1 on the pile + 30 in the stock leaves 10 for
// North.
const std::string kDiscard =
    R"({"seat": "South", "phase": "discard", "hand": ["AS","2S","3S","5H","6H","9C","TC","JD","QD","KD","4C"],)"
    R"( "drawn": "4C", "drawn_from": "pile", "pile": ["9D"], "stock": 30, "turn": 4, "knock_limit": 10})";
// North holds 10 and the melds show 6, so 10 + 1 on the pile + 6 melded + 31 in the stock leaves 4
// cards for the other hand.
const std::string kLayoff =
    R"({"seat": "North", "phase": "layoff", "hand": ["AS","2S","3S","8H","4H","9C","TC","JD","QD","KD"],)"
    R"( "pile": ["2D"], "melds": [["5H","6H","7H"],["9S","9D","9H"]], "stock": 31, "knock_limit": 10})";

}  // namespace

TEST(JsonText, ReadsAndWritesBackEveryKindOfValue) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"( {"a" : [1, -2.5, 1e2, true, false, null], "b": {}} )", R"({"a": [1, -2.5, 100, true, false, null], "b": {}})"},
        {R"("tab\there \"q\" \\ \/ \u00e9\ud83d\ude00")", "\"tab\\there \\\"q\\\" \\\\ / \xc3\xa9\xf0\x9f\x98\x80\""},
        {"[[],[[]],{\"x\":[{}]}]", R"([[], [[]], {"x": [{}]}])"},
        {"\"\\u0001\"", "\"\\u0001\""},
        {"-0", "0"},
    };
    for (const auto& [text, written] : cases) EXPECT_EQ(WriteJson(Parsed(text)), written) << text;
}

TEST(JsonText, RefusesBrokenTextSayingWhatAndWhere) {
    // Thirty-three nested arrays, one level past the 32 that the last check accepts.
    const std::string deep = std::string(33, '[') + std::string(33, ']');
    // Each case pairs bad text with a piece of the expected message. "01" fails as extra text
    // because the reader stops after the 0. "{} x" puts the x at index 3, reported as character 4
    // since positions count from 1. The long number has 25 characters, one over 24.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "ends where a value"},
        {"{", "member's name"},
        {"[1,]", "no JSON value"},
        {R"({"a" 1})", "\":\""},
        {"[1 2]", "\",\" or \"]\""},
        {"01", "more text after"},
        {"1.", "digits after"},
        {"-", "needs digits"},
        {"1e", "exponent"},
        {"\"a", "not closed"},
        {"\"\\x\"", "unknown escape"},
        {"\"\\ud800\"", "lone surrogate"},
        {"\"\\u12g4\"", "hexadecimal"},
        {"\"a\nb\"", "control character"},
        {"tru", "no JSON value"},
        {"{} x", "more text after the JSON value at character 4"},
        {deep, "nesting deeper than 32"},
        {"1234567890123456789012345", "longer than 24"},
        {"1e999", "out of range"},
    };
    for (const auto& [text, fragment] : cases) {
        JsonValue v;
        std::string error;
        EXPECT_FALSE(ParseJson(text, v, error)) << text;
        EXPECT_NE(error.find(fragment), std::string::npos) << text << " -> " << error;
    }
    // Thirty-two levels are allowed.
    JsonValue v;
    std::string error;
    EXPECT_TRUE(ParseJson(std::string(32, '[') + std::string(32, ']'), v, error)) << error;
}

// Lines of any length come from a stream that never ends them in memory.
class EndlessLine : public std::streambuf {
public:
    // Serves length 'x' characters, then the tail string once, then end of file.
    explicit EndlessLine(size_t length, std::string after) : m_left(length), m_after(std::move(after)) {}

protected:
    // Each call hands out up to 4096 characters from the same block, so a 16 MiB line (16u << 20 =
    // 16,777,216, exactly 4096 blocks) costs one 4 KiB buffer. Returning the first character of
    // the new get area is what the streambuf contract requires.
    int_type underflow() override {
        if (m_left > 0) {
            const size_t n = std::min(m_left, m_block.size());
            m_left -= n;
            setg(m_block.data(), m_block.data(), m_block.data() + n);
            return traits_type::to_int_type('x');
        }
        if (!m_afterGiven) {
            m_afterGiven = true;
            setg(m_after.data(), m_after.data(), m_after.data() + m_after.size());
            // An empty tail ends the stream at once rather than returning a character that is not
            // there.
            return m_after.empty() ? traits_type::eof() : traits_type::to_int_type(m_after[0]);
        }
        return traits_type::eof();
    }

private:
    size_t m_left;
    std::string m_after;
    bool m_afterGiven = false;
    std::string m_block = std::string(4096, 'x');
};

TEST(JsonText, LinesPastTheLimitAreSkippedToTheirEnd) {
    // With a limit of 10, the 11 'y' are one character past it; the 10 'z' just fit.
    std::istringstream in("short\n" + std::string(11, 'y') + "\nnext\r\n\n" + std::string(10, 'z') + "\nlast");
    std::string line;
    // A TooLong line leaves line empty, the CR of "next\r\n" is dropped, an empty line is still a
    // Line, and "last" without a newline is a Line before End.
    const std::vector<std::pair<LineRead, std::string>> expected = {
        {LineRead::Line, "short"}, {LineRead::TooLong, ""}, {LineRead::Line, "next"}, {LineRead::Line, ""},
        {LineRead::Line, std::string(10, 'z')}, {LineRead::Line, "last"}, {LineRead::End, ""}};
    for (const auto& [kind, text] : expected) {
        EXPECT_EQ(ReadBoundedLine(in, line, 10), kind) << text;
        EXPECT_EQ(line, text);
    }
    // Sixteen megabytes on one line, then a line that still reads.
    EndlessLine endless(16u << 20, "\n{}\n");
    std::istream big(&endless);
    EXPECT_EQ(ReadBoundedLine(big, line, kBotMaxLine), LineRead::TooLong);
    // The capacity bound shows that the reader dropped the long line as it went, rather than
    // gathering 16 MiB first.
    EXPECT_LE(line.capacity(), kBotMaxLine);
    // The TooLong read used up the first newline of the tail, so the next read is "{}".
    EXPECT_EQ(ReadBoundedLine(big, line, kBotMaxLine), LineRead::Line);
    EXPECT_EQ(line, "{}");
    EXPECT_EQ(ReadBoundedLine(big, line, kBotMaxLine), LineRead::End);
}

TEST(BotProtocol, ReadsEachPhaseAndWritesTheSameRequestBack) {
    // The fourth request turns the draw into an upcard phase with one pile card: 10 + 1 + 31 in
    // the stock + 10 in the other hand = 52.
    for (const std::string& text : {kDraw, kDiscard, kLayoff,
                                    With(With(With(kDraw, "phase", "\"upcard\""), "pile", "[\"9D\"]"), "stock", "31")}) {
        BotError error;
        const std::optional<BotView> view = ReadBotRequest(text, error);
        ASSERT_TRUE(view) << text << ": " << error.message;
        // The view is written with BotRequestJson and read again; both written texts and the
        // parsed card fields must match.
        const std::optional<BotView> again = ReadBotRequest(WriteJson(BotRequestJson(*view)), error);
        ASSERT_TRUE(again) << error.message;
        EXPECT_EQ(WriteJson(BotRequestJson(*again)), WriteJson(BotRequestJson(*view)));
        EXPECT_EQ(again->hand, view->hand);
        EXPECT_EQ(again->melds, view->melds);
        EXPECT_EQ(again->drawn, view->drawn);
    }
    BotError error;
    const std::optional<BotView> discard = ReadBotRequest(kDiscard, error);
    ASSERT_TRUE(discard);
    // "South" reads as seat 0, the numbering SeatName uses.
    EXPECT_EQ(discard->seat, 0);
    EXPECT_EQ(discard->phase, BotPhase::Discard);
    EXPECT_EQ(discard->drawn, TextToCard("4C"));
    EXPECT_TRUE(discard->drawnFromPile);
    EXPECT_EQ(discard->turn, 4);
}

TEST(BotProtocol, UnknownFieldsAreIgnored) {
    BotError error;
    // An unknown top-level member and an unknown rules member do not fail the request, while
    // "variant" inside rules is still read.
    const std::string extra = With(With(kDraw, "colour", "\"blue\""), "rules", R"({"variant": "Oklahoma", "jokers": 2})");
    const std::optional<BotView> view = ReadBotRequest(extra, error);
    ASSERT_TRUE(view) << error.message;
    // The test expects "Oklahoma" read as 2.
    EXPECT_EQ(view->rules.variant, 2);
}

TEST(BotProtocol, EveryFaultNamesItsField) {
    struct Case {
        std::string request, field, fragment;
    };
    // field names the member blamed, dotted for members of rules, and stays empty when the line as
    // a whole is wrong. For stock 41, 52 - 10 held - 2 on the pile - 41 = -1; for stock 10 the
    // same sum leaves 30, more than the 10 the other hand may hold. The 2D meld clashes with the
    // pile's 2D.
    const std::vector<Case> cases = {
        {"{\"seat\": ", "", "not JSON"},
        {"[1, 2]", "", "a JSON object"},
        {With(kDraw, "id", "5"), "id", "id should be"},
        {With(kDraw, "seat", "\"Northwest\""), "seat", "seat should be"},
        {With(kDraw, "seat", "\"West\""), "seat", "two players sit South and North"},
        {With(kDraw, "phase", "\"bid\""), "phase", "phase should be"},
        {With(kDraw, "phase", ""), "phase", "phase should be"},
        {With(kDraw, "hand", ""), "hand", "hand is missing"},
        {With(kDraw, "hand", "\"AS 2S\""), "hand", "a list of cards"},
        {With(kDraw, "hand", R"(["AS","2S","3S","5H","6H","9C","TC","JD","QD","1D"])"), "hand", "\"1D\" in hand is not a card"},
        {With(kDraw, "hand", R"(["AS","2S","3S","5H","6H","9C","TC","JD","QD","LJ"])"), "hand", "is not a card"},
        {With(kDraw, "hand", R"(["AS","2S","3S","5H","6H","9C","TC","JD","QD","as"])"), "hand", "is not a card"},
        {With(kDraw, "hand", R"(["AS","2S","3S","5H","6H","9C","TC","JD","QD","AS"])"), "hand", "the AS is seen twice"},
        {With(kDraw, "hand", R"(["AS","2S","3S","5H","6H","9C","TC","JD","QD","KD","KC","KH"])"), "hand",
         "holds 12 cards; in the draw phase of a 10-card deal it holds 10"},
        {With(kDiscard, "hand", R"(["AS","2S","3S","5H","6H","9C","TC","JD","QD","4C"])"), "hand", "it holds 11"},
        {With(kDraw, "pile", R"(["9D","KD"])"), "pile", "the KD is seen twice (in pile)"},
        {With(kDraw, "pile", ""), "pile", "pile is missing"},
        {With(kDraw, "pile", "[]"), "pile", "the pile holds a card"},
        {With(kDraw, "phase", "\"upcard\""), "pile", "only card on the pile"},
        {With(kDraw, "stock", "-1"), "stock", "from 0 to 52"},
        {With(kDraw, "stock", "1.5"), "stock", "whole number"},
        {With(kDraw, "stock", "\"30\""), "stock", "whole number"},
        {With(kDraw, "stock", ""), "stock", "whole number"},
        {With(kDraw, "stock", "41"), "stock", "leave -1 for the other hands"},
        {With(kDraw, "stock", "10"), "stock", "leave 30 for the other hands, which hold 0 to 10"},
        {With(kDraw, "knock_limit", ""), "knock_limit", "whole number"},
        {With(kDraw, "turn", "-3"), "turn", "whole number"},
        {With(kDiscard, "turn", ""), "turn", "turn is missing"},
        {With(kDiscard, "drawn", ""), "drawn", "the card just drawn"},
        {With(kDiscard, "drawn", "\"9D\""), "drawn", "the card just drawn"},
        {With(kDiscard, "drawn_from", "\"table\""), "drawn_from", "\"stock\" or \"pile\""},
        {With(kLayoff, "melds", ""), "melds", "the knocker's melds"},
        {With(kLayoff, "melds", "[]"), "melds", "the knocker's melds"},
        {With(kLayoff, "melds", R"([["5H","6H"]])"), "melds", "three cards or more"},
        {With(kLayoff, "melds", R"([["5H","6H","7H"],["AS","AD","AH"]])"), "melds", "the AS is seen twice (in melds)"},
        {With(kLayoff, "melds", R"([["5H","6H","7H"],["2D","2H","2C"]])"), "melds", "the 2D is seen twice (in melds)"},
        {With(kDraw, "rules", "[]"), "rules", "an object"},
        {With(kDraw, "rules", R"({"players": 3})"), "rules.players", "2 or 4"},
        {With(kDraw, "rules", R"({"aces": "sometimes"})"), "rules.aces", "\"low\", \"high\" or \"both\""},
        {With(kDraw, "rules", R"({"variant": "Tonk"})"), "rules.variant", "\"Standard\", \"Simple\" or \"Oklahoma\""},
        {With(kDraw, "rules", R"({"deal": 11})"), "rules.deal", "from 3 to 10"},
        {With(kDraw, "rules", R"({"gin_bonus": -5})"), "rules.gin_bonus", "from 0 to 1000"},
        {With(kDraw, "taken", R"({"Nobody": ["AS"]})"), "taken", "is not a seat"},
        {With(kDraw, "taken", R"({"South": ["ZZ"]})"), "taken", "is not a card"},
        {With(kDraw, "scores", R"({"North": "x"})"), "scores", "whole number"},
        {With(kDraw, "scores", "5"), "scores", "an object keyed by seat"},
    };
    for (const Case& c : cases) {
        BotError error;
        EXPECT_FALSE(ReadBotRequest(c.request, error)) << c.request;
        EXPECT_EQ(error.field, c.field) << c.request << " -> " << error.message;
        EXPECT_NE(error.message.find(c.fragment), std::string::npos) << c.request << " -> " << error.message;
    }
    // The error line carries both.
    EXPECT_EQ(BotErrorLine({"hand is missing", "hand"}), R"({"error": "hand is missing", "field": "hand"})");
}

TEST(BotProtocol, FourPlayersTakeEverySeatAndShareTheUnseenCards) {
    // Seven each: 7 held, 1 on the pile, three other hands of 7, 23 in the stock.
    const std::string four =
        R"({"seat": "East", "phase": "draw", "hand": ["AS","2S","3S","5H","6H","9C","TC"], "pile": ["9D"],)"
        R"( "stock": 23, "knock_limit": 10, "rules": {"players": 4, "deal": 7}})";
    BotError error;
    ASSERT_TRUE(ReadBotRequest(four, error)) << error.message;
    EXPECT_FALSE(ReadBotRequest(With(four, "stock", "22"), error));
    EXPECT_EQ(error.field, "stock");
}

TEST(BotProtocol, RepliesReadBackAsTheMoveWritten) {
    // Turns card names into codes, in the order given.
    auto cards = [](std::initializer_list<const char*> texts) {
        std::vector<int> out;
        for (const char* t : texts) out.push_back(TextToCard(t));
        return out;
    };
    BotMove upcard;
    upcard.phase = BotPhase::Upcard;
    upcard.takePile = true;
    upcard.id = "7";
    BotMove draw;
    draw.phase = BotPhase::Draw;
    draw.reason = "since the 4C will not help you make a meld";
    BotMove discard;
    discard.phase = BotPhase::Discard;
    discard.discard = TextToCard("KC");
    discard.knock = discard.gin = true;
    BotMove melds;
    melds.phase = BotPhase::Melds;
    melds.melds = {cards({"5H", "6H", "7H"}), cards({"9S", "9D", "9H"})};
    melds.deadwoodCards = cards({"2C", "AD"});
    melds.deadwood = 3;
    BotMove layoff;
    layoff.phase = BotPhase::Layoff;
    layoff.layoff = TextToCard("8H");
    layoff.onto = cards({"5H", "6H", "7H"});
    layoff.extended = cards({"5H", "6H", "7H", "8H"});
    BotMove none;
    none.phase = BotPhase::Layoff;
    // An id is written only when set, a draw with takePile false writes "stock", a gin discard
    // writes deadwood 0, the melds reply writes deadwoodCards under "deadwood" and the count under
    // "points", and a layoff with no card writes null.
    const std::vector<std::pair<BotMove, std::string>> cases = {
        {upcard, R"({"id": "7", "phase": "upcard", "upcard": "take"})"},
        {draw, R"({"phase": "draw", "draw": "stock", "reason": "since the 4C will not help you make a meld"})"},
        {discard, R"({"phase": "discard", "discard": "KC", "knock": true, "gin": true, "deadwood": 0})"},
        {melds, R"({"phase": "melds", "melds": [["5H", "6H", "7H"], ["9S", "9D", "9H"]], "deadwood": ["2C", "AD"], "points": 3})"},
        {layoff, R"({"phase": "layoff", "layoff": {"card": "8H", "onto": ["5H", "6H", "7H"], "meld": ["5H", "6H", "7H", "8H"]}})"},
        {none, R"({"phase": "layoff", "layoff": null})"},
    };
    for (const auto& [move, line] : cases) {
        EXPECT_EQ(WriteJson(BotReplyJson(move)), line);
        std::string error;
        // The reply is read with the phase it was written for and then written again, so the
        // reader and the writer must agree field for field.
        const std::optional<BotMove> back = ReadBotReply(line, move.phase, error);
        ASSERT_TRUE(back) << line << ": " << error;
        EXPECT_EQ(WriteJson(BotReplyJson(*back)), line);
    }
    std::string error;
    // An error line read as a reply fails, and its message is passed out in error.
    EXPECT_FALSE(ReadBotReply(R"({"error": "hand is missing", "field": "hand"})", BotPhase::Draw, error));
    EXPECT_EQ(error, "hand is missing");
    // A draw reply is refused when a discard was asked for.
    EXPECT_FALSE(ReadBotReply(R"({"phase": "draw", "draw": "stock"})", BotPhase::Discard, error));
}

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view s) {
    // The lead byte gives the length: ASCII 1, C2–DF 2 (C0 and C1 only begin overlong forms),
    // E0–EF 3, F0–F4 4. Any other byte, a stray continuation byte included, gives 0 and fails.
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        const unsigned char d = n > 1 ? static_cast<unsigned char>(s[i + 1]) : 0;
        // The second byte narrows four leads: after E0 it must be at least A0 (else overlong),
        // after ED at most 9F (else a surrogate), after F0 at least 90, and after F4 at most 8F
        // (else past U+10FFFF).
        if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F))
            return false;
        i += n;
    }
    return true;
}

}  // namespace

// Each quoted text must be strict UTF-8 and parse back to the expected bytes.
TEST(JsonText, BytesThatAreNoUtf8AreWrittenAsTheWindowsCodePageReadsThem) {
    // Whatever a string holds, the text written is UTF-8 and reads back; good UTF-8 is kept as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ann\xA0Lee", "Ann\xC2\xA0Lee"},                        // a name from an old saved game
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 \x9F \x81", "\xE2\x82\xAC \xC5\xB8 \xC2\x81"},    // the code page's own 0x80-0x9F, an unused one as itself
        {"\xC3\x28", "\xC3\x83("},                               // a lead byte without its follower
        {"\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},                    // cut off inside a character
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                        // an overlong "/"
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},        // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},   // past U+10FFFF
        {"\xC3\xA9\xF0\x9F\x98\x80 \xE2\x82\xAC", "\xC3\xA9\xF0\x9F\x98\x80 \xE2\x82\xAC"},
    };
    for (const auto& [bytes, read] : cases) {
        const std::string quoted = JsonQuote(bytes);
        EXPECT_TRUE(IsUtf8(quoted)) << quoted;
        EXPECT_EQ(Parsed(quoted).text, read) << quoted;
    }
}

TEST(BotProtocol, EveryLineTheBotWritesIsUtf8JsonWhateverItWasSent) {
    // Junk lines, requests that are almost right with stray bytes in their texts,
    // and random bytes: each answer is one line of valid UTF-8 JSON.
    std::vector<std::string> lines = {
        "\xFF\xFE\xA0",
        "not json \xA0\xE9",
        "{\"id\": \"Ann\xA0Lee\", \"seat\": \"North\"}",
        "{\"id\": \"x\", \"seat\": \"Nor\xA0th\", \"phase\": \"draw\"}",
        "{\"seat\": \"North\", \"phase\": \"dr\xE9w\"}",
        With(kDraw, "hand", "[\"A\xA0S\",\"2S\"]"),
        With(kDraw, "id", "\"caf\xE9\""),
        "[\"\xC3\x28\", \"\xE2\x82\"]",
        "\"\xED\xA0\x80\"",
        kDraw,
    };
    // A fixed seed keeps the junk the same on every run.
    std::mt19937 rng(33);
    for (int i = 0; i < 300; ++i) {
        std::string junk(std::uniform_int_distribution<size_t>(1, 60)(rng), ' ');
        for (char& c : junk) {
            // Bytes start at 0x20, so junk never holds a newline and each string stays one input
            // line, which the answer count depends on.
            c = static_cast<char>(std::uniform_int_distribution<int>(0x20, 0xFF)(rng));
        }
        // Half of them dressed as a request, so the stray bytes reach the reader's messages.
        lines.push_back(i % 2 ? junk : "{\"id\": \"" + junk + "\", \"seat\": \"" + junk + "\"}");
    }
    std::string input;
    for (const std::string& l : lines) input += l + "\n";
    std::istringstream in(input);
    std::ostringstream out, err;
    // The bot is named "coach" and must still exit with 0 after all the junk.
    ASSERT_EQ(RunBot({"--bot", "coach"}, in, out, err), 0) << err.str();
    std::istringstream written(out.str());
    int answers = 0;
    for (std::string line; std::getline(written, line); ++answers) {
        EXPECT_TRUE(IsUtf8(line)) << answers << ": " << line;
        JsonValue v;
        std::string error;
        EXPECT_TRUE(ParseJson(line, v, error)) << line << ": " << error;
    }
    // A line that is only blanks gets no answer; every other line one.
    const auto blank = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find_first_not_of(" \t\r") == std::string::npos;
    });
    EXPECT_EQ(answers, static_cast<int>(lines.size() - static_cast<size_t>(blank)));
}

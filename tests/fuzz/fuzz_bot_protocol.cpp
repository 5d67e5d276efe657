// The character protocol's reader over arbitrary bytes: the JSON reader, the
// request checks and the line reader. What reads must write back and read again
// to the same thing. Bytes that are not UTF-8 are written as the characters they
// stand for, so the first writing may change them; from then on it must not.
#include "core/bot_protocol.h"
#include "core/json_text.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    JsonValue value;
    std::string error;
    if (ParseJson(text, value, error)) {
        JsonValue again;
        if (!ParseJson(WriteJson(value), again, error)) __builtin_trap();
        const std::string written = WriteJson(again);
        JsonValue third;
        if (!ParseJson(written, third, error) || WriteJson(third) != written) __builtin_trap();
        JsonValue lines;
        if (!ParseJson(WriteJsonLines(value), lines, error) || WriteJson(lines) != written) __builtin_trap();
    }

    BotError fault;
    if (const std::optional<BotView> view = ReadBotRequest(text, fault)) {
        const std::optional<BotView> first = ReadBotRequest(WriteJson(BotRequestJson(*view)), fault);
        if (!first) __builtin_trap();
        const std::string request = WriteJson(BotRequestJson(*first));
        const std::optional<BotView> back = ReadBotRequest(request, fault);
        if (!back || WriteJson(BotRequestJson(*back)) != request) __builtin_trap();
    } else if (fault.message.empty()) {
        __builtin_trap();   // every refusal says why
    }

    // The same bytes as lines of a stream, with a small limit.
    std::istringstream in(text);
    std::string line;
    for (LineRead r; (r = ReadBoundedLine(in, line, 64)) != LineRead::End;)
        if (line.size() > 64) __builtin_trap();
    return 0;
}

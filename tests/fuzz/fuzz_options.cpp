// Fuzz target: option lists and the tokenizer must take any bytes without
// crashing, hanging or throwing.
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/headless_host.h"
#include "options/clsOpts.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// One headless set of game objects for the whole run, with a program folder of
// its own and a settings store that lives in memory only.
struct FuzzGame {
    std::filesystem::path home;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<GameScope> scope;
    FuzzGame() {
        home = std::filesystem::temp_directory_path() / ("crestgin-fuzz-" + std::to_string(::getpid())) / "Gin";
        std::error_code ec;
        std::filesystem::create_directories(home, ec);
        host = std::make_unique<HeadlessHost>(home, std::filesystem::path(), std::filesystem::path());
        scope = std::make_unique<GameScope>(*host);
        Game().CreateAll();
        Game().Eng->m_strGameState = "Startup";
        Game().Opts->ResetOptions("");
    }
    ~FuzzGame() {
        scope.reset();
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(home.parent_path(), ec);
    }
};

FuzzGame& TheGame() {
    static FuzzGame game;
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TheGame();
    const std::string text(reinterpret_cast<const char*>(data), size);
    clsOpts& opts = *Game().Opts;

    opts.SetOptsString(text);
    std::string printed = opts.GetOptsString(text, false);
    opts.GetOptsString(text, true);
    // What was printed is a valid list: applying it again must hold as well.
    opts.SetOptsString(printed);

    for (const char* delimiter : {",", "|", "`", ""}) {
        int position = 0;
        int start = 1;
        // Every piece is visited once; the bound only guards against a tokenizer that never ends.
        for (size_t pieces = 0; pieces <= size + 1; ++pieces) {
            NextToken(text, delimiter, start, position);
            start = 0;
            if (position <= 0) break;
        }
    }
    // Start the next input from the defaults so that runs do not depend on each other.
    opts.ResetOptions("");
    return 0;
}

// The program killed at random moments while a person plays: after every kill the
// autosave must read back whole, the next start must go on from it, and once the
// program has started again no half-written file may be left.
//
// KILL_ROUNDS sets how many kills (ctest -L soak runs a few hundred).
#include "support/game_file_play.h"

#include "platform/atomic_file.h"

#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int Rounds() {
    const char* v = std::getenv("KILL_ROUNDS");
    return v && *v ? std::atoi(v) : 12;
}

// One run of the real program on the folders, played by the scripted person; ends
// only when killed, or at its first wait when closeAtFirstWait.
[[noreturn]] void RunProgram(const fs::path& home, const fs::path& settings, bool closeAtFirstWait) {
    int code = 0;
    {
        HeadlessHost host(home, fs::path(), settings);
        GameScope scope(host);
        PersonScript person;
        host.human = [&] {
            if (closeAtFirstWait) ShutDown();
            person();
        };
        code = Main("", "crestgin");
    }
    std::_Exit(code);
}

std::vector<fs::path> TempFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) found.push_back(e.path());
    return found;
}

}  // namespace

TEST(KilledAtRandom, TheAutosaveIsAlwaysWholeAndTheNextStartGoesOnFromIt) {
    // A program folder with the pictures start-up insists on; each run has its own objects.
    HeadlessGame prepared;
    prepared.scope.reset();
    const fs::path home = prepared.home(), settings = prepared.settingsFile();
    const TempDir& dir = prepared.dir;
    const fs::path autosave = home / "SaveGame" / "Gin" / "Guest.txt";
    std::mt19937 rng(20261213);
    int withFile = 0;
    long hands = 0;
    for (int round = 0; round < Rounds(); ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) RunProgram(home, settings, false);
        // Somewhere in start-up, the deal, a move or a save.
        usleep(std::uniform_int_distribution<useconds_t>(2000, 400000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!fs::exists(autosave)) continue;
        ++withFile;
        const gamefile::ParseResult r = gamefile::ParseGameFile(ReadFile(autosave));
        ASSERT_TRUE(r.ok) << "round " << round << ": " << r.error;
        // The hands played never go down: no kill loses a counted hand.
        SettingsStore store(settings);
        const long now = SettingsStore::NumberOf(store.Get("Statistics", "Guest-Hands"));
        EXPECT_GE(now, hands) << "round " << round;
        hands = now;
    }
    EXPECT_GT(withFile, Rounds() / 2);

    // A start that closes at once: it goes on from the autosave and leaves nothing behind.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) RunProgram(home, settings, true);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(TempFiles(dir.path()).empty()) << TempFiles(dir.path()).front();
    const gamefile::ParseResult r = gamefile::ParseGameFile(ReadFile(autosave));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(fs::exists(autosave.string() + ".bad"));
}

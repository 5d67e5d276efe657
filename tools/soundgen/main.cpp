// Writes the game's sounds and music into the program folder of the build:
//   soundgen RUN_DIR [--speak SPEECH_PROGRAM TAUNT_FILE]
//   soundgen --catalogue DIR   (the add-on catalogue's music and skin sounds under DIR)
// With a speech synthesiser the characters' taunts are spoken into
// "Taunts\<name><number>.wav"; without one the game shows them as text.
#include "soundgen.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Each character's voice among the synthesiser's variants.
const std::map<std::string, std::string> kVoices = {
    {"Pella", "en+f3"}, {"Rook", "en+m3"}, {"Nadia", "en-us+f2"}, {"Orla", "en+f4"},
    {"Tad", "en-us+m1"}, {"Lumi", "en+f1"}, {"Pip", "en+m7"},   {"Gusto", "en+m2"}};

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool Speak(const std::string& program, const std::string& voice, const std::string& text, const fs::path& out) {
    std::vector<std::string> args = {program, "-v", voice, "-s", "160", "-a", "140", "-w", out.string(), text};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Speaks the won and lost taunts ("<name>2", "<name>3") of every character in the taunt file.
int SpeakTaunts(const std::string& program, const fs::path& tauntFile, const fs::path& folder) {
    std::ifstream in(tauntFile);
    std::string line;
    int spoken = 0;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(line.substr(0, eq)), text = Trim(line.substr(eq + 1));
        if (key.size() < 2 || (key.back() != '2' && key.back() != '3')) continue;
        auto voice = kVoices.find(key.substr(0, key.size() - 1));
        if (voice == kVoices.end() || text.empty()) continue;
        for (char& c : text)
            if (c == '|') c = ' ';
        if (Speak(program, voice->second, text, folder / (key + ".wav"))) ++spoken;
    }
    return spoken;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen RUN_DIR [--speak PROGRAM TAUNT_FILE]\n");
        return 2;
    }
    std::error_code ec;
    if (std::string(argv[1]) == "--catalogue") {
        if (argc < 3) return 2;
        const fs::path dir(argv[2]);
        const fs::path music = dir / "plugins" / "Music - Parlour Tunes" / "Music";
        const fs::path harbour = dir / "skins" / "Skin - Harbour Night" / "Sounds";
        const fs::path autumn = dir / "skins" / "Skin - Autumn Parlour" / "Sounds";
        for (const fs::path& f : {music, harbour, autumn}) fs::create_directories(f, ec);
        bool ok = MakeCatalogueTunes(music);
        ok = MakeSkinEffects(harbour, "harbour") && ok;
        ok = MakeSkinEffects(autumn, "autumn") && ok;
        return ok ? 0 : 1;
    }
    const fs::path gin = fs::path(argv[1]) / "Gin";
    for (const char* sub : {"Sounds", "Music", "midi", "Taunts"}) fs::create_directories(gin / sub, ec);
    bool ok = MakeEffects(gin / "Sounds");
    ok = MakeTunes(gin / "Music") && ok;
    ok = MakeTunes(gin / "midi") && ok;
    if (argc >= 5 && std::string(argv[2]) == "--speak") {
        int n = SpeakTaunts(argv[3], argv[4], gin / "Taunts");
        std::printf("soundgen: %d spoken taunts\n", n);
    }
    return ok ? 0 : 1;
}

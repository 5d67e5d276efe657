// The message log's ties to the running game: what it asks of the game goes to
// the host, the engine and the table through here.
#include "core/runtime.h"

#include "addons/search_path.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/game_state.h"
#include "core/host.h"
#include "platform/atomic_file.h"
#include "session/clsChat.h"
#include "session/clsEmote.h"
#include "stats/profile.h"
#include "stats/ratings.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace {

// Set through SetChatCodeCheck once the table is built; until then a typed code from the log goes
// nowhere.
std::function<void(const std::string&)> g_typedCode;

// The local date as year-month-day. Both the log's own "today" and the header of a saved history
// use this one text, so the two always agree.
std::string TodayText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Every answer that touches the game first checks that the game objects and the engine still
// exist. It falls back to 0, false or nothing otherwise, so the log may ask its questions during
// start-up and shutdown.
class GameChatHost final : public ChatHost {
public:
    int TutorialStep() const override { return HasGame() && Game().Eng ? Game().Eng->m_iTutorialStep : 0; }
    bool IsStartingUp() const override {
        return HasGame() && Game().Eng && Game().Eng->m_strGameState == gamestate::kStartup;
    }
    // A plain, case-sensitive search for "Enter" anywhere in the current prompt text.
    bool PromptAsksForEnter() const override { return CurrentPrompt().find("Enter") != std::string::npos; }
    std::string PlayerName() const override {
        const std::string name = GetMyOfflineName();
        return name.empty() ? "Guest" : name;
    }
    std::string ProgramTitle() const override { return kTitle; }
    std::string Today() const override { return TodayText(); }
    ChatRgb RatingColor(std::string_view rating) const override {
        const ::RatingColor c = RatingTitleColor(rating);
        return {c.red, c.green, c.blue};
    }
    void Redraw() override { RefreshTable(); }
    void Pause(int ms) override {
        if (HasGame()) Host().WaitMs(ms);
    }
    bool PlayChatSound(const std::string& name) override {
        // Looks in three places in order: the Sounds folder, then Taunts, then the bare name. The
        // first file FindGameFile finds is played; when none is found it returns false.
        for (const std::string& file : {"Sounds\\" + name + ".wav", "Taunts\\" + name + ".wav", name + ".wav"}) {
            if (FindGameFile(file).empty()) continue;
            Host().PlaySoundFile(file);
            return true;
        }
        return false;
    }
    void OpenAddress(const std::string& address) override { Host().OpenAddress(address); }
    void ShowHelp(const std::string& topic) override { Host().ShowHelp("Keyword:" + topic); }
    std::string ClipboardText() override { return Host().ClipboardText(); }
    void SetClipboardText(const std::string& text) override { Host().SetClipboardText(text); }
    void ContinueLesson() override {
        if (HasGame() && Game().Eng) Game().Eng->m_Input.m_flgNotSelected = false;
    }
    void TypedCode(const std::string& text) override {
        if (g_typedCode) g_typedCode(text);
    }
    void Emote(const std::string& text) override {
        if (HasGame() && Game().Emote) Game().Emote->Emote(text);
    }
    std::string CompleteMacro(const std::string& start) override {
        // The first character (the typed slash) is dropped and the rest is looked up as a pattern.
        // For example, "/ha" looks up "ha*", and a found key "happy" comes back as "/happy". A
        // start of fewer than two characters, or no match, gives an empty text.
        if (!HasGame() || !Game().Emote || start.size() < 2) return {};
        const std::string key = Game().Emote->GetMacroFromFile(start.substr(1) + "*");
        return key.empty() ? std::string() : "/" + key;
    }
};

// The log keeps a pointer to this one object through SetHost, so it lives as long as the program.
GameChatHost g_chatHost;

}  // namespace

void SetChatCodeCheck(std::function<void(const std::string&)> typedCode) { g_typedCode = std::move(typedCode); }

// Sets the chat colour to -2 when the setting is missing. Marking the log configured stops
// GameChat from running this again on every call.
void ConfigureChat() {
    if (!HasGame() || !Game().Chat) return;
    clsChat& chat = *Game().Chat;
    chat.SetHost(&g_chatHost);
    if (Game().Emote) {
        Game().Emote->SetMacroFile(FindGameFile("macros.txt"));
        chat.m_strProfanity = Game().Emote->GetMacroFromFile("profanity");
    }
    chat.m_lChatColor = SettingNumber("Lobby", "ChatColor", -2);
    chat.m_flgConfigured = true;
}

// Configures the log lazily on its first use, so callers never see a log without its host.
clsChat* GameChat() {
    if (!HasGame() || !Game().Chat) return nullptr;
    if (!Game().Chat->m_flgConfigured) ConfigureChat();
    return Game().Chat.get();
}

void AddChatLine(std::string_view text) {
    if (clsChat* chat = GameChat()) chat->AddChat(std::string(text));
}

bool SaveChatHistory() {
    clsChat* chat = GameChat();
    if (!chat) return false;
    const std::filesystem::path folder = GameFileWritable("SaveGame\\Gin");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string name = Host().ChooseSaveFile("Save Chat History", "Chat History (*.txt)", folder.string(), "ChatHistory.txt");
    if (name.empty()) return false;
    // Only a chosen file name with no dot gets ".txt": "log" becomes "log.txt", while "my.log"
    // stays as it is.
    if (std::filesystem::path(name).filename().string().find('.') == std::string::npos) name += ".txt";
    if (!WriteFileAtomically(name, chat->HistoryText(kTitle, TodayText()))) {
        ShowMessage("Sorry, the message log could not be saved to " + name + ".");
        return false;
    }
    return true;
}

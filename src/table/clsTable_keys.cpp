// The keyboard on the table and the typed codes.
#include "table/clsTable.h"

#include "core/cards.h"
#include "core/clsEngRummy.h"
#include "core/commands.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsChat.h"
#include "session/clsNetwork.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"

#include <cctype>

namespace {
constexpr int kEnter = 13, kEscape = 27, kTab = 9;
constexpr int kPageUp = 33, kPageDown = 34, kUp = 38, kDown = 40;
constexpr int kMenuKey = 93, kF10 = 121;

// In the order they are matched.
constexpr const char* kCodes[] = {"grumblewisp", "dorkin",        "folkmeadowry", "ploughmo",     "runnerbloom",
                                  "quillpot",    "pinwheel",      "marigoldfencing", "harvoxen",   "veltrix",
                                  "wanderlumpen", "brindlecopper", "saffronmittle", "cobblestunes"};

}  // namespace

clsTable::clsTable() {
    // A line sent from the message log may be one of the typed codes, where they
    // are allowed at all.
    SetChatCodeCheck([](const std::string& text) {
        if (!HasGame() || !Game().Table || !IsCheatCode(text)) return;
        Game().Table->m_strTypedKeys = text;
        Game().Table->CheckForCheatCodes();
    });
}

bool clsTable::ChatTakesKey(int keyCode) const {
    const clsChat* chat = GameChat();
    if (!chat || !chat->m_flgIsVisible) return false;
    if (chat->m_flgEnteringText) return true;
    // Paging has no meaning at the table; everything else plays until the person
    // opens the line with a click on the log.
    if (keyCode == kPageUp || keyCode == kPageDown) return true;
    // Enter and the arrows turn a lesson page; once the hand is under way Enter
    // confirms a discard as ever.
    if (IsInTutorial())
        return keyCode == kUp || keyCode == kDown || (keyCode == kEnter && !(Game().Eng && Game().Eng->IsInPlay()));
    return false;
}

void clsTable::frmView_KeyDown(int keyCode, int shift) {
    if (!HasGame()) return;
    m_flgChatKey = ChatTakesKey(keyCode);
    if (m_flgChatKey) {
        m_iLastKeyDown = keyCode;
        GameChat()->OnKeyUp(keyCode, shift, ChatKeySource::KeyDown);
        return;
    }
    if (Game().Indicator && Game().Indicator->m_flgShowingSpecialPrompt) {
        Game().Indicator->m_flgShowingSpecialPrompt = false;
        ShowPrompt("<old>");
    }
    if (keyCode == kEscape) {
        m_menuRequest = {TableMenu::GameMenu, NOBODY, m_iTableWidth / 2, m_iTableHeight / 2, {}};
        return;
    }
    // The menu key and Shift+F10 open the pop-up menu a right click opens: the hand's
    // while the keyboard stands on one of South's cards, else the table's.
    if (keyCode == kMenuKey || keyCode == kF10) {
        if (keyCode == kF10 && !(shift & 1)) return;
        const bool onHand = Game().Hand && Game().Hand->m_iHighLight != NO_CARD && Game().Hand->GetCard(SOUTH, Game().Hand->m_iHighLight) != NO_CARD;
        m_menuRequest = {onHand ? TableMenu::Hand : TableMenu::Table, NOBODY, m_iTableWidth / 2, m_iTableHeight / 2, {}};
        return;
    }
    m_iLastKeyDown = keyCode;
    if (keyCode == kTab) {
        m_menuRequest = {TableMenu::GameMenu, NOBODY, m_iTableWidth / 2, m_iTableHeight / 2, {}};
        return;
    }
    if (keyCode > 0 && keyCode < 128) {
        m_strTypedKeys += static_cast<char>(keyCode);
        CheckForCheatCodes();
    }
}

void clsTable::frmView_KeyUp(int keyCode, int shift) {
    if (keyCode != m_iLastKeyDown || !HasGame() || !Game().Eng) return;
    m_iLastKeyDown = 0;
    if (m_flgChatKey) {
        m_flgChatKey = false;
        if (clsChat* chat = GameChat()) chat->OnKeyUp(keyCode, shift, ChatKeySource::KeyUp);
        RefreshTable();
        return;
    }
    if (Game().Eng->KeyUp(keyCode, (shift & 1) != 0)) RefreshTable();
}

void clsTable::frmView_KeyPress(int keyAscii) {
    // Letters go to the message log only while the person types a line in it.
    if (clsChat* chat = GameChat(); chat && chat->m_flgIsVisible && chat->m_flgEnteringText) {
        chat->OnKeyUp(keyAscii, 0, ChatKeySource::Character);
        return;
    }
    // Typing anything but Enter takes back a card chosen and not yet seen by the engine.
    if (keyAscii != kEnter && HasGame() && Game().Eng && !Game().Eng->IsState(gamestate::kStartup)) Input().m_iSelected = NO_CARD;
}

bool clsTable::IsCheatCode(std::string_view text) {
    const std::string lower = ToLowerAscii(text);
    for (const char* code : kCodes)
        if (lower == code) return true;
    return false;
}

std::string clsTable::MatchTypedKeys(std::string_view buffer, std::string& completed) {
    completed.clear();
    const std::string lower = ToLowerAscii(buffer);
    if (lower.empty()) return {};
    for (const char* code : kCodes)
        if (lower == code) {
            completed = code;
            return {};
        }
    for (const char* code : kCodes)
        if (std::string_view(code).substr(0, lower.size()) == lower) return std::string(buffer);
    return std::string(buffer.substr(buffer.size() - 1));
}

void clsTable::CheckForCheatCodes() {
    if (!HasGame() || !Game().Network || !Game().Network->IsSolo() || IsInTutorial()) return;
    std::string code;
    m_strTypedKeys = MatchTypedKeys(m_strTypedKeys, code);
    if (!code.empty()) RunCheatCode(code);
}

void clsTable::RunCheatCode(const std::string& code) {
    GameObjects& g = Game();
    if (code != "ploughmo") Host().PlaySoundFile("\\Sounds\\KeyClick.wav");
    if (!NeedAll("clsTable::RunCheatCode", &GameObjects::Eng, &GameObjects::Player, &GameObjects::Hand, &GameObjects::Scorecard))
        return;
    clsPlayer& player = *g.Player;
    clsScorecard& pad = *g.Scorecard;
    if (code == "grumblewisp") {
        pad.SetScore(SOUTH, pad.GetGameEndScore() - 1);
        RefreshTable();
    } else if (code == "dorkin") {
        player.SwapPositions(WEST, NORTH);
        RefreshTable();
    } else if (code == "folkmeadowry") {
        player.SetDealer(player.NextPlayer(player.GetDealer()));
        g.Hand->SwapHumanHandWith(player.IsNotPlaying(NORTH) ? WEST : NORTH);
    } else if (code == "ploughmo") {
        g.Hand->SwapHumanHandWith(ALL_PLAYERS);
    } else if (code == "runnerbloom") {
        CmdPlayoutGame();
    } else if (code == "quillpot") {
        CmdAutoTestMode();
    } else if (code == "pinwheel") {
        CmdDemoMode();
    } else if (code == "marigoldfencing") {
        auto ask = [&](int seat, const std::string& who) {
            std::string answer = Trim(InputText("Enter desired score for " + who, "Debug cheat", std::to_string(pad.GetScore(seat))));
            if (!answer.empty()) pad.SetScore(seat, ToOptionNumber(answer));
        };
        if (pad.m_flgIsTeams) {
            ask(SOUTH, "North/South team");
            ask(WEST, "West/East team");
        } else {
            for (int seat = SOUTH; seat <= EAST; ++seat)
                if (!player.IsNotPlaying(seat)) ask(seat, player.GetName(seat));
        }
        RefreshTable();
    }
    // "harvoxen" asks for the duplicate-hand load, which this game does not offer; the
    // remaining codes only click.
}

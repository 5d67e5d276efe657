#pragma once
// The single long-lived game objects and the one place that owns them.
// Start-up creates them in a fixed order and shutdown releases them in its own.
// A routine that finds an object it needs missing was called out of order and
// says so through ReportMissing; the few that may legitimately run without one
// (during start-up and shutdown, in tools without a table) say why they stay quiet.

#include "core/host_access.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IHost;
class clsEngRummy;
class clsAnimate;
class clsDownloadWrapper;
class clsNetwork;
class clsWin32;
class clsHand;
class clsPlayer;
class clsSeatState;
class clsOpts;
class clsOptsDlg;
class clsTable;
class clsStock;
class clsBoard;
class clsScorecard;
class clsDX;
class clsAIShared;
class clsBot;
class clsAIRummy;
class clsChat;
class clsEmote;
class clsIndicator;
class clsDeck;
class SoundForm;

struct GameObjects {
    explicit GameObjects(IHost& host);
    ~GameObjects();
    GameObjects(const GameObjects&) = delete;
    GameObjects& operator=(const GameObjects&) = delete;

    IHost& host;

    std::unique_ptr<clsEngRummy> Eng;
    std::unique_ptr<clsAnimate> Animate;
    std::unique_ptr<clsDownloadWrapper> DownloadWrapper;
    std::unique_ptr<clsNetwork> Network;
    std::unique_ptr<clsWin32> Win32;
    std::unique_ptr<clsHand> Hand;
    std::unique_ptr<clsPlayer> Player;
    std::unique_ptr<clsOpts> Opts;
    std::unique_ptr<clsOptsDlg> OptsDlg;
    std::unique_ptr<clsTable> Table;
    std::unique_ptr<clsStock> Stock;
    std::unique_ptr<clsBoard> Board;
    std::unique_ptr<clsScorecard> Scorecard;
    std::unique_ptr<clsDX> DX;
    std::unique_ptr<clsAIShared> AIShared;
    std::unique_ptr<clsBot> Bot;
    std::unique_ptr<clsAIRummy> AIRummy;
    std::unique_ptr<clsChat> Chat;
    std::unique_ptr<clsEmote> Emote;
    std::unique_ptr<clsIndicator> Indicator;
    std::unique_ptr<clsDeck> Deck;
    // The sound form (slots, playback, jukebox); a form, so loaded on first use
    // and not one of the objects created in order.
    std::unique_ptr<SoundForm> SoundFormObj;

    // The seat state of Player (who sits where, plays, deals), for code that has
    // no business with where the seats are drawn; null while there is no Player.
    clsSeatState* Seats() const;

    // "create X" / "release X" in the order it happened, for the start-up log and tests.
    std::vector<std::string> lifecycle;

    // Creates the object in its slot unless one is already there.
    template <class T>
    T* Create(std::unique_ptr<T>& slot, const char* name) {
        if (!slot) {
            slot = std::make_unique<T>();
            lifecycle.push_back(std::string("create ") + name);
        }
        return slot.get();
    }
    // The session object is told where to ask whether a stored game is replaying.
    clsNetwork* Create(std::unique_ptr<clsNetwork>& slot, const char* name);
    template <class T>
    void Release(std::unique_ptr<T>& slot, const char* name) {
        if (slot) {
            slot.reset();
            lifecycle.push_back(std::string("release ") + name);
        }
    }

    // Creates every object in start-up order (used by tests and the headless tools;
    // the real start-up creates them one by one between its log lines).
    void CreateAll();
    // Releases every object still alive in shutdown order.
    void ReleaseAll();
};

// The current set of game objects. Exactly one set is current at a time;
// HasGame() and Host() (core/host_access.h) answer for it.
GameObjects& Game();

// A game object a routine needs is missing: the call came out of order (before
// start-up made the object, after shutdown released it, or on a set built without
// it). Debug builds stop here; release builds write one line naming the place to
// the error log and the caller takes its way out.
void ReportMissing(std::string_view where);
// The object in a slot of the current set, or null after reporting it missing.
template <class T>
T* Need(std::unique_ptr<T> GameObjects::*slot, std::string_view where) {
    T* object = HasGame() ? (Game().*slot).get() : nullptr;
    if (!object) ReportMissing(where);
    return object;
}
// True when every member named holds its object; the first missing one is reported.
template <class... T>
bool NeedAll(std::string_view where, std::unique_ptr<T> GameObjects::*... members) {
    return (... && (Need(members, where) != nullptr));
}
// True once shutdown has released the game: closing the window runs inside any
// wait, and the routine that waited then leaves without a word.
bool GameReleased();

// Installs a set as current for its lifetime (the program has one; each test its own).
class GameScope {
public:
    explicit GameScope(IHost& host);
    ~GameScope();
    GameObjects& objects() { return *m_objects; }
    GameScope(const GameScope&) = delete;
    GameScope& operator=(const GameScope&) = delete;

private:
    std::unique_ptr<GameObjects> m_objects;
    GameObjects* m_previous;
};

#pragma once
// A fresh program folder, settings store and set of game objects per test.
#include "core/game_objects.h"
#include "core/headless_host.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

struct HeadlessGame {
    // withCorePictures: put the pictures start-up demands into the program folder.
    explicit HeadlessGame(bool withCorePictures = true);
    TempDir dir;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<GameScope> scope;
    std::filesystem::path home() const { return dir.path() / "Gin"; }
    std::filesystem::path settingsFile() const { return dir.path() / "config" / "settings.ini"; }
};

std::string ReadFile(const std::filesystem::path& p);
// Stores a player's name in a settings file before a program starts on it, so the
// start-up goes straight to the table instead of asking a guest for a name.
void StorePlayerName(const std::filesystem::path& settingsFile, const std::string& name);
// For a whole program started with nobody at it: a player's name (no profile
// window) and no start menu.
void StoreUnattendedStart(const std::filesystem::path& settingsFile, const std::string& name);
void WriteFile(const std::filesystem::path& p, const std::string& text);

// Plays South the way a person would, one wait at a time: cuts when asked,
// passes or takes the upcard, draws from the stock, raises a card and then
// clicks the discard pile with it.
struct PersonScript {
    bool takeUpcard = false;
    // The slot to discard from; by default the last card that was not just taken.
    std::function<int()> discardSlot;
    int waits = 0;
    void operator()();
};

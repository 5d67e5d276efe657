/*
 * Test helpers: a throwaway folder, a headless game built inside it, whole-file reads and writes,
 * a scripted South, and settings writers. HeadlessGame declares its TempDir first, so the folder
 * exists before the host and scope are built in its Gin subfolder. They are destroyed in reverse
 * order, so the folder is removed last.
 */
#include "test_support.h"

#include "platform/settings_store.h"

#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    // Two random_device draws in the name keep concurrent or repeated runs apart.
    m_path = fs::temp_directory_path() / ("crestgin-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_path);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Owner permissions are added back first so remove_all can enter folders whose rights were
    // taken away. The error_code overloads keep the destructor from throwing.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

HeadlessGame::HeadlessGame(bool withCorePictures) {
    fs::create_directories(home());
    // The file holds plain text, not image data.
    if (withCorePictures) WriteFile(home() / "Images" / "BrassFrame.png", "picture");
    host = std::make_unique<HeadlessHost>(home(), fs::path(), settingsFile());
    scope = std::make_unique<GameScope>(*host);
}

// Reads the whole file as bytes. If the file cannot be opened, nothing is copied and the result is
// empty.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

#include "core/clsDeck.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "rules/clsHand.h"
#include "table/clsTable.h"

void PersonScript::operator()() {
    GameObjects& g = Game();
    clsTable& table = *g.Table;
    clsStock& stock = *g.Stock;
    clsHand& hand = *g.Hand;
    // After 100000 waits the game is ended rather than waiting forever.
    if (++waits > 100000) {   // a script that never finishes would hang the test
        g.Eng->m_flgNewGame = true;
        return;
    }
    const std::string& state = g.Eng->m_strGameState;
    if (g.Deck->m_flgCuttingDeck) {
        table.Input().m_flgNotSelected = false;
    } else if (state == "PickupOrPass") {
        // Taking the upcard clicks the discard pile at its current count, that is, its top card.
        if (takeUpcard) stock.SetDiscardClicked(stock.GetDiscardCount());
        else stock.SetStockClicked(true);
        table.Input().m_flgNotSelected = false;
    } else if (state == "Pickup") {
        stock.SetStockClicked(true);
        table.Input().m_flgNotSelected = false;
    } else if (state == "DiscardOrMeld") {
        if (hand.GetPassSelectCount() == 0) {
            // -2 means no slot chosen yet and is also GetCard's empty-slot value. A discardSlot
            // result other than -2 skips the scan. Otherwise the scan runs from the last slot down
            // and takes the first filled slot that does not hold the card just taken from the
            // discards.
            int slot = -2;
            if (discardSlot) slot = discardSlot();
            for (int i = clsHand::MAX_CARDS - 1; i >= 0 && slot == -2; --i) {
                int c = hand.GetCard(0, i);
                if (c != -2 && c != stock.m_iLastPickupFromDiscards) slot = i;
            }
            table.Input().m_iSelected = slot;
        } else {
            // With a card already raised, clicking the pile throws it.
            stock.SetDiscardClicked(stock.GetDiscardCount());
        }
        // Each handled state clears m_flgNotSelected so the wait ends.
        table.Input().m_flgNotSelected = false;
    }
}

void StorePlayerName(const std::filesystem::path& settingsFile, const std::string& name) {
    SettingsStore store(settingsFile);
    store.Set("Player options", "South", name);
    // Flush writes the value to the file before the store goes away, so a program started
    // afterwards reads it.
    store.Flush();
}

void StoreUnattendedStart(const std::filesystem::path& settingsFile, const std::string& name) {
    SettingsStore store(settingsFile);
    store.Set("Player options", "South", name);
    store.Set("Player Options", "MenuOnStartup", "N");
    store.Flush();
}

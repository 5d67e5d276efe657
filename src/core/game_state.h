#pragma once
// The words of the game's phase. The phase is kept as its word because saved
// games and the diagnostic line carry it as text; code names it through these
// constants and asks the questions below instead of comparing spellings.
#include <string_view>

namespace gamestate {
inline constexpr std::string_view kStartup = "Startup";              // the program is starting
inline constexpr std::string_view kStartupDone = "StartupDone";      // started, no hand dealt yet
inline constexpr std::string_view kNewGame = "NewGame";              // a game is being set up
inline constexpr std::string_view kNewHand = "NewHand";              // a hand is being dealt
inline constexpr std::string_view kNewPass = "NewPass";              // the deal is done, cards being passed
inline constexpr std::string_view kPickupOrPass = "PickupOrPass";    // the upcard is offered
inline constexpr std::string_view kPickup = "Pickup";                // a seat draws from the stock or the pile
inline constexpr std::string_view kDiscardOrMeld = "DiscardOrMeld";  // a seat discards, knocks or goes gin
inline constexpr std::string_view kGameOver = "GameOver";            // the last hand of the game is scored
inline constexpr std::string_view kFinalShutdown = "FinalShutdown";  // the program is closing

// Either way of drawing: the upcard offer or the ordinary draw.
inline bool IsDrawing(std::string_view s) { return s == kPickupOrPass || s == kPickup; }
inline bool IsUpcardOffer(std::string_view s) { return s == kPickupOrPass; }
inline bool IsDiscarding(std::string_view s) { return s == kDiscardOrMeld; }
// A turn of a hand is under way (drawing or discarding).
inline bool IsInPlay(std::string_view s) { return IsDrawing(s) || IsDiscarding(s); }
inline bool IsStartingUp(std::string_view s) { return s == kStartup || s == kStartupDone; }
inline bool IsShuttingDown(std::string_view s) { return s == kFinalShutdown; }
}  // namespace gamestate

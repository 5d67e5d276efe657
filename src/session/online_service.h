#pragma once
// Where the game's online service lives and how the game names itself to it.
// The service is a static web site anyone may host (see the README); its
// address is a setting, and with none set every online command says so at once.
#include <string>

// The address set in the settings ("Online" / "Service"), without a trailing
// "/"; "" when none is set.
std::string OnlineServiceAddress();
void SetOnlineServiceAddress(const std::string& address);
// The host part of that address ("" when none).
std::string OnlineServiceHost();
// The line every online command shows when no service is set.
extern const char* const kNoOnlineService;

// "VX/" + this release + " (Linux)", sent only to our own service.
std::string ProductIdentifierText();

// Set when a version or news fetch could not reach the service; no further
// news checks until the program starts again.
void MarkServiceDown();
bool IsServiceDown();
void ClearServiceDown();

// Asks the person for the service's address (http:// or https://); an empty
// answer clears it. Refuses anything else with a line saying why.
void AskOnlineServiceAddress();

#pragma once
// The host of the current set of game objects. Kept apart from the objects so
// that a helper which only asks the host (the settings store, the program
// folder, a message) includes none of them. GameScope sets it together with the
// current set, so HasGame() answers the same here as for the objects.

class IHost;

// True while a set of game objects is current.
bool HasGame();
// The current set's host; only while HasGame().
IHost& Host();
// Only GameScope calls this: the host of the set it makes current, or of the
// set it puts back (null when there is none).
void SetCurrentHost(IHost* host);

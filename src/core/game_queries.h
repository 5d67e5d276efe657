#pragma once
// Two answers about the current game that helpers outside the game objects
// need, declared apart so that asking them pulls in none of the objects.
// Defined with the objects themselves.
class clsNetwork;

// The session object of the current game; null when there is none.
clsNetwork* GameNetwork();
// True while the program is still starting up (or there is no game).
bool IsGameStartingUp();

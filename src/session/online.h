#pragma once
// The check of the online configuration that start-up asks for when the game
// has no copy of it yet. It waits for the first moment the game waits for the
// person, so it never holds up the table; without a service set it does nothing.
void StartVersionCheck();
// Runs the check asked for, once; called from the person's waits.
void RunPendingVersionCheck();

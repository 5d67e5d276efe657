#pragma once
// The online configuration file, release checks and news.
// Starts the check for a newer release in the background of the waits.
void StartVersionCheck();

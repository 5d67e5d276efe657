#pragma once
#include <string>
// Plays the start-up sound with its crash guard and chooses the playback method.
void PlayStartupSound(const std::string& commandLine);

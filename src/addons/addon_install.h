#pragma once
// Installing an add-on archive: a skin (its name begins with "Skin") goes into
// the skins folder as its archive and its unpacked folder; any other add-on is
// unpacked into its own folder under the plug-ins. The archive's checks decide
// first; a program inside an add-on is never run, only reported.
#include <string>

// True when installed; message says where, or why not.
bool InstallAddonArchive(const std::string& zipFile, std::string& message);

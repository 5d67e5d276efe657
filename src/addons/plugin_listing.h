#pragma once
// The add-on server's "listing.txt": one add-on name per line. Every name
// becomes a folder and a file name on the person's disk, so only plain folder
// names are kept. Standard library only.
#include <string>
#include <string_view>
#include <vector>

struct PluginListing {
    std::vector<std::string> plugins;   // names without "Music -"
    std::vector<std::string> music;     // names with "Music -"
};

// True when the name can be one folder's name: not empty, at most 100
// characters, no path separators, no ":" (drive letters), no control
// characters, not "." or ".." and no leading or trailing blank or dot.
bool IsPlainAddonName(std::string_view name);

// The names of a listing in their order, trimmed, with the lines that are not
// plain names and the repeats (ignoring letter case) left out. CR LF or LF.
std::vector<std::string> ReadListing(std::string_view text);
// The same, split into plug-ins and music plug-ins.
PluginListing SplitListing(std::string_view text);

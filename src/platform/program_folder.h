#pragma once
// The program folder and its read-only companion.
//
// Game files are named relative to the program folder with "\" separators and
// case-insensitive names ("SaveGame\Gin\", "..\Common Files\Images\..."). On disk
// the program folder is <root>/Gin with "Common Files" as its sibling. The
// writable folder comes first; the game's own read-only data comes last, so an
// empty program folder works at once.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class ProgramFolder {
public:
    ProgramFolder() = default;
    // home: the writable program folder; data: the read-only program folder (may equal home).
    ProgramFolder(std::filesystem::path home, std::filesystem::path data);

    const std::filesystem::path& Home() const { return m_home; }
    const std::filesystem::path& Data() const { return m_data; }

    // The path a game name has under the writable folder, matching the case of
    // any existing parts; never escapes beyond the folder's parent.
    std::filesystem::path Writable(std::string_view name) const;
    // The first existing file or folder for a name along the path (writable, then data);
    // empty when none exists. Pictures named .gif/.jpg/.bmp also match a .png of the same name.
    std::filesystem::path Find(std::string_view name) const;
    bool Exists(std::string_view name) const { return !Find(name).empty(); }

    // Case-insensitive lookup of a relative "\"- or "/"-separated name under a base folder.
    // Returns the existing path, or empty.
    static std::filesystem::path Lookup(const std::filesystem::path& base, std::string_view name);
    // Lookup that also takes our own PNG art for a picture named .gif/.jpg/.bmp.
    static std::filesystem::path LookupPicture(const std::filesystem::path& base, std::string_view name);
    // Like Lookup but for a path that may not exist yet: existing parts keep their case.
    static std::filesystem::path Resolve(const std::filesystem::path& base, std::string_view name);
    // Splits a game name into its parts; ".." is kept only at the start (one level up).
    static std::vector<std::string> SplitName(std::string_view name);

private:
    std::filesystem::path m_home;
    std::filesystem::path m_data;
};

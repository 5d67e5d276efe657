#pragma once
// Emotes: the "/" commands a person types into the chat, and the macro file
// ("macros.txt" along the search path) that names them and holds the word list
// of the chat's filter. Standard library only: the game hands it the macro
// file it found.
#include <string>

class clsEmote {
public:
    // The macro file used when a lookup names none.
    void SetMacroFile(std::string path) { m_strMacroFile = std::move(path); }
    const std::string& MacroFile() const { return m_strMacroFile; }
    // The value of a macro key from the file (the macro file when file is
    // empty). A key ending in "*" is a prefix: the answer is the first full key
    // that begins with it. Without a name the "<name>" placeholders and the word
    // before them go; with one, "<name>" becomes it. A key ending in "s " or
    // "es " that finds nothing is tried again without that ending.
    std::string GetMacroFromFile(const std::string& key, const std::string& name = {}, const std::string& file = {}) const;
    // A typed "/" command. Emotes go to the other people at a table; a game on
    // one computer has none, so nothing is shown or logged.
    void Emote(const std::string&) {}

private:
    std::string m_strMacroFile;
};

/*
 * Turns sound names into files on disk and reads them whole. An absolute path is kept only when it
 * names an existing regular file, and any other name is looked up through FindGameFile.
 * ReadSoundFile uses that lookup before loading the bytes.
 */
#include "sound/sound_paths.h"

#include "addons/search_path.h"
#include "core/text_util.h"

#include <filesystem>
#include <fstream>
#include <iterator>

std::string ResolveSoundFile(const std::string& name) {
    if (name.empty()) return {};
    std::error_code ec;
    std::filesystem::path given(name);
    // An absolute path is never searched for; a missing or non-regular file gives "" with the
    // filesystem error left in ec.
    if (given.is_absolute()) return std::filesystem::is_regular_file(given, ec) ? name : std::string();
    return FindGameFile(name);
}

std::string SlotFileName(const std::string& name) {
    // OGG files are played as they are, so their names keep their own extension.
    const bool ogg = name.size() > 4 && ContainsNoCase(name.substr(name.size() - 4), ".ogg");
    const std::string file = ogg ? name : name + ".wav";
    if (name.find('\\') != std::string::npos || name.find('/') != std::string::npos) return file;
    return "Sounds\\" + file;
}

bool ReadSoundFile(const std::string& path, std::vector<uint8_t>& image) {
    image.clear();
    std::string file = ResolveSoundFile(path);
    if (file.empty()) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file fails just as a missing one does.
    return !image.empty();
}

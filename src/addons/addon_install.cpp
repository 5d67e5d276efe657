/*
 * Installs an add-on from a .zip archive into the game's writable folders and reports the outcome
 * in message. The archive's stem is the add-on's name and becomes a folder name, so it must pass
 * RefuseEntryName and hold no slash or leading dot. A stem beginning with "skin" in any letter
 * case is unpacked to a check folder only to prove it carries a .thm file under Skins, and then
 * the archive itself is kept. Any other add-on is unpacked straight into its plug-in folder.
 */
#include "addons/addon_install.h"

#include "core/text_util.h"

#include "addons/archive_names.h"
#include "addons/zip_archive.h"
#include "core/host_services.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Searches folder and every subfolder for a regular file whose lower-cased extension equals
// extension, so extension must be given in lower case with its dot; any error ends the walk as not
// found.
bool HoldsFile(const fs::path& folder, const std::string& extension) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && ToLowerAscii(it->path().extension().string()) == extension) return true;
    return false;
}

}  // namespace

bool InstallAddonArchive(const std::string& zipFile, std::string& message) {
    const fs::path zip(zipFile);
    std::error_code ec;
    // Each refusal sets message and yields false through the comma operator.
    if (!fs::is_regular_file(zip, ec)) return message = "there is no file " + zipFile, false;
    if (ToLowerAscii(zip.extension().string()) != ".zip") return message = zipFile + " is not a .zip archive", false;
    const std::string name = zip.stem().string();
    if (name.empty() || !RefuseEntryName(name).empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.')
        return message = "the add-on's name \"" + name + "\" cannot be a folder's name", false;
    // A prefix test that ignores case: "SkinBlue" and "skins" both count as skins.
    const bool skin = ToLowerAscii(name).rfind("skin", 0) == 0;
    const fs::path folder = GameFileWritable(std::string(skin ? "..\\Common Files\\Skins\\" : "..\\Common Files\\Plugins\\") + name);
    if (folder.empty()) return message = "the program folder is not known", false;

    std::string error;
    if (skin) {
        // Checked by unpacking beside the skins, then kept as the skins folder keeps them.
        const fs::path check = folder.parent_path() / ("." + name + ".check");
        if (!UnzipAll(zipFile, check.string(), error)) return message = name + " was refused: " + error, false;
        const bool hasSettings = fs::is_directory(check / "Skins", ec) && HoldsFile(check / "Skins", ".thm");
        fs::remove_all(check, ec);
        if (!hasSettings) return message = name + " was refused: a skin needs its .thm settings file in its Skins folder", false;
        const fs::path kept = folder.parent_path() / (name + ".zip");
        const fs::path part = folder.parent_path() / (name + ".zip.part");
        fs::copy_file(zip, part, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(part, kept, ec);
        if (ec) return message = "the archive could not be copied into " + folder.parent_path().string(), false;
        message = name + " installed into " + folder.parent_path().string();
        return true;
    }
    if (!UnzipAll(zipFile, folder.string(), error)) return message = name + " was refused: " + error, false;
    message = name + " installed into " + folder.string();
    if (HoldsFile(folder, ".exe") || HoldsFile(folder, ".sh") || HoldsFile(folder, ".bat"))
        message += "; it holds a program, which the game never runs";
    return true;
}

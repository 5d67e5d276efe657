#pragma once
// Zip archives of add-ons through libzip. Unpacking checks every entry before
// anything is written (names, links, sizes, the packing ratio), counts the
// bytes as they come rather than trusting the archive's own figures, and
// unpacks into a folder beside the target that takes the target's place only
// when everything arrived, so a refused archive leaves nothing behind.
#include <cstdint>
#include <string>

struct ZipLimits {
    int64_t maxEntryBytes = int64_t{256} << 20;
    // No add-on comes near this; it is also the largest download the game takes.
    int64_t maxTotalBytes = int64_t{256} << 20;
    int64_t maxEntries = 20000;
    // Unpacked size over packed size, for each entry above a megabyte and for
    // the whole archive once it unpacks to more than a megabyte (many small
    // entries of nothing pack as tightly as one large one).
    int64_t maxRatio = 200;
};

// Unpacks the archive into targetFolder (replacing it when it exists). False
// with the reason in error when the archive is refused or cannot be read.
bool UnzipAll(const std::string& zipFile, const std::string& targetFolder, std::string& error, const ZipLimits& limits = {});

// Packs every file under folder into zipFile (names relative to the folder,
// with "/"), written whole or not at all.
bool ZipFolder(const std::string& folder, const std::string& zipFile, std::string& error);

#pragma once
#include <filesystem>
#include <string_view>

// Writes the whole text beside the target and renames it over the target, so a
// crash or a full disk leaves either the old file or the new one, never a torn one.
// The target keeps the permission bits it had (a file the person made private stays
// private), and the folder is flushed after the rename so the new name outlives a
// power cut too.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content);

// The flush to the disk is what lets a write outlive a power cut. Runs that write
// thousands of throwaway files (the random-input tests) turn it off; the rename
// alone still keeps every reader from seeing a torn file.
void SetFlushToDisk(bool on);

// Tests that cannot mount a small full file system make every write into one
// folder fail as a full disk does (an empty path ends it).
void SetFullDiskFolderForTests(const std::filesystem::path& folder);

// The temp file a write uses for the target ("<target>.tmp-<process id>").
std::filesystem::path AtomicTempFileFor(const std::filesystem::path& target);

// Removes temp files a killed process left in the folder: "<name>.tmp-<id>" whose
// process is gone. A live process's temp file is its write in progress and stays.
// Returns how many were removed.
int RemoveStaleTempFiles(const std::filesystem::path& folder);

// An exclusive lock on the target's folder for as long as the object lives, so
// two copies of the program that read, change and write the same file take
// turns. The folder, not the file, is locked: the file is replaced by every
// write, and no lock file is left lying about. Where the folder cannot be
// opened it holds nothing.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& target);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

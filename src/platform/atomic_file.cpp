/*
 * Writes a file by filling a temporary file next to it and renaming that over the target. A partly
 * written target is therefore never seen, and the target's permission bits are kept.
 * RemoveStaleTempFiles deletes temporary files whose writing process has ended. FileLock
 * serialises writers by holding an exclusive flock on the target's folder for as long as it lives.
 * The two globals control fsync and a simulated full disk for tests, and every later write reads
 * them.
 */
#include "platform/atomic_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
bool g_flushToDisk = true;
fs::path g_fullDiskFolder;

// The temporary name is the target name plus this mark and the writer's process id, which
// RemoveStaleTempFiles parses back.
constexpr std::string_view kTempMark = ".tmp-";

// The folder is synced so that the rename itself is on disk.
void FlushFolder(const fs::path& folder) {
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}
}  // namespace

void SetFlushToDisk(bool on) { g_flushToDisk = on; }

void SetFullDiskFolderForTests(const fs::path& folder) { g_fullDiskFolder = folder; }

fs::path AtomicTempFileFor(const fs::path& target) {
    fs::path tmp = target;
    tmp += std::string(kTempMark) + std::to_string(::getpid());
    return tmp;
}

bool WriteFileAtomically(const fs::path& target, std::string_view content) {
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path tmp = AtomicTempFileFor(target);
    mode_t mode = 0644;
    struct stat old {};
    const bool hadTarget = ::stat(target.c_str(), &old) == 0;
    if (hadTarget) mode = old.st_mode & 07777;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The creation mode passes through the umask; the kept mode must not.
    bool ok = !hadTarget || ::fchmod(fd, mode) == 0;
    const char* p = content.data();
    size_t left = content.size();
    const bool full = !g_fullDiskFolder.empty() && target.parent_path() == g_fullDiskFolder;
    while (ok && left > 0) {
        // For the test folder, every write fails with ENOSPC, exercising the cleanup path.
        ssize_t n = full ? (errno = ENOSPC, -1) : ::write(fd, p, left);
        if (n <= 0) { ok = false; break; }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (ok && g_flushToDisk && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    // rename replaces the target in one step when both names are in the same folder, as they are
    // here.
    if (ok) ok = std::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) fs::remove(tmp, ec);
    else if (g_flushToDisk) FlushFolder(target.parent_path());
    return ok;
}

int RemoveStaleTempFiles(const fs::path& folder) {
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        size_t mark = name.rfind(kTempMark);
        // A name that is nothing but the mark is no temporary file of some target.
        if (mark == std::string::npos || mark == 0) continue;
        std::string_view digits = std::string_view(name).substr(mark + kTempMark.size());
        // At most nine digits keeps stol within range.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
        if (pid == ::getpid()) continue;
        // EPERM means the process exists but belongs to someone else, so its file is still in use.
        if (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM)) continue;
        std::error_code rm;
        if (it->is_regular_file(rm) && fs::remove(it->path(), rm)) ++removed;
    }
    return removed;
}

FileLock::FileLock(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) return;
    // The lock blocks until it is free. An interrupted wait is retried, and any other failure
    // leaves m_fd at -1 and no lock held.
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ::close(m_fd);
        m_fd = -1;
        return;
    }
}

FileLock::~FileLock() {
    // Closing the descriptor releases the flock.
    if (m_fd >= 0) ::close(m_fd);
}

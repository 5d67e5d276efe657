/*
 * Runs one fetch through clsDownload and keeps what the download window shows: text, percentage,
 * result and which buttons apply. Start blocks until the fetch ends or pauses. PauseOrContinue and
 * Cancel, called while it runs, only set the transfer's tag, and Start reads the outcome once
 * GetFileFull returns. Every visible change reaches the window through Changed and onChange.
 */
#include "addons/download_dialog.h"

#include <filesystem>
#include <system_error>

DownloadDialog::DownloadDialog(std::string displayName, std::string url, std::string localPath)
    : m_name(std::move(displayName)), m_url(std::move(url)), m_path(std::move(localPath)) {
    m_text = "Downloading " + m_name + "\r\nPlease be patient...";
    // The person watches and may pause or cancel: no idle limit but theirs.
    m_transfer.idleLimitMs = 9999999;
    m_transfer.onProgress = [this](int64_t done, int64_t total) {
        // An unknown total gives -1; 512 of 2048 bytes gives 25.
        const int percent = total > 0 ? static_cast<int>(done * 100 / total) : -1;
        // Progress calls that leave the whole percent unchanged draw nothing.
        if (percent != m_percent) {
            m_percent = percent;
            Changed();
        }
    };
}

void DownloadDialog::Start() {
    if (m_running || m_finished) return;
    m_running = true;
    m_paused = false;
    m_result.clear();
    Changed();
    // The first Start fetches afresh, and each later one asks GetFileFull to resume.
    const bool resume = m_started;
    m_started = true;
    const bool ok = m_transfer.GetFileFull(m_path, m_url, true, -1, resume);
    m_running = false;
    // The tag set by PauseOrContinue is read only after the fetch has returned.
    if (m_transfer.TCPDownloadTag == "Paused") {
        m_paused = true;
        m_result = "Paused";
        m_text = "Download paused.";
    } else if (m_result != "cancelled") {
        // A "cancelled" set by Cancel during the fetch is kept rather than overwritten.
        m_result = ok ? "success" : "failure";
        m_text = ok ? "Download completed successfully." : "Download DID NOT complete.";
    }
    // The partial file goes, and any error removing it is dropped into ec.
    if (m_result == "cancelled") {
        std::error_code ec;
        std::filesystem::remove(clsDownload::PartFile(m_path), ec);
    }
    // A pause leaves m_finished false, so Continue can call Start again.
    if (!m_paused) {
        m_finished = true;
        m_okEnabled = true;
    }
    Changed();
}

void DownloadDialog::PauseOrContinue() {
    if (m_running) {
        m_transfer.TCPDownloadTag = "Paused";
        return;
    }
    if (m_paused) {
        m_text = "Downloading " + m_name + "\r\nPlease be patient...";
        Start();
    }
}

void DownloadDialog::Cancel() {
    m_result = "cancelled";
    if (m_running) {
        // The fetch stops, and Start then sees "cancelled", removes the partial file and finishes.
        m_transfer.TCPDownloadTag = "Error";
        return;
    }
    m_finished = true;
    Changed();
}

#pragma once
// The download window's state and actions: the fetch it runs, its progress,
// Pause / Continue and Cancel. The window draws what this holds and hands
// the person's clicks here; headless runs drive it directly.
#include "addons/clsDownload.h"

#include <functional>
#include <string>

class DownloadDialog {
public:
    DownloadDialog(std::string displayName, std::string url, std::string localPath);

    // Runs (or, after a pause, resumes) the fetch; returns when it ends or pauses.
    void Start();
    // The Pause / Continue button.
    void PauseOrContinue();
    void Cancel();

    const std::string& caption() const { return m_caption; }
    const std::string& text() const { return m_text; }
    int percent() const { return m_percent; }          // -1 while the size is unknown
    std::string pauseCaption() const { return m_paused ? "&Continue" : "&Pause"; }
    bool okEnabled() const { return m_okEnabled; }
    bool running() const { return m_running; }
    // "", "success", "failure", "cancelled" or "Paused".
    const std::string& result() const { return m_result; }
    // The window closes itself once the fetch ended without a pause.
    bool finished() const { return m_finished; }
    const std::string& localPath() const { return m_path; }
    const std::string& displayName() const { return m_name; }
    const clsDownload& transfer() const { return m_transfer; }

    // Called whenever something the window shows changed.
    std::function<void()> onChange;

private:
    void Changed() {
        if (onChange) onChange();
    }

    std::string m_name, m_url, m_path;
    std::string m_caption = "Downloading latest version...";
    std::string m_text;
    std::string m_result;
    int m_percent = 0;
    bool m_paused = false, m_running = false, m_okEnabled = false, m_finished = false, m_started = false;
    clsDownload m_transfer;
};

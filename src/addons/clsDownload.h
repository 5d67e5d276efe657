#pragma once
// Fetches one file from a web or FTP server into a local file, inside the
// interface thread: a fetch is one blocking call that keeps the windows alive
// while it waits. HTTP/1.0 (GET, and HEAD for one header field), HTTPS with
// the certificate checked, and FTP in passive mode.
//
// The body goes into the target's ".part" file first and takes the target's
// place only once it is complete, so a broken transfer never spoils a good
// copy; a paused one leaves its ".part" behind to be resumed.
#include "addons/http_wire.h"
#include "addons/net_socket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class clsDownload {
public:
    clsDownload();
    ~clsDownload();
    clsDownload(const clsDownload&) = delete;
    clsDownload& operator=(const clsDownload&) = delete;

    // True when the file is complete (or the transfer was paused).
    bool GetFileFull(const std::string& target, const std::string& url, bool allowResume, int64_t forcedResumePos,
                     bool silentAutoResume);
    // One field of the header a HEAD request gets; "" when absent or unreachable.
    std::string GetHTTPHeader(const std::string& url, const std::string& field, bool forceRefresh);
    void CloseTCPDownload();
    void CloseFTPDownload();
    void DestroySockets();

    // The address being fetched; the download window writes "Paused" or
    // "Error" here to stop a running fetch. Afterwards it may read "Error",
    // "Paused" or "redirect:" + an address.
    std::string TCPDownloadTag;

    // Bytes in the file so far and the expected total (-1 unknown), after every packet.
    std::function<void(int64_t done, int64_t total)> onProgress;
    // The largest file any server may send; a bigger one is refused.
    int64_t maxBytes = int64_t{256} << 20;
    // Replaces the idle limits of the rules (tests of servers that stall).
    int idleLimitMs = 0;
    // Why the last fetch failed, in words for the person.
    std::string lastError;

    static constexpr int kMaxRedirects = 5;
    static constexpr int kMaxRetries = 4;
    static std::string PartFile(const std::string& target) { return target + ".part"; }

private:
    bool Fetch(const std::string& target, const std::string& url, bool allowResume, int64_t forcedResumePos,
               bool silentAutoResume, int redirects);
    bool Connect(std::unique_ptr<INetSocket>& socket, const std::string& host, int port, bool tls);
    int IdleLimit(const DownloadUrl& url) const;
    bool WriteAt(const std::string& bytes);
    void Progress(int64_t packetBytes);
    void OnHttp(INetSocket::Events& ev);
    void OnFtpControl(INetSocket::Events& ev);
    void OnFtpData(INetSocket::Events& ev);
    void Teardown();

    std::unique_ptr<INetSocket> m_tcp, m_ftp;
    DownloadUrl m_url;
    std::unique_ptr<HttpResponseReader> m_reader;
    std::string m_part;          // the file being written
    std::FILE* m_file = nullptr;
    std::FILE* m_transcript = nullptr;
    int64_t m_writePos = 1;      // 1-based
    int64_t m_ftpDataPos = 1;
    int64_t m_expected = 0;      // -1 unknown, 0 not yet known
    int64_t m_ftpSize = -1;
    bool m_closed = false, m_ftpDone = false, m_ftpDataAsked = false;
    bool m_busy = false;
    bool m_head = false;
    std::string m_headBuffer;
    std::string m_headUrl, m_headText;
    int m_retries = 0;
};

// Up to three tries of one fetch (one for a kill request), on an object of its own.
bool DownloadWithRetries(const std::string& target, const std::string& url, bool allowResume, int64_t forcedResumePos,
                         bool silentAutoResume);

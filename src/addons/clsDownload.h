#pragma once
// Fetches one file from a web or FTP server into a local file, inside the
// interface thread: a fetch is one blocking call that keeps the windows alive
// while it waits. HTTP/1.0 (GET, and HEAD for one header field), HTTPS with
// the certificate checked, and FTP in passive mode.
//
// The body goes into the target's ".part" file first and takes the target's
// place only once it is complete and came with a 200 answer (206 to a resumed
// request), so a broken transfer or an error page never spoils a good copy. A
// failed transfer removes its ".part"; a paused one leaves it to be resumed.
//
// Every limit is measured on the game's clock (the host's tick count), so a
// run without a window drives it without waiting.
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
    // The longest one GetFileFull may take in all, redirects and retries
    // included, however steadily the server sends; 0 for none.
    int64_t transferLimitMs = 0;
    // Asked at every look at the sockets: true ends the fetch at once (and
    // Interrupted() tells so afterwards), so a transfer can give way to the person.
    std::function<bool()> stopWhen;
    // Asked of the complete file before it replaces the target: false refuses
    // it (a picture that is not one, a text of the wrong kind).
    std::function<bool(const std::string& file)> accept;
    // Why the last fetch failed, in words for the person.
    std::string lastError;

    bool Interrupted() const { return m_interrupted; }
    // The address the last complete file came from, after any redirects.
    const std::string& FetchedFrom() const { return m_fetchedFrom; }

    static constexpr int kMaxRedirects = 5;
    static constexpr int kMaxRetries = 4;
    static std::string PartFile(const std::string& target) { return target + ".part"; }

private:
    bool Fetch(const std::string& target, const std::string& url, bool allowResume, int64_t forcedResumePos,
               bool silentAutoResume, int redirects);
    bool Failed(const std::string& why);
    bool OutOfTime() const;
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
    bool m_rangeAsked = false;
    std::string m_headBuffer;
    std::string m_headUrl, m_headText;
    int m_retries = 0;
    uint32_t m_startTick = 0;
    bool m_interrupted = false;
    std::string m_fetchedFrom;
};

// Up to three tries of one fetch (one for a kill request), on an object of its
// own; accept, when given, as clsDownload::accept.
bool DownloadWithRetries(const std::string& target, const std::string& url, bool allowResume, int64_t forcedResumePos,
                         bool silentAutoResume, const std::function<bool(const std::string& file)>& accept = {});

/*
 * Downloads one file over HTTP, HTTPS or FTP into the part file that PartFile names, and renames
 * it onto the target once it is whole. Fetch sets the resume position, opens the part file,
 * connects through the host's socket, then polls about every millisecond and hands socket events
 * to OnHttp, or to OnFtpControl and OnFtpData. The handlers write through WriteAt at m_writePos, a
 * one-based position, and signal trouble by setting TCPDownloadTag to "Error"; after the loop,
 * Fetch reads that tag and the paused and redirect tags. A short file is fetched again from where
 * it stopped, and a redirect is followed by a fresh Fetch.
 */
#include "addons/clsDownload.h"

#include "core/host.h"
#include "core/host_access.h"
#include "core/host_services.h"
#include "session/online_service.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The game's clock: a windowed run's is the system's, a run without a window
// moves it only when it waits, so its tests never wait on the wall clock.
uint32_t Ticks() {
    if (HasGame()) return Host().TickCount();
    // Truncated to 32 bits so that Since's unsigned subtraction spans a wrap: then 0xFFFFFFF0 and
    // now 0x10 give 32 ms.
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// Milliseconds since then, right across the tick count's wrap.
int64_t Since(uint32_t then) { return static_cast<int64_t>(static_cast<uint32_t>(Ticks() - then)); }

bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

int64_t FileLength(const std::string& path) {
    std::error_code ec;
    const auto n = fs::file_size(path, ec);
    // -1 when the file is missing or unreadable; Fetch takes -1 as no part left over, and after a
    // transfer as nothing received.
    return ec ? -1 : static_cast<int64_t>(n);
}

// A file's time of last change as seconds since 1970 in UTC.
int64_t FileTimeUtc(const std::string& path) {
    std::error_code ec;
    const auto t = fs::last_write_time(path, ec);
    // 0 stands for an unreadable time.
    if (ec) return 0;
    const auto sys = std::chrono::file_clock::to_sys(t);
    return std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
}

void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

clsDownload::clsDownload() = default;

// Keeps the first reason recorded, so a handler's specific lastError wins over Fetch's general
// one. It also clears m_retries and m_busy so the next call can start afresh, and it returns false
// so callers can write return Failed(...).
bool clsDownload::Failed(const std::string& why) {
    if (lastError.empty()) lastError = why;
    // Only a whole file is kept; a piece of one is no use to anybody.
    if (!m_part.empty()) RemoveQuietly(m_part);
    m_retries = 0;
    m_busy = false;
    return false;
}

// A limit of zero or less means no limit. m_startTick is set only in GetFileFull, so the limit
// covers every retry and redirect of one call.
bool clsDownload::OutOfTime() const { return transferLimitMs > 0 && Since(m_startTick) > transferLimitMs; }

clsDownload::~clsDownload() {
    // Destroyed while a socket still exists: the transfer is marked as an error.
    if (m_tcp || m_ftp) TCPDownloadTag = "Error";
    CloseTCPDownload();
    CloseFTPDownload();
    DestroySockets();
}

void clsDownload::CloseTCPDownload() {
    if (m_tcp) m_tcp->Close();
    // Setting m_closed ends Fetch's waiting loop.
    m_closed = true;
    if (m_file) std::fclose(m_file), m_file = nullptr;
    if (m_transcript) std::fclose(m_transcript), m_transcript = nullptr;
}

void clsDownload::CloseFTPDownload() {
    if (m_ftp) m_ftp->Close();
    // m_ftpDone ends the wait of an FTP transfer, including the second loop that waits for the
    // data connection.
    m_ftpDone = true;
    if (m_file) std::fclose(m_file), m_file = nullptr;
}

void clsDownload::DestroySockets() {
    m_tcp.reset();
    m_ftp.reset();
}

void clsDownload::Teardown() {
    CloseTCPDownload();
    CloseFTPDownload();
    DestroySockets();
}

// Only starts the connection; its outcome reaches Fetch's loop later as connected or closed
// events. Without a game it returns false and leaves lastError as it was.
bool clsDownload::Connect(std::unique_ptr<INetSocket>& socket, const std::string& host, int port, bool tls) {
    if (!HasGame()) return false;
    socket = Host().NewSocket();
    if (!socket) {
        lastError = "This copy of the game has no network connection.";
        return false;
    }
    socket->Connect(host, port, tls);
    return true;
}

int clsDownload::IdleLimit(const DownloadUrl& url) const {
    if (idleLimitMs > 0) return idleLimitMs;
    // Text pages get 20 seconds of silence and everything else 60, unless idleLimitMs overrides
    // both.
    if (EndsWith(url.sent, ".txt") || EndsWith(url.sent, ".shtml")) return 20000;
    return 60000;
}

bool clsDownload::WriteAt(const std::string& bytes) {
    if (bytes.empty()) return true;
    if (!m_file) return false;
    // m_writePos is one past the bytes already written: at 101, with 100 bytes in the file, a
    // 50-byte piece is refused only if 150 exceeds maxBytes.
    if (m_writePos - 1 + static_cast<int64_t>(bytes.size()) > maxBytes) {
        lastError = "The file is larger than any download the game accepts.";
        TCPDownloadTag = "Error";
        return false;
    }
    if (std::fseek(m_file, static_cast<long>(m_writePos - 1), SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
        lastError = "The downloaded file could not be written.";
        TCPDownloadTag = "Error";
        return false;
    }
    // Advances only after a full write, so the next piece lands right after this one.
    m_writePos += static_cast<int64_t>(bytes.size());
    return true;
}

void clsDownload::Progress(int64_t) {
    // The total is the size the FTP server announced or the HTTP length expected; -1 when it is
    // not known.
    if (onProgress) onProgress(m_writePos - 1, m_url.scheme == DownloadUrl::Scheme::Ftp ? m_ftpSize : m_expected);
}

void clsDownload::OnHttp(INetSocket::Events& ev) {
    if (ev.connected) {
        // Only the online service is sent the product text as its agent; every other server gets
        // an empty one.
        const bool service = !OnlineServiceHost().empty() && m_url.host == OnlineServiceHost();
        const std::string agent = service ? std::string(ProductIdentifierText()) : std::string();
        // A range is asked for only by a GET that resumes; a HEAD always asks from position 1.
        m_rangeAsked = !m_head && m_writePos > 1;
        m_tcp->Send(BuildHttpRequest(m_head, m_url, agent, m_head ? 1 : m_writePos));
    }
    if (!ev.data.empty()) {
        if (m_head) {
            m_headBuffer += ev.data;
            // The header is all a HEAD asks for; a server that keeps talking is cut off.
            if (m_headBuffer.find("\r\n\r\n") != std::string::npos || m_headBuffer.size() > HttpResponseReader::maxHeader) {
                m_tcp->Close();
                m_closed = true;
            }
        } else {
            const bool wasInBody = m_reader->inBody();
            std::string body;
            const auto outcome = m_reader->Feed(ev.data, body);
            // Runs once the reader, not yet in the body before this feed, has seen the header;
            // this is when the status and length first become known.
            if (!wasInBody && m_reader->headerSeen()) {
                if (m_reader->status() == 200 && m_writePos > 1) {
                    // The whole file came back although only its rest was asked for.
                    m_writePos = 1;
                    // Reopening with "wb+" empties the part, so the full body overwrites the old
                    // piece.
                    if (m_file) std::fclose(m_file);
                    m_file = std::fopen(m_part.c_str(), "wb+");
                }
                const int64_t length = m_reader->contentLength();
                // The length counts only what the server sends, so it is added to what is already
                // there: resuming at 1001 with a length of 500 expects 1500 bytes; -1 when no
                // length was given.
                m_expected = length >= 0 ? m_writePos - 1 + length : -1;
                if (m_expected > maxBytes) {
                    lastError = "The file is larger than any download the game accepts.";
                    TCPDownloadTag = "Error";
                }
            }
            if (outcome == HttpResponseReader::Outcome::Redirect) {
                // The redirect's address travels in the tag; Fetch follows it after its loop.
                TCPDownloadTag = "redirect:" + m_reader->redirect();
                CloseTCPDownload();
                CloseFTPDownload();
                return;
            }
            if (outcome == HttpResponseReader::Outcome::Error) {
                lastError = m_reader->status() > 0 ? "The server answered " + std::to_string(m_reader->status()) + "."
                                                   : "The server's answer could not be read.";
                TCPDownloadTag = "Error";
            } else if (!wasInBody && m_reader->headerSeen() && TCPDownloadTag == m_url.sent) {
                // Only the file itself is stored: an error page ("busy", "too many
                // requests"), a moved page with nowhere to go or a reply that is not
                // a web server's would otherwise take its place.
                const int status = m_reader->status();
                // A 206 is accepted only when a range was asked for; a 200 always is.
                if (status != 200 && !(status == 206 && m_rangeAsked)) {
                    lastError = status > 0 ? "The server answered " + std::to_string(status) + "."
                                           : "The server's answer is not a web server's answer.";
                    TCPDownloadTag = "Error";
                }
            }
            // Nothing is written once the transfer is marked as an error, not even the body of
            // this same feed.
            if (TCPDownloadTag != "Error" && !WriteAt(body)) TCPDownloadTag = "Error";
            if (TCPDownloadTag == "Error") {
                CloseTCPDownload();
                return;
            }
            if (!body.empty()) Progress(static_cast<int64_t>(body.size()));
            // A chunked body says where it ends; no need to wait for the close.
            if (m_reader->chunked() && m_reader->chunkedFinished()) {
                // The file's size becomes what was written, so the completion check in Fetch sees
                // have equal to expected.
                m_expected = m_writePos - 1;
                CloseTCPDownload();
            }
        }
    }
    if (ev.closed) {
        // A chunked body names its own end; closing before it cut the file short.
        if (!m_head && m_reader && m_reader->chunked() && !m_reader->chunkedFinished() && TCPDownloadTag == m_url.sent) {
            lastError = "The file did not arrive whole.";
            TCPDownloadTag = "Error";
        }
        if (!ev.error.empty() && TCPDownloadTag == m_url.sent) {
            lastError = ev.error;
            const std::string low = m_url.sent;
            // A socket error on an address that mentions "version" or "news" also calls
            // MarkServiceDown.
            if (low.find("version") != std::string::npos || low.find("news") != std::string::npos) MarkServiceDown();
        }
        m_closed = true;
        if (m_file) std::fclose(m_file), m_file = nullptr;
    }
}

void clsDownload::OnFtpControl(INetSocket::Events& ev) {
    if (ev.connected) {
        // Without a user in the address, logs in as anonymous with a fixed password.
        const std::string user = m_url.user.empty() ? "anonymous" : m_url.user;
        const std::string pass = m_url.user.empty() ? "guest@example.org" : m_url.password;
        const std::string commands = BuildFtpCommands(user, pass, m_ftpDataPos, m_url.path);
        // The transcript gets the commands with the password masked, and then every reply as it
        // arrives.
        if (m_transcript) std::fputs(MaskFtpPassword(commands).c_str(), m_transcript);
        m_tcp->Send(commands);
    }
    if (!ev.data.empty()) {
        if (m_transcript) std::fwrite(ev.data.data(), 1, ev.data.size(), m_transcript);
        const FtpReply r = ScanFtpReply(ev.data);
        // The announced size is checked against maxBytes as soon as it is seen, before any data
        // arrives.
        if (r.announcedSize >= 0) {
            m_ftpSize = r.announcedSize;
            if (m_ftpSize > maxBytes) {
                lastError = "The file is larger than any download the game accepts.";
                TCPDownloadTag = "Error";
            }
        }
        if (r.refused) {
            lastError = "The FTP server refused the login or the file.";
            TCPDownloadTag = "Error";
        }
        if (TCPDownloadTag == "Error") {
            CloseFTPDownload();
            CloseTCPDownload();
            return;
        }
        // The data connection goes to the server the control connection reached,
        // whatever address the reply names, so a server cannot aim us elsewhere.
        if (r.passive && !m_ftpDataAsked) {
            // Set before connecting, so a repeated passive reply never opens a second data
            // connection.
            m_ftpDataAsked = true;
            if (!Connect(m_ftp, m_url.host, r.passivePort, false)) {
                TCPDownloadTag = "Error";
                CloseTCPDownload();
            }
        }
    }
    if (ev.closed) {
        m_closed = true;
        // The control connection closed before any data connection was asked for, so nothing more
        // can come.
        if (!m_ftpDataAsked) m_ftpDone = true;
    }
}

void clsDownload::OnFtpData(INetSocket::Events& ev) {
    if (!ev.data.empty()) {
        // The data connection keeps its own position in m_ftpDataPos; it is copied into m_writePos
        // for WriteAt and copied back once WriteAt has advanced it.
        m_writePos = m_ftpDataPos;
        if (!WriteAt(ev.data)) {
            CloseFTPDownload();
            CloseTCPDownload();
            return;
        }
        m_ftpDataPos = m_writePos;
        Progress(static_cast<int64_t>(ev.data.size()));
    }
    if (ev.closed) {
        if (!ev.error.empty()) TCPDownloadTag = "Error", lastError = ev.error;
        m_ftpDone = true;
        // The data has ended, so the control connection is told to quit and then closed.
        if (m_tcp && m_tcp->IsConnected()) m_tcp->Send("quit\r\n");
        if (m_file) std::fclose(m_file), m_file = nullptr;
        if (m_transcript) std::fclose(m_transcript), m_transcript = nullptr;
        if (m_tcp) m_tcp->Close();
        m_closed = true;
    }
}

bool clsDownload::GetFileFull(const std::string& target, const std::string& url, bool allowResume,
                              int64_t forcedResumePos, bool silentAutoResume) {
    // The clock and the interruption flag are reset once per call, not per Fetch, so retries and
    // redirects share one time limit.
    m_startTick = Ticks();
    m_interrupted = false;
    m_fetchedFrom.clear();
    return Fetch(target, url, allowResume, forcedResumePos, silentAutoResume, 0);
}

bool clsDownload::Fetch(const std::string& target, const std::string& url, bool allowResume, int64_t forcedResumePos,
                        bool silentAutoResume, int redirects) {
    // A target that names a folder is refused without a message in lastError.
    if (target.empty() || EndsWith(target, "\\") || EndsWith(target, "/")) return false;
    // Guards against a second transfer on the same object; Fetch clears m_busy itself before it
    // calls itself again.
    if (m_busy) return false;
    lastError.clear();
    m_url = ParseDownloadUrl(url);
    if (m_url.scheme == DownloadUrl::Scheme::None) {
        ShowMessage("Sorry, cannot download " + url + ", it does not appear to be a valid URL.");
        return false;
    }
    std::error_code ec;
    const fs::path parent = fs::path(target).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    m_busy = true;
    m_part = PartFile(target);
    m_writePos = m_ftpDataPos = 1;
    m_expected = 0;
    m_ftpSize = -1;
    m_closed = m_ftpDone = m_ftpDataAsked = false;
    m_head = m_rangeAsked = false;

    // Resume: a position asked for, else the piece left by an earlier try.
    const int64_t partLength = FileLength(m_part);
    // A forced position wins. Otherwise an old part is resumed only when allowResume is set:
    // silently when asked, and for a web address only if the server's Last-Modified is no later
    // than the part's time and the player agrees. FTP without silent resume starts over.
    if (forcedResumePos >= 1) {
        m_writePos = forcedResumePos;
    } else if (partLength > 0 && allowResume) {
        if (silentAutoResume) {
            m_writePos = partLength + 1;
        } else if (m_url.IsWeb()) {
            const int64_t server = ParseHttpDate(GetHTTPHeader(m_url.sent, "Last-Modified", true));
            if (server <= FileTimeUtc(m_part) &&
                Host().ConfirmYesNo("Would you like to resume your previous download?\n(Click \"No\" to start over)", ""))
                m_writePos = partLength + 1;
        }
    }
    // Never resumes past the bytes on disk: with a forced 500 and a part of 300 bytes it resumes
    // at 301, and with no part (-1) or an empty one it starts at 1.
    if (m_writePos > partLength + 1) m_writePos = partLength > 0 ? partLength + 1 : 1;
    // Starting over deletes the old piece so it cannot mix with the new file.
    if (m_writePos == 1) RemoveQuietly(m_part);
    m_ftpDataPos = m_writePos;
    // On a retry or redirect, the time may already be spent, because the clock started in
    // GetFileFull.
    if (OutOfTime()) return Failed("The server took too long to send the file.");

    // "rb+" keeps the bytes already there for a resume; "wb+" starts an empty file.
    m_file = std::fopen(m_part.c_str(), m_writePos > 1 ? "rb+" : "wb+");
    if (!m_file) {
        lastError = "The file " + target + " could not be written.";
        m_busy = false;
        return false;
    }
    const bool ftp = m_url.scheme == DownloadUrl::Scheme::Ftp;
    if (ftp) {
        // Each FTP fetch replaces the transcript; if it cannot be opened, nothing is recorded and
        // the transfer still goes on.
        const std::string transcript = GameFileWritable("ftpinfo.txt").string();
        RemoveQuietly(transcript);
        m_transcript = std::fopen(transcript.c_str(), "wb");
    } else {
        m_reader = std::make_unique<HttpResponseReader>(m_url);
    }
    // The tag starts as the address sent. The handlers and the checks after the loop compare
    // against it to tell a transfer still on course from one marked as an error, paused or
    // redirected.
    TCPDownloadTag = m_url.sent;
    if (!Connect(m_tcp, m_url.host, m_url.port, m_url.scheme == DownloadUrl::Scheme::Https)) {
        Teardown();
        return Failed("The server could not be reached.");
    }

    const int limit = IdleLimit(m_url);
    uint32_t lastActivity = Ticks();
    bool idle = false, late = false;
    // Looked at before and after each round of waiting: a person who acts
    // while the sockets are read is never kept waiting for the next round.
    auto stopNow = [&] {
        if (stopWhen && stopWhen()) m_interrupted = true;
        else if (OutOfTime()) late = true;
        return m_interrupted || late;
    };
    // Ends when the connection closes, when the FTP data is done, or when stopWhen or the time
    // limit calls a halt.
    while (!m_closed && !(ftp && m_ftpDone) && !stopNow()) {
        Host().WaitMs(1);
        if (stopNow()) break;
        bool active = false;
        if (m_tcp) {
            INetSocket::Events ev = m_tcp->Take();
            active = ev.connected || ev.closed || !ev.data.empty();
            if (active) ftp ? OnFtpControl(ev) : OnHttp(ev);
        }
        if (m_ftp) {
            INetSocket::Events ev = m_ftp->Take();
            if (ev.connected || ev.closed || !ev.data.empty()) {
                active = true;
                OnFtpData(ev);
            }
        }
        // A paused or failed transfer ends the wait at once.
        if (TCPDownloadTag == "Paused" || TCPDownloadTag == "Error") break;
        if (active) {
            lastActivity = Ticks();
        } else if (Since(lastActivity) > limit) {
            idle = true;
            break;
        } else {
            // Sleeps briefly between quiet polls so that waiting does not spin the processor.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    if (ftp && m_ftp && m_closed && !m_ftpDone && !m_interrupted && !late) {
        // The control connection ended first; the data may still be arriving.
        uint32_t last = Ticks();
        // Waits under the same idle limit, timed from the last data event.
        while (!m_ftpDone && Since(last) <= limit && !stopNow()) {
            Host().WaitMs(1);
            INetSocket::Events ev = m_ftp->Take();
            if (ev.connected || ev.closed || !ev.data.empty()) {
                last = Ticks();
                OnFtpData(ev);
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        }
    }
    Teardown();
    // The order decides the message: a person's interruption first, then the time limit, then
    // silence.
    if (m_interrupted) return Failed("The transfer was set aside.");
    if (late) return Failed("The server took too long to send the file.");
    if (idle) return Failed("The server stopped answering.");

    // A redirect to an address holding "ftp:" is not followed; it falls through to the "sent
    // elsewhere" failure.
    if (TCPDownloadTag.rfind("redirect:", 0) == 0 && TCPDownloadTag.find("ftp:") == std::string::npos) {
        if (redirects >= kMaxRedirects) return Failed("The server sent the download round in circles.");
        const std::string next = TCPDownloadTag.substr(9);
        // Only web addresses, and never from an encrypted one to a plain one.
        const DownloadUrl to = ParseDownloadUrl(next);
        if (!to.IsWeb() || (m_url.scheme == DownloadUrl::Scheme::Https && to.scheme != DownloadUrl::Scheme::Https))
            return Failed("The server sent the download to an address the game does not follow.");
        // Clears m_busy so the nested Fetch passes its guard; -1 lets that Fetch judge any part on
        // disk afresh.
        m_busy = false;
        return Fetch(target, next, allowResume, -1, silentAutoResume, redirects + 1);
    }
    const bool asSent = TCPDownloadTag == m_url.sent;
    m_busy = false;
    // A paused transfer returns true and keeps its part file for a later resume, without renaming
    // it.
    if (TCPDownloadTag == "Paused") return true;
    if (!asSent) return Failed(TCPDownloadTag == "Error" ? "The transfer was stopped." : "The server sent the download elsewhere.");
    const int64_t have = FileLength(m_part);
    const int64_t expected = ftp ? m_ftpSize : m_expected;
    // accept can still reject the file by its content. Only then is the part renamed onto the
    // target, the address recorded and the retry count cleared.
    auto complete = [&]() {
        if (accept && !accept(m_part)) return Failed("The server sent something other than the file asked for.");
        std::error_code rc;
        fs::rename(m_part, target, rc);
        if (rc) return Failed("The file " + target + " could not be put in place.");
        m_fetchedFrom = m_url.sent;
        m_retries = 0;
        return true;
    };
    // With no length given, whatever arrived counts as the whole file, even an empty one.
    if (have >= 0 && expected < 0) return complete();
    if (have >= 0 && have == expected && expected > 0) return complete();
    // have is -1 when no part exists; expected stays 0 when no header or size was ever read, or
    // when the server gave a length of 0 on a fresh start.
    if (have < 0 || expected == 0) return Failed("The server sent nothing.");
    if (have > expected || m_retries > kMaxRetries) return Failed("The file did not arrive whole.");
    ++m_retries;
    // A short file is fetched again from where it stopped: with 1000 expected and 600 on disk, the
    // next Fetch starts at 601. Retries stop once m_retries passes kMaxRetries.
    return Fetch(target, url, allowResume, have + 1, silentAutoResume, redirects);
}

// Returns one field of the address's HEAD reply. The reply is cached under the address asked for,
// and refetched when the address changes, when forceRefresh is set or when the cache is empty.
std::string clsDownload::GetHTTPHeader(const std::string& url, const std::string& field, bool forceRefresh) {
    std::string address = url;
    if (address != m_headUrl || forceRefresh || m_headText.empty()) {
        std::string text;
        for (int hop = 0; hop <= kMaxRedirects; ++hop) {
            const DownloadUrl u = ParseDownloadUrl(address, "VX");
            if (!u.IsWeb() || !HasGame()) return {};
            // Saves the running transfer's address, flags, socket and file, because Fetch calls
            // this while setting up its own transfer; all of them are restored after each hop.
            DownloadUrl saved = m_url;
            const bool savedHead = m_head, savedClosed = m_closed;
            m_url = u;
            m_head = true;
            m_closed = false;
            m_headBuffer.clear();
            std::unique_ptr<INetSocket> saveTcp = std::move(m_tcp);
            std::FILE* saveFile = m_file;
            m_file = nullptr;
            if (Connect(m_tcp, u.host, u.port, u.scheme == DownloadUrl::Scheme::Https)) {
                uint32_t last = Ticks();
                // Waits up to idleLimitMs between events, or 10 seconds when it is not set, and
                // stops at once if stopWhen says so.
                while (!m_closed && Since(last) <= (idleLimitMs > 0 ? idleLimitMs : 10000) && !(stopWhen && stopWhen())) {
                    Host().WaitMs(1);
                    INetSocket::Events ev = m_tcp->Take();
                    if (ev.connected || ev.closed || !ev.data.empty()) {
                        last = Ticks();
                        OnHttp(ev);
                    } else {
                        std::this_thread::sleep_for(std::chrono::microseconds(500));
                    }
                }
                if (m_tcp) m_tcp->Close();
            }
            text = m_headBuffer;
            m_tcp = std::move(saveTcp);
            m_file = saveFile;
            m_url = saved;
            m_head = savedHead;
            m_closed = savedClosed;
            const int status = ReadHttpStatus(text);
            // Follows these four redirects for up to kMaxRedirects + 1 hops; a Location that
            // cannot be resolved returns an empty field without caching anything.
            if (status == 301 || status == 302 || status == 307 || status == 308) {
                address = ResolveLocation(u, HeaderField(text, "Location"));
                if (address.empty()) return {};
                continue;
            }
            break;
        }
        // Cached under the first address, not the one the redirects ended at, so the next call
        // with that address reuses the reply.
        m_headUrl = url;
        m_headText = text;
    }
    return HeaderField(m_headText, field);
}

bool DownloadWithRetries(const std::string& target, const std::string& url, bool allowResume, int64_t forcedResumePos,
                         bool silentAutoResume, const std::function<bool(const std::string& file)>& accept) {
    clsDownload transfer;
    transfer.accept = accept;
    // An address holding "/kill.pl" gets one try, and any other gets three; each try is a fresh
    // GetFileFull with its own time limit.
    const int tries = url.find("/kill.pl") != std::string::npos ? 1 : 3;
    for (int i = 0; i < tries; ++i)
        if (transfer.GetFileFull(target, url, allowResume, forcedResumePos, silentAutoResume)) return true;
    return false;
}

#pragma once
// What goes over the wire when the game fetches a file: the address taken
// apart, the request it sends, and the server's answer read back packet by
// packet. Everything a server sends is untrusted: header lines and headers are
// bounded, chunk sizes are checked, and an address that could smuggle a line
// break into the request is refused. Standard library only, so every part can
// be tested and fuzzed without a socket.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

struct DownloadUrl {
    enum class Scheme { None, Http, Https, Ftp };
    Scheme scheme = Scheme::None;
    std::string hostPart;   // as written, with its port ("example.org:8080")
    std::string host;       // without the port
    int port = 0;
    std::string path;       // from its "/" on, with the query
    std::string user, password;   // ftp only; empty for anonymous
    std::string sent;       // the whole address as it is asked for
    bool IsWeb() const { return scheme == Scheme::Http || scheme == Scheme::Https; }
};

// Takes an http://, https:// or ftp:// address apart. Web addresses have their
// blanks written as %20 and, without a query, get "?from=" + product so the
// service can count where a request comes from. Anything else, an empty host,
// a bad port or a control character comes back with Scheme::None.
DownloadUrl ParseDownloadUrl(std::string_view url, std::string_view product = "VX");

// The HTTP/1.0 request, each line ended by CR LF as servers insist. A write position of 2 or more
// asks for the rest of a file from that 1-based byte on.
std::string BuildHttpRequest(bool head, const DownloadUrl& url, std::string_view userAgent, int64_t writePos);

// A relative or absolute Location against the address it came from.
std::string ResolveLocation(const DownloadUrl& base, std::string_view location);

// One field of a raw header: the text after "Name:" and one more character up
// to the line's end, trimmed. The name is matched with its exact case.
std::string HeaderField(std::string_view header, std::string_view name);

// A Last-Modified date ("Wed, 21 Oct 2015 07:28:00 GMT") as seconds since
// 1970 in UTC; 0 when empty or unreadable.
int64_t ParseHttpDate(std::string_view text);

// The body of a chunked response, fed in packets split anywhere, even inside
// a size line or the line break after a chunk.
class ChunkDecoder {
public:
    // Appends the body bytes of this packet to out. False once the stream is
    // malformed (a size line that is not hex or too long, a chunk larger than
    // maxChunk, a chunk not followed by CR LF).
    bool Feed(std::string_view packet, std::string& out);
    bool Finished() const { return m_state == State::Done; }
    bool Failed() const { return m_state == State::Failed; }
    static constexpr int64_t maxChunk = int64_t{1} << 31;

private:
    enum class State { Size, Data, DataEnd, Done, Failed };
    State m_state = State::Size;
    std::string m_line;
    int64_t m_owed = 0;
};

// The server's answer, packet by packet: the status, the header (which may
// arrive in pieces), redirects in their several forms, and the body, with its
// chunked coding removed.
class HttpResponseReader {
public:
    enum class Outcome { Reading, Redirect, Error };
    static constexpr size_t maxHeaderLine = 8 * 1024;
    static constexpr size_t maxHeader = 64 * 1024;

    explicit HttpResponseReader(DownloadUrl url) : m_url(std::move(url)) {}

    // Reads one packet; body bytes are appended to body.
    Outcome Feed(std::string_view packet, std::string& body);

    Outcome outcome() const { return m_outcome; }
    int status() const { return m_status; }            // 0 until seen, -1 when there is none
    bool inBody() const { return m_phase == 2; }
    bool headerSeen() const { return m_phase == 2; }
    int64_t contentLength() const { return m_contentLength; }   // -1 when not given
    bool chunked() const { return m_chunked; }
    bool chunkedFinished() const { return m_chunks.Finished(); }
    const std::string& redirect() const { return m_redirect; }
    const std::string& header() const { return m_header; }
    const std::string& error() const { return m_error; }

private:
    Outcome Fail(std::string why);
    void FindRedirect(std::string_view text);
    bool ReadHeaderFields();

    DownloadUrl m_url;
    Outcome m_outcome = Outcome::Reading;
    int m_phase = 0;   // 0 status not seen, 1 header not ended, 2 body
    int m_status = 0;
    int64_t m_contentLength = -1;
    bool m_chunked = false;
    ChunkDecoder m_chunks;
    std::string m_header;
    size_t m_scanned = 0;
    std::string m_redirect;
    std::string m_error;
};

// The status of a response's first line: the three characters after
// "HTTP/x.y "; -1 when they are not three digits.
int ReadHttpStatus(std::string_view firstPacket);

// Whether a file's first bytes are those of a picture the game shows (GIF,
// PNG, JPEG or BMP), whatever its name says.
bool LooksLikePicture(std::string_view firstBytes);

// The FTP commands of one retrieval in passive mode, each ended by CR LF.
std::string BuildFtpCommands(std::string_view user, std::string_view password, int64_t dataPos, std::string_view path);
// The same with the password blanked, for the transcript.
std::string MaskFtpPassword(std::string_view commands);

struct FtpReply {
    bool refused = false;        // wrong login, or a 550/530 line
    int64_t announcedSize = -1;  // from "(1234 bytes)"
    bool passive = false;        // an "entering passive mode" line was read
    std::string passiveHost;
    int passivePort = 0;
};
// What one block of control-connection replies says.
FtpReply ScanFtpReply(std::string_view reply);

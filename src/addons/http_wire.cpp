/*
 * Turns a download address into its parts, builds the HTTP and FTP requests for it, and reads the
 * answers back. ParseDownloadUrl produces the DownloadUrl that BuildHttpRequest, ResolveLocation
 * and HttpResponseReader work from. HttpResponseReader collects packets into m_header until a
 * blank line ends it, reads the status once the first line is complete, then looks for a redirect
 * in Location or early in the page, and passes later bytes to the body directly or through its
 * ChunkDecoder. The FTP helpers build one block of commands, mask its password for display, and
 * scan reply blocks.
 */
#include "addons/http_wire.h"

#include "core/text_util.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    // Only s is lowered, so prefix must be given in lowercase; every caller here passes lowercase
    // literals.
    return s.size() >= prefix.size() && ToLowerAscii(s.substr(0, prefix.size())) == prefix;
}

// CR is stripped only from the back, which removes the CR of a CR LF line whose LF was already cut
// off.
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Only plain decimal digits, and not so many that the number overflows.
bool ReadDecimal(std::string_view s, int64_t& value, int64_t limit) {
    // At most 18 digits keeps the value below 10^18, well under the int64_t maximum, so the loop
    // cannot overflow.
    if (s.empty() || s.size() > 18) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // The limit is checked after the whole number is read, so "65536" with a limit of 65535 fails.
    return value <= limit;
}

bool HasControl(std::string_view s) {
    // The cast makes bytes 0x80 and above count as ordinary, so UTF-8 text passes while CR, LF,
    // tab and DEL do not.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

DownloadUrl ParseDownloadUrl(std::string_view url, std::string_view product) {
    DownloadUrl u;
    std::string rest;
    // The scheme is matched in any case; rest is everything after "://", including any login,
    // port, path and query.
    if (StartsWithNoCase(url, "http://")) u.scheme = DownloadUrl::Scheme::Http, rest = url.substr(7);
    else if (StartsWithNoCase(url, "https://")) u.scheme = DownloadUrl::Scheme::Https, rest = url.substr(8);
    else if (StartsWithNoCase(url, "ftp://")) u.scheme = DownloadUrl::Scheme::Ftp, rest = url.substr(6);
    else return {};
    // A CR or LF left in rest would reach the request line built by BuildHttpRequest and end it
    // early.
    if (HasControl(rest)) return {};
    if (u.IsWeb()) {
        std::string spaced;
        // For example "a.org/my file.zip" becomes "a.org/my%20file.zip"; FTP addresses with a
        // blank are refused just below instead.
        for (char c : rest) spaced += c == ' ' ? std::string("%20") : std::string(1, c);
        rest = spaced;
    } else if (rest.find(' ') != std::string::npos) {
        return {};
    }
    // Example: "a.org:8080/x.zip?v=1" gives hostPart "a.org:8080" and path "/x.zip?v=1"; with no
    // slash the path is "/".
    const size_t slash = rest.find('/');
    u.hostPart = rest.substr(0, slash);
    u.path = slash == std::string::npos ? "/" : rest.substr(slash);
    if (u.scheme == DownloadUrl::Scheme::Ftp) {
        // The last '@' splits the login off, and the first ':' in it divides user from password,
        // so a password may itself contain ':'. hostPart loses the login, which keeps it out of
        // sent.
        if (const size_t at = u.hostPart.rfind('@'); at != std::string::npos) {
            const std::string login = u.hostPart.substr(0, at);
            u.hostPart = u.hostPart.substr(at + 1);
            const size_t colon = login.find(':');
            u.user = login.substr(0, colon);
            if (colon != std::string::npos) u.password = login.substr(colon + 1);
        }
    }
    u.host = u.hostPart;
    // Defaults per scheme, replaced below only by an explicit port.
    u.port = u.scheme == DownloadUrl::Scheme::Https ? 443 : u.scheme == DownloadUrl::Scheme::Ftp ? 21 : 80;
    if (const size_t colon = u.hostPart.find(':'); colon != std::string::npos) {
        int64_t port = 0;
        // ReadDecimal refuses non-digits, an empty port and anything above 65535; port 0 is
        // refused separately.
        if (!ReadDecimal(u.hostPart.substr(colon + 1), port, 65535) || port == 0) return {};
        u.host = u.hostPart.substr(0, colon);
        u.port = static_cast<int>(port);
    }
    // Any '@' still here belongs to a web address's login, which is not accepted; '?', '#' and a
    // backslash in the host are refused too.
    if (u.host.empty() || u.host.find_first_of("@?#\\") != std::string::npos) return {};
    // Example: path "/f.zip" with product "VX" becomes "/f.zip?from=VX"; a path that already has a
    // query is left alone.
    if (u.IsWeb() && u.path.find('?') == std::string::npos) u.path += "?from=" + std::string(product);
    const char* scheme = u.scheme == DownloadUrl::Scheme::Http ? "http://" : u.scheme == DownloadUrl::Scheme::Https ? "https://" : "ftp://";
    // sent is rebuilt with a lowercase scheme from hostPart and the escaped path, so it never
    // carries the FTP user or password.
    u.sent = scheme + u.hostPart + u.path;
    return u;
}

std::string BuildHttpRequest(bool head, const DownloadUrl& url, std::string_view userAgent, int64_t writePos) {
    // path already holds the escaped query, and hostPart keeps a non-default port for the Host
    // line.
    std::string r = (head ? "HEAD " : "GET ") + url.path + " HTTP/1.0\r\n";
    r += "Host: " + url.hostPart + "\r\n";
    r += "User-Agent: " + std::string(userAgent) + "\r\n";
    // HTTP ranges count from byte 0, so a 1-based position of 2 asks for "bytes=1-"; positions 0
    // and 1 ask for the whole file.
    if (writePos >= 2) r += "Range: bytes=" + std::to_string(writePos - 1) + "-\r\n";
    r += "\r\n";
    return r;
}

std::string ResolveLocation(const DownloadUrl& base, std::string_view location) {
    location = TrimView(location);
    if (location.empty()) return {};
    // Anything with "://" is treated as absolute and returned unchanged, whatever its scheme.
    if (location.find("://") != std::string_view::npos) return std::string(location);
    const std::string scheme = base.scheme == DownloadUrl::Scheme::Https ? "https://" : "http://";
    // A scheme-relative "//host/x" gets "https:" or "http:" by cutting the two slashes off the
    // scheme prefix; any base that is not https resolves as http.
    if (location.substr(0, 2) == "//") return scheme.substr(0, scheme.size() - 2) + std::string(location);
    if (location.front() == '/') return scheme + base.hostPart + std::string(location);
    // Relative targets go into the directory of the base path without its query: base
    // "/a/b.zip?from=VX" and "c.zip" give "/a/c.zip".
    std::string dir = base.path.substr(0, base.path.find('?'));
    dir = dir.substr(0, dir.rfind('/') + 1);
    return scheme + base.hostPart + dir + std::string(location);
}

std::string HeaderField(std::string_view header, std::string_view name) {
    const std::string key = std::string(name) + ":";
    size_t at = header.find(key);
    if (at == std::string_view::npos) return {};
    // Skips the colon and the one character after it, usually the blank; the check below catches a
    // field at the very end of the header.
    at += key.size() + 1;
    if (at > header.size()) return {};
    const size_t end = header.find_first_of("\r\n", at);
    return std::string(TrimView(header.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at)));
}

int64_t ParseHttpDate(std::string_view text) {
    std::string s(TrimView(text));
    // Everything from " GMT" on and the weekday up to ", " are cut, leaving "21 Oct 2015
    // 07:28:00", exactly 20 characters.
    if (const size_t gmt = s.find(" GMT"); gmt != std::string::npos) s.erase(gmt);
    if (const size_t comma = s.find(", "); comma != std::string::npos) s.erase(0, comma + 2);
    // "21 Oct 2015 07:28:00"
    static constexpr std::array<const char*, 12> months{"jan", "feb", "mar", "apr", "may", "jun",
                                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    if (s.size() < 20) return 0;
    int64_t day = 0, year = 0, hh = 0, mm = 0, ss = 0;
    const size_t sp1 = s.find(' ');
    // The day must be 1 to 31; months are not checked against their own lengths.
    if (sp1 == std::string::npos || !ReadDecimal(s.substr(0, sp1), day, 31) || day < 1) return 0;
    const std::string mon = ToLowerAscii(s.substr(sp1 + 1, 3));
    const auto m = std::find(months.begin(), months.end(), mon);
    if (m == months.end()) return 0;
    // sp2 ends the month and sp3 the year; sp3 stays npos when either blank is missing, which the
    // next line rejects.
    const size_t sp2 = s.find(' ', sp1 + 1), sp3 = sp2 == std::string::npos ? sp2 : s.find(' ', sp2 + 1);
    if (sp3 == std::string::npos || !ReadDecimal(s.substr(sp2 + 1, sp3 - sp2 - 1), year, 9999) || year < 1970) return 0;
    const std::string t = s.substr(sp3 + 1);
    // Seconds may reach 60 so a leap second still parses.
    if (t.size() != 8 || t[2] != ':' || t[5] != ':' || !ReadDecimal(t.substr(0, 2), hh, 23) ||
        !ReadDecimal(t.substr(3, 2), mm, 59) || !ReadDecimal(t.substr(6, 2), ss, 60))
        return 0;
    // Days from the civil date (proleptic Gregorian).
    int64_t y = year, mo = (m - months.begin()) + 1;
    // Counting years from March puts February's leap day at the end of the year, so January and
    // February belong to the year before.
    y -= mo <= 2;
    const int64_t era = y / 400, yoe = y - era * 400;
    // Day of the March-based year: for 1 January, mo = 1 gives (153 * 10 + 2) / 5 = 306.
    const int64_t doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count of 1970-01-01 from the algorithm's epoch: that date gives era 4, doe
    // 135080 and 4 * 146097 + 135080 - 719468 = 0.
    const int64_t days = era * 146097 + doe - 719468;
    return days * 86400 + hh * 3600 + mm * 60 + ss;
}

// Keeps its place between calls in m_state, m_line and m_owed, so a packet may end at any byte of
// a size line, a chunk or its line break.
bool ChunkDecoder::Feed(std::string_view packet, std::string& out) {
    while (!packet.empty()) {
        switch (m_state) {
        case State::Done:
        case State::Failed:
            // After the zero-size chunk any trailer bytes are ignored and true is returned; after
            // a failure every call returns false.
            return m_state != State::Failed;
        case State::Size: {
            const size_t lf = packet.find('\n');
            // A size line split across packets is gathered in m_line until its LF arrives.
            m_line.append(packet.substr(0, lf == std::string_view::npos ? packet.size() : lf));
            // The length check runs before the LF test, so a line that never ends still fails once
            // it passes 1024 bytes.
            if (m_line.size() > 1024) return m_state = State::Failed, false;
            if (lf == std::string_view::npos) return true;
            packet.remove_prefix(lf + 1);
            std::string_view size = m_line;
            if (!size.empty() && size.back() == '\r') size.remove_suffix(1);
            // A chunk extension after ';' is dropped before the hex digits are read.
            size = TrimView(size.substr(0, size.find(';')));
            // Twelve hex digits keep n below 2^48, so the loop cannot overflow before the maxChunk
            // check.
            if (size.empty() || size.size() > 12) return m_state = State::Failed, false;
            int64_t n = 0;
            for (char c : size) {
                const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
                if (d < 0) return m_state = State::Failed, false;
                n = n * 16 + d;
            }
            if (n > maxChunk) return m_state = State::Failed, false;
            m_line.clear();
            m_owed = n;
            // A zero size ends the body; the trailer that follows is never read.
            m_state = n == 0 ? State::Done : State::Data;
            break;
        }
        case State::Data: {
            const size_t take = static_cast<size_t>(std::min<int64_t>(m_owed, static_cast<int64_t>(packet.size())));
            out.append(packet.substr(0, take));
            packet.remove_prefix(take);
            m_owed -= static_cast<int64_t>(take);
            // Reaching zero moves on to the line break that must follow every chunk.
            if (m_owed == 0) m_state = State::DataEnd;
            break;
        }
        case State::DataEnd: {
            m_line += packet.front();
            packet.remove_prefix(1);
            // The break is checked one byte at a time, so a CR at a packet's end simply waits for
            // the LF; a lone LF is also accepted, and any other byte fails.
            if (m_line == "\r") break;
            if (m_line != "\r\n" && m_line != "\n") return m_state = State::Failed, false;
            m_line.clear();
            m_state = State::Size;
            break;
        }
        }
    }
    return m_state != State::Failed;
}

int ReadHttpStatus(std::string_view firstPacket) {
    const size_t at = firstPacket.find("HTTP/");
    // The code sits at offsets 9 to 11 of "HTTP/1.1 200", so at least 12 bytes from "HTTP/" are
    // needed; the first "HTTP/" in the text is used.
    if (at == std::string_view::npos || at + 12 > firstPacket.size()) return -1;
    const std::string_view code = firstPacket.substr(at + 9, 3);
    int64_t n = 0;
    return ReadDecimal(code, n, 999) ? static_cast<int>(n) : -1;
}

HttpResponseReader::Outcome HttpResponseReader::Fail(std::string why) {
    m_error = std::move(why);
    // Once set to Error, Feed returns Error for every later packet without reading it.
    return m_outcome = Outcome::Error;
}

// Positions are found in the lowered copy and cut from text, so the target keeps its case; this
// relies on lowering leaving each byte in place.
void HttpResponseReader::FindRedirect(std::string_view text) {
    const std::string low = ToLowerAscii(text);
    // With needsAngle the closing quote must be followed by '>', as in <a href="x">, so quotes
    // inside the value do not end it.
    auto quoted = [&](size_t from, bool needsAngle) -> std::string {
        const size_t open = low.find('"', from);
        if (open == std::string::npos) return {};
        size_t close = open;
        while ((close = low.find('"', close + 1)) != std::string::npos)
            if (!needsAngle || (close + 1 < low.size() && low[close + 1] == '>')) break;
        if (close == std::string::npos) return {};
        return std::string(text.substr(open + 1, close - open - 1));
    };
    auto hrefAfter = [&](std::string_view marker) -> std::string {
        if (low.find(marker) == std::string::npos) return {};
        // The first "href=" in the whole text is used, wherever the marker stood.
        const size_t href = low.find("href=");
        return href == std::string::npos ? std::string() : quoted(href + 5, true);
    };
    std::string target = hrefAfter("has moved");
    if (target.empty()) {
        const size_t equiv = low.find("http-equiv");
        const size_t refresh = equiv == std::string::npos ? equiv : low.find("refresh", equiv);
        const size_t url = low.find("url=");
        // refresh must start 1 to 19 characters after http-equiv: in http-equiv="refresh" it
        // starts 12 after. The value runs from the first "url=" to the next quote.
        if (refresh != std::string::npos && refresh - equiv >= 1 && refresh - equiv <= 19 && url != std::string::npos) {
            const size_t end = low.find('"', url + 4);
            target = std::string(text.substr(url + 4, end == std::string::npos ? std::string::npos : end - url - 4));
        }
    }
    if (target.empty() && low.find("frame name=wsg_top") != std::string::npos) {
        const size_t src = low.find("src=");
        if (src != std::string::npos) {
            const std::string inner = quoted(src + 4, false);
            // Because the result contains "://", ResolveLocation keeps it unchanged, so this form
            // always leads to plain http on the same host part.
            if (!inner.empty()) target = "http://" + m_url.hostPart + inner;
        }
    }
    if (target.empty()) target = hrefAfter("object moved");
    target = std::string(TrimView(target));
    if (!target.empty()) m_redirect = ResolveLocation(m_url, target);
}

bool HttpResponseReader::ReadHeaderFields() {
    size_t start = 0;
    // Every line is read, the status line included; a later Content-Length or Transfer-Encoding
    // overwrites an earlier one.
    while (start < m_header.size()) {
        size_t end = m_header.find('\n', start);
        if (end == std::string::npos) end = m_header.size();
        const std::string_view line = TrimView(std::string_view(m_header).substr(start, end - start));
        start = end + 1;
        if (line.size() > maxHeaderLine) return false;
        if (StartsWithNoCase(line, "content-length:")) {
            int64_t n = 0;
            // Only digits up to 2^40 are accepted; anything else makes Feed fail with "bad header
            // field".
            if (!ReadDecimal(TrimView(line.substr(15)), n, int64_t{1} << 40)) return false;
            m_contentLength = n;
        } else if (StartsWithNoCase(line, "transfer-encoding:")) {
            m_chunked = ToLowerAscii(TrimView(line.substr(18))) == "chunked";
        }
    }
    return true;
}

// Data passes through three phases: waiting for the status line, waiting for the blank line, and
// body.
HttpResponseReader::Outcome HttpResponseReader::Feed(std::string_view packet, std::string& body) {
    if (m_outcome != Outcome::Reading) return m_outcome;
    if (m_phase < 2) {
        // The whole packet is kept, body bytes included; they are split off once the blank line is
        // found.
        m_header.append(packet);
        if (m_phase == 0 && m_header.find('\n') != std::string::npos) {
            m_status = ReadHttpStatus(m_header.substr(0, m_header.find('\n') + 1));
            // status / 10 == 40 catches 400 to 409 only: 404 fails here, 410 does not, and -1 for
            // a missing status passes.
            if (m_status / 10 == 40 || m_status == 500) return Fail("status " + std::to_string(m_status));
            m_phase = 1;
        }
        // Only the new bytes (and the three before them) can complete the blank line.
        const size_t from = m_scanned > 3 ? m_scanned - 3 : 0;
        m_scanned = m_header.size();
        size_t end = m_header.find("\r\n\r\n", from);
        size_t sepLen = 4;
        // A CR LF blank line is preferred; a bare LF LF is tried only when none is found.
        if (end == std::string::npos && (end = m_header.find("\n\n", from)) != std::string::npos) sepLen = 2;
        if (end == std::string::npos) {
            const size_t lastBreak = m_header.rfind('\n');
            // The bytes after the last LF form the line still being received; e.g. 9000 bytes with
            // no LF exceed maxHeaderLine and fail.
            const size_t openLine = m_header.size() - (lastBreak == std::string::npos ? 0 : lastBreak + 1);
            if (m_header.size() > maxHeader || openLine > maxHeaderLine) return Fail("header too long");
            return m_outcome;
        }
        // rest holds the first body bytes that came in the same packet; m_header keeps its
        // separator.
        std::string rest = m_header.substr(end + sepLen);
        m_header.erase(end + sepLen);
        // Checked again since the final packet may have pushed the completed header past the
        // limit.
        if (m_header.size() > maxHeader) return Fail("header too long");
        if (!ReadHeaderFields()) return Fail("bad header field");
        m_phase = 2;
        // A 3xx without Location falls through to the page scan.
        if (m_status >= 300 && m_status < 400) {
            const std::string location = HeaderField(m_header, "Location");
            if (!location.empty()) {
                m_redirect = ResolveLocation(m_url, location);
                return m_outcome = Outcome::Redirect;
            }
        }
        // The old servers said so in the page rather than the header.
        FindRedirect(m_header + rest.substr(0, std::min<size_t>(rest.size(), 16 * 1024)));
        if (!m_redirect.empty()) return m_outcome = Outcome::Redirect;
        if (rest.empty()) return m_outcome;
        std::string_view r = rest;
        if (m_chunked) {
            if (!m_chunks.Feed(r, body)) return Fail("bad chunk");
        } else {
            body.append(r);
        }
        return m_outcome;
    }
    // Later packets go straight to the body; nothing here compares their length with
    // contentLength().
    if (m_chunked) {
        if (!m_chunks.Feed(packet, body)) return Fail("bad chunk");
    } else {
        body.append(packet);
    }
    return m_outcome;
}

bool LooksLikePicture(std::string_view b) {
    auto starts = [&](std::string_view magic) { return b.substr(0, magic.size()) == magic; };
    return starts("GIF87a") || starts("GIF89a") || starts("\x89PNG\r\n\x1a\n") || starts("\xff\xd8\xff") ||
           (starts("BM") && b.size() >= 26);
}

std::string BuildFtpCommands(std::string_view user, std::string_view password, int64_t dataPos, std::string_view path) {
    std::string c;
    c += "USER " + std::string(user) + "\r\n";
    c += "PASS " + std::string(password) + "\r\n";
    c += "type i\r\n";
    c += "pasv\r\n";
    // The same 1-based position as in BuildHttpRequest: 2 restarts at offset 1, while 0 and 1
    // restart at 0.
    c += "rest " + std::to_string(dataPos > 1 ? dataPos - 1 : 0) + "\r\n";
    c += "retr " + std::string(path) + "\r\n";
    return c;
}

std::string MaskFtpPassword(std::string_view commands) {
    std::string out;
    size_t start = 0;
    while (start < commands.size()) {
        size_t end = commands.find('\n', start);
        if (end == std::string_view::npos) end = commands.size();
        std::string_view line = commands.substr(start, end - start);
        // Matching "pass " guarantees at least five characters, so back() is safe; a trailing CR
        // is kept so the line break stays intact.
        if (StartsWithNoCase(line, "pass ")) out += line.back() == '\r' ? "PASS ********\r" : "PASS ********";
        else out += line;
        // A newline is written back only where the input had one, so the result keeps the input's
        // line structure exactly.
        if (end < commands.size()) out += '\n';
        start = end + 1;
    }
    return out;
}

FtpReply ScanFtpReply(std::string_view reply) {
    FtpReply r;
    const std::string low = ToLowerAscii(reply);
    if (low.find("login incorrect") != std::string::npos) r.refused = true;
    // Visits each line start; compare on a short tail simply does not match.
    for (size_t at = 0; at < low.size(); at = low.find('\n', at) == std::string::npos ? low.size() : low.find('\n', at) + 1)
        if (low.compare(at, 4, "550 ") == 0 || low.compare(at, 4, "530 ") == 0) r.refused = true;
    if (low.find("opening binary mode data connection") != std::string::npos || low.find("ok to send data") != std::string::npos) {
        // Example: "(1234 bytes)" gives 1234; text between the first '(' and " bytes" that is not
        // a plain number leaves the size at -1.
        const size_t open = low.find('(');
        const size_t bytes = open == std::string::npos ? open : low.find(" bytes", open);
        int64_t n = 0;
        if (bytes != std::string::npos && ReadDecimal(TrimView(std::string_view(low).substr(open + 1, bytes - open - 1)), n, int64_t{1} << 40))
            r.announcedSize = n;
    }
    if (const size_t pasv = low.find("entering passive mode"); pasv != std::string::npos) {
        const size_t open = low.find('(', pasv), close = open == std::string::npos ? open : low.find(')', open);
        if (close != std::string::npos) {
            std::array<int64_t, 6> n{};
            std::string_view inside = std::string_view(low).substr(open + 1, close - open - 1);
            size_t k = 0;
            bool ok = true;
            while (ok && k < 6) {
                const size_t comma = inside.find(',');
                ok = ReadDecimal(TrimView(inside.substr(0, comma)), n[k], 255);
                ++k;
                if (comma == std::string_view::npos) break;
                inside.remove_prefix(comma + 1);
            }
            if (ok && k == 6) {
                r.passive = true;
                r.passiveHost = std::to_string(n[0]) + "." + std::to_string(n[1]) + "." + std::to_string(n[2]) + "." + std::to_string(n[3]);
                r.passivePort = static_cast<int>(n[4] * 256 + n[5]);
            }
        }
    }
    return r;
}

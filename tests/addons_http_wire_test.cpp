// The wire format of a download: addresses, requests, answers in pieces.
#include "addons/http_wire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct UrlCase {
    const char* url;
    DownloadUrl::Scheme scheme;
    const char* hostPart;
    int port;
    const char* path;
    const char* sent;
};

TEST(HttpWire, AddressesAreTakenApart) {
    using S = DownloadUrl::Scheme;
    const UrlCase cases[] = {
        {"http://example.org/config/pro.shtml", S::Http, "example.org", 80, "/config/pro.shtml?from=VX",
         "http://example.org/config/pro.shtml?from=VX"},
        // A query already there is left as it is.
        {"http://example.org:8080/a.txt?x=1", S::Http, "example.org:8080", 8080, "/a.txt?x=1", "http://example.org:8080/a.txt?x=1"},
        {"https://example.org/news", S::Https, "example.org", 443, "/news?from=VX", "https://example.org/news?from=VX"},
        {"http://example.org/My File.zip", S::Http, "example.org", 80, "/My%20File.zip?from=VX", "http://example.org/My%20File.zip?from=VX"},
        {"http://example.org", S::Http, "example.org", 80, "/?from=VX", "http://example.org/?from=VX"},
        {"ftp://me:secret@files.example.org/pub/a.zip", S::Ftp, "files.example.org", 21, "/pub/a.zip",
         "ftp://files.example.org/pub/a.zip"},
        {"ftp://files.example.org:2121/a.zip", S::Ftp, "files.example.org:2121", 2121, "/a.zip", "ftp://files.example.org:2121/a.zip"},
        // Refused: no scheme we speak, no host, a bad port, a line break that would add a header.
        {"gopher://example.org/", S::None, "", 0, "", ""},
        {"http:///path", S::None, "", 0, "", ""},
        {"http://example.org:99999/", S::None, "", 0, "", ""},
        {"http://example.org:/", S::None, "", 0, "", ""},
        {"http://example.org/a\r\nX-Evil: 1", S::None, "", 0, "", ""},
    };
    for (const UrlCase& c : cases) {
        const DownloadUrl u = ParseDownloadUrl(c.url);
        EXPECT_EQ(u.scheme, c.scheme) << c.url;
        if (c.scheme == S::None) continue;
        EXPECT_EQ(u.hostPart, c.hostPart) << c.url;
        EXPECT_EQ(u.port, c.port) << c.url;
        EXPECT_EQ(u.path, c.path) << c.url;
        EXPECT_EQ(u.sent, c.sent) << c.url;
    }
    const DownloadUrl ftp = ParseDownloadUrl("ftp://me:secret@files.example.org/pub/a.zip");
    EXPECT_EQ(ftp.user, "me");
    EXPECT_EQ(ftp.password, "secret");
}

TEST(HttpWire, RequestLinesEndWithCrLfAndAskForTheRestWhenResuming) {
    const DownloadUrl u = ParseDownloadUrl("http://example.org:8080/a.txt?x=1");
    EXPECT_EQ(BuildHttpRequest(false, u, "VX/1.00 (Linux)", 1),
              "GET /a.txt?x=1 HTTP/1.0\r\nHost: example.org:8080\r\nUser-Agent: VX/1.00 (Linux)\r\n\r\n");
    EXPECT_EQ(BuildHttpRequest(true, u, "", 101),
              "HEAD /a.txt?x=1 HTTP/1.0\r\nHost: example.org:8080\r\nUser-Agent: \r\nRange: bytes=100-\r\n\r\n");
}

TEST(HttpWire, LocationsResolveAgainstTheAddressAskedFor) {
    const DownloadUrl u = ParseDownloadUrl("http://example.org:81/dir/page.html?q=1");
    EXPECT_EQ(ResolveLocation(u, "http://other.org/x"), "http://other.org/x");
    EXPECT_EQ(ResolveLocation(u, "/top.txt"), "http://example.org:81/top.txt");
    EXPECT_EQ(ResolveLocation(u, "near.txt"), "http://example.org:81/dir/near.txt");
    EXPECT_EQ(ResolveLocation(u, "//cdn.org/f"), "http://cdn.org/f");
    EXPECT_EQ(ResolveLocation(u, "  "), "");
}

TEST(HttpWire, HeaderFieldsMatchTheirExactCase) {
    const std::string h = "HTTP/1.0 200 OK\r\nLast-Modified: Wed, 21 Oct 2015 07:28:00 GMT\r\nLocation:  /x \r\n\r\n";
    EXPECT_EQ(HeaderField(h, "Last-Modified"), "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_EQ(HeaderField(h, "Location"), "/x");
    EXPECT_EQ(HeaderField(h, "last-modified"), "");
    EXPECT_EQ(HeaderField(h, "Etag"), "");
}

TEST(HttpWire, LastModifiedDatesReadAsUtcSeconds) {
    EXPECT_EQ(ParseHttpDate("Wed, 21 Oct 2015 07:28:00 GMT"), 1445412480);
    EXPECT_EQ(ParseHttpDate("Thu, 01 Jan 1970 00:00:00 GMT"), 0);
    EXPECT_EQ(ParseHttpDate("Tue, 29 Feb 2028 23:59:59 GMT"), 1835481599);
    for (const char* bad : {"", "yesterday", "Wed, 32 Oct 2015 07:28:00 GMT", "Wed, 21 Foo 2015 07:28:00 GMT", "Wed, 21 Oct 2015 7:28 GMT"})
        EXPECT_EQ(ParseHttpDate(bad), 0) << bad;
}

// Feeds a whole answer split at every place, so a boundary anywhere is covered.
struct Read {
    HttpResponseReader::Outcome outcome;
    std::string body;
    HttpResponseReader reader;
};
Read FeedSplit(const std::string& answer, size_t split, const char* url = "http://example.org/f.bin") {
    Read r{HttpResponseReader::Outcome::Reading, {}, HttpResponseReader(ParseDownloadUrl(url))};
    r.outcome = r.reader.Feed(std::string_view(answer).substr(0, split), r.body);
    if (split < answer.size()) r.outcome = r.reader.Feed(std::string_view(answer).substr(split), r.body);
    return r;
}

TEST(HttpWire, ABodyComesThroughWhereverThePacketsSplit) {
    const std::string plain = "HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\nhello world";
    const std::string chunked =
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n1;ext=1\r\n \r\n5\r\nworld\r\n0\r\n\r\n";
    for (size_t split = 0; split <= plain.size(); ++split) {
        Read r = FeedSplit(plain, split);
        ASSERT_EQ(r.outcome, HttpResponseReader::Outcome::Reading) << split;
        EXPECT_EQ(r.body, "hello world") << split;
        EXPECT_EQ(r.reader.status(), 200);
        EXPECT_EQ(r.reader.contentLength(), 11);
    }
    for (size_t split = 0; split <= chunked.size(); ++split) {
        Read r = FeedSplit(chunked, split);
        ASSERT_EQ(r.outcome, HttpResponseReader::Outcome::Reading) << split;
        EXPECT_EQ(r.body, "hello world") << split;
        EXPECT_TRUE(r.reader.chunkedFinished()) << split;
    }
}

TEST(HttpWire, ErrorsAndRedirectsEndTheReading) {
    using O = HttpResponseReader::Outcome;
    struct Case {
        const char* answer;
        O outcome;
        const char* redirect;
    } cases[] = {
        {"HTTP/1.0 404 Not Found\r\n\r\nnope", O::Error, ""},
        {"HTTP/1.0 403 Forbidden\r\n\r\n", O::Error, ""},
        {"HTTP/1.0 500 Oops\r\n\r\n", O::Error, ""},
        {"HTTP/1.0 302 Found\r\nLocation: /moved.bin\r\n\r\n", O::Redirect, "http://example.org/moved.bin"},
        {"HTTP/1.0 200 OK\r\n\r\n<html>The document has moved <a href=\"http://b.org/x\">here</a>", O::Redirect, "http://b.org/x"},
        {"HTTP/1.0 200 OK\r\n\r\n<meta http-equiv=\"refresh\" content=\"0; url=http://c.org/y\">", O::Redirect, "http://c.org/y"},
        {"HTTP/1.0 200 OK\r\n\r\n<frame name=wsg_top src=\"/inner.html\">", O::Redirect, "http://example.org/inner.html"},
        {"HTTP/1.0 200 OK\r\n\r\n<h2>Object moved to <a href=\"/o.bin\">here</a>.</h2>", O::Redirect, "http://example.org/o.bin"},
        // Lying or broken answers.
        {"HTTP/1.0 200 OK\r\nContent-Length: 12abc\r\n\r\n", O::Error, ""},
        {"HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", O::Error, ""},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello", O::Error, ""},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFF\r\n", O::Error, ""},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcdef\r\n", O::Error, ""},
    };
    for (const Case& c : cases) {
        Read r = FeedSplit(c.answer, std::string(c.answer).size());
        EXPECT_EQ(r.outcome, c.outcome) << c.answer;
        EXPECT_EQ(r.reader.redirect(), c.redirect) << c.answer;
        if (c.outcome == O::Redirect) {
            EXPECT_EQ(r.body, "") << "a moved page is never written: " << c.answer;
        }
    }
}

TEST(HttpWire, AHeaderThatNeverEndsIsRefused) {
    HttpResponseReader reader(ParseDownloadUrl("http://example.org/f"));
    std::string body;
    auto outcome = reader.Feed("HTTP/1.0 200 OK\r\nX-Junk: ", body);
    const std::string junk(4096, 'x');
    for (int i = 0; i < 4 && outcome == HttpResponseReader::Outcome::Reading; ++i) outcome = reader.Feed(junk, body);
    EXPECT_EQ(outcome, HttpResponseReader::Outcome::Error);

    HttpResponseReader many(ParseDownloadUrl("http://example.org/f"));
    outcome = many.Feed("HTTP/1.0 200 OK\r\n", body);
    for (int i = 0; i < 10000 && outcome == HttpResponseReader::Outcome::Reading; ++i) outcome = many.Feed("X-A: b\r\n", body);
    EXPECT_EQ(outcome, HttpResponseReader::Outcome::Error);
}

TEST(HttpWire, AnAnswerWithoutStatusIsReadAsBodyAfterItsHeader) {
    Read r = FeedSplit("garbage\r\n\r\nbody", 3);
    EXPECT_EQ(r.reader.status(), -1);
    EXPECT_EQ(r.outcome, HttpResponseReader::Outcome::Reading);
    EXPECT_EQ(r.body, "body");
}

TEST(HttpWire, FtpCommandsAndTheirTranscriptHideThePassword) {
    const std::string c = BuildFtpCommands("anonymous", "guest@", 101, "/pub/a.zip");
    EXPECT_EQ(c, "USER anonymous\r\nPASS guest@\r\ntype i\r\npasv\r\nrest 100\r\nretr /pub/a.zip\r\n");
    const std::string masked = MaskFtpPassword(c);
    EXPECT_EQ(masked.find("guest@"), std::string::npos);
    EXPECT_NE(masked.find("USER anonymous\r\nPASS ********\r\ntype i"), std::string::npos);
}

TEST(HttpWire, FtpRepliesGiveSizesPassiveAddressesAndRefusals) {
    struct Case {
        const char* reply;
        bool refused;
        int64_t size;
        const char* host;
        int port;
    } cases[] = {
        {"227 Entering Passive Mode (127,0,0,1,195,80).\r\n", false, -1, "127.0.0.1", 50000},
        {"150 Opening BINARY mode data connection for a.zip (12345 bytes).\r\n", false, 12345, "", 0},
        {"150 Ok to send data. (77 bytes)\r\n", false, 77, "", 0},
        {"230 Hi\r\n530 Login incorrect.\r\n", true, -1, "", 0},
        {"550 No such file.\r\n", true, -1, "", 0},
        {"200 ok\r\n550 No such file.\r\n", true, -1, "", 0},
        {"227 Entering Passive Mode (1,2,3,999,1,1)\r\n", false, -1, "", 0},
        {"227 Entering Passive Mode (1,2,3)\r\n", false, -1, "", 0},
        {"150 Opening BINARY mode data connection (lots bytes)\r\n", false, -1, "", 0},
    };
    for (const Case& c : cases) {
        const FtpReply r = ScanFtpReply(c.reply);
        EXPECT_EQ(r.refused, c.refused) << c.reply;
        EXPECT_EQ(r.announcedSize, c.size) << c.reply;
        EXPECT_EQ(r.passiveHost, c.host) << c.reply;
        EXPECT_EQ(r.passivePort, c.port) << c.reply;
    }
}

}  // namespace

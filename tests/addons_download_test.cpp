// The download client against scripted servers: what it asks, what it writes,
// and what it does when the server lies or wanders.
#include "addons/clsDownload.h"
#include "session/online_service.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// One scripted server: each request gets the packets the script returns for
// it, delivered one per look, then the connection closes (unless stall).
struct Server {
    std::function<std::vector<std::string>(const std::string& request)> answer;
    bool stall = false;
    std::vector<std::string> requests;
    std::vector<std::pair<std::string, int>> connects;
};

class FakeSocket : public INetSocket {
public:
    explicit FakeSocket(Server& s) : m_server(s) {}
    void Connect(const std::string& host, int port, bool) override {
        m_server.connects.emplace_back(host, port);
        m_justConnected = true;
    }
    void Send(std::string_view bytes) override {
        m_server.requests.emplace_back(bytes);
        for (auto& p : m_server.answer(std::string(bytes))) m_queue.push_back(p);
        m_closeAfter = !m_server.stall;
    }
    void Close() override { m_open = false; }
    bool IsConnected() const override { return m_open; }
    Events Take() override {
        Events e;
        if (m_justConnected) {
            m_justConnected = false;
            m_open = true;
            e.connected = true;
            return e;
        }
        if (!m_queue.empty()) {
            e.data = m_queue.front();
            m_queue.pop_front();
        } else if (m_closeAfter && m_open) {
            m_open = false;
            e.closed = true;
        }
        return e;
    }

protected:
    Server& m_server;
    std::deque<std::string> m_queue;
    bool m_justConnected = false, m_open = false, m_closeAfter = false;
};

struct DownloadFixture : ::testing::Test {
    HeadlessGame game;
    Server server;
    fs::path target = game.home() / "Images" / "file.bin";
    void SetUp() override {
        game.host->sockets = [this] { return std::make_unique<FakeSocket>(server); };
    }
    std::string Answer(const std::string& head, const std::string& body) { return head + "\r\n\r\n" + body; }
};

std::string Ok(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST_F(DownloadFixture, AQueryIsSentUnchangedAndWithoutOneTheGameSaysWhereItComesFrom) {
    server.answer = [](const std::string&) { return std::vector<std::string>{Ok("abc")}; };
    clsDownload d;
    ASSERT_TRUE(d.GetFileFull(target.string(), "http://example.org/a.bin", false, -1, false));
    ASSERT_TRUE(d.GetFileFull(target.string(), "http://example.org/a.bin?x=1", false, -1, false));
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[0].substr(0, server.requests[0].find('\r')), "GET /a.bin?from=VX HTTP/1.0");
    EXPECT_EQ(server.requests[1].substr(0, server.requests[1].find('\r')), "GET /a.bin?x=1 HTTP/1.0");
    // Strangers learn nothing about the program.
    EXPECT_NE(server.requests[0].find("\nUser-Agent: \r\n"), std::string::npos);
    EXPECT_EQ(server.connects[0], (std::pair<std::string, int>{"example.org", 80}));
    EXPECT_EQ(ReadFile(target), "abc");
    EXPECT_FALSE(fs::exists(clsDownload::PartFile(target.string())));
}

TEST_F(DownloadFixture, OurOwnServiceIsToldWhichReleaseAsks) {
    SetOnlineServiceAddress("http://gin.example.org:8080");
    server.answer = [](const std::string&) { return std::vector<std::string>{Ok("x")}; };
    clsDownload d;
    ASSERT_TRUE(d.GetFileFull(target.string(), "http://gin.example.org:8080/config/pro.shtml", false, -1, false));
    EXPECT_NE(server.requests[0].find("\nUser-Agent: VX/"), std::string::npos) << server.requests[0];
    EXPECT_NE(server.requests[0].find("Host: gin.example.org:8080\r\n"), std::string::npos);
}

TEST_F(DownloadFixture, BodiesArriveWholeWhateverTheirForm) {
    struct Case {
        const char* what;
        std::vector<std::string> packets;
        bool ok;
        const char* file;   // nullptr: no file
    };
    const std::vector<Case> cases = {
        {"no length: any length is accepted", {"HTTP/1.0 200 OK\r\n\r\nfirst ", "second"}, true, "first second"},
        {"chunked, split anywhere", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", "lo\r\n6\r\n world\r", "\n0\r\n\r\n"}, true, "hello world"},
        {"length 0 leaves no file", {"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n"}, false, nullptr},
        {"404", {"HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"}, false, nullptr},
        {"403", {"HTTP/1.0 403 Forbidden\r\n\r\n"}, false, nullptr},
        {"binary junk", {std::string("\x00\xff\x13\x37", 4), "junk"}, false, nullptr},
        {"a lying chunk size", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcdef\r\n"}, false, nullptr},
    };
    for (const Case& c : cases) {
        fs::remove(target);
        server.answer = [&](const std::string&) { return c.packets; };
        clsDownload d;
        const bool ok = d.GetFileFull(target.string(), "http://example.org/f.bin", false, -1, false);
        EXPECT_EQ(ok, c.ok) << c.what;
        if (c.file) EXPECT_EQ(ReadFile(target), c.file) << c.what;
        else EXPECT_FALSE(fs::exists(target)) << c.what;
    }
}

TEST_F(DownloadFixture, AFailedDownloadNeverSpoilsTheCopyAlreadyThere) {
    WriteFile(target, "the good old copy");
    for (const char* answer : {"HTTP/1.0 404 Not Found\r\n\r\n", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nshort"}) {
        server.answer = [&](const std::string&) { return std::vector<std::string>{answer}; };
        clsDownload d;
        EXPECT_FALSE(d.GetFileFull(target.string(), "http://example.org/f.bin", false, -1, false)) << answer;
        EXPECT_EQ(ReadFile(target), "the good old copy") << answer;
    }
}

TEST_F(DownloadFixture, ALyingLengthIsRetriedFromWhereItStoppedAndThenGivenUp) {
    server.answer = [](const std::string& req) {
        if (req.find("Range:") == std::string::npos) return std::vector<std::string>{"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nab"};
        return std::vector<std::string>{"HTTP/1.0 206 Partial\r\nContent-Length: 10\r\n\r\nab"};
    };
    clsDownload d;
    EXPECT_FALSE(d.GetFileFull(target.string(), "http://example.org/f.bin", false, -1, false));
    // The first try and five more, each asking for the rest.
    ASSERT_EQ(server.requests.size(), 6u);
    EXPECT_EQ(server.requests[0].find("Range:"), std::string::npos);
    EXPECT_NE(server.requests[1].find("Range: bytes=2-\r\n"), std::string::npos);
    EXPECT_NE(server.requests[5].find("Range: bytes=10-\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(DownloadFixture, AWholeFileAnsweredToAResumeIsWrittenFromItsFirstByte) {
    WriteFile(clsDownload::PartFile(target.string()), "OLDOLDOLD");
    server.answer = [](const std::string&) { return std::vector<std::string>{Ok("fresh")}; };
    clsDownload d;
    ASSERT_TRUE(d.GetFileFull(target.string(), "http://example.org/f.bin", true, -1, true));
    EXPECT_NE(server.requests[0].find("Range: bytes=9-\r\n"), std::string::npos);
    EXPECT_EQ(ReadFile(target), "fresh");
}

TEST_F(DownloadFixture, APausedDownloadResumesWhereItStopped) {
    server.stall = true;
    server.answer = [](const std::string& req) {
        if (req.find("Range: bytes=6-") != std::string::npos)
            return std::vector<std::string>{"HTTP/1.0 206 Partial\r\nContent-Length: 5\r\n\r\nworld"};
        return std::vector<std::string>{"HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\nhello "};
    };
    clsDownload d;
    d.onProgress = [&](int64_t done, int64_t) {
        if (done == 6) d.TCPDownloadTag = "Paused";
    };
    ASSERT_TRUE(d.GetFileFull(target.string(), "http://example.org/f.bin", true, -1, false));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(ReadFile(clsDownload::PartFile(target.string())), "hello ");
    server.stall = false;
    d.onProgress = nullptr;
    ASSERT_TRUE(d.GetFileFull(target.string(), "http://example.org/f.bin", true, -1, true));
    EXPECT_EQ(ReadFile(target), "hello world");
}

TEST_F(DownloadFixture, RedirectsAreFollowedAFewTimesOnlyAndNeverDownToPlainText) {
    server.answer = [](const std::string& req) {
        if (req.find("GET /final.bin") == 0) return std::vector<std::string>{Ok("arrived")};
        return std::vector<std::string>{"HTTP/1.0 200 OK\r\n\r\n<html>This document has moved <a href=\"/final.bin\">here</a>"};
    };
    clsDownload d;
    ASSERT_TRUE(d.GetFileFull(target.string(), "http://example.org/old.bin", false, -1, false));
    EXPECT_EQ(ReadFile(target), "arrived");

    server.answer = [](const std::string&) { return std::vector<std::string>{"HTTP/1.0 302 Found\r\nLocation: /again\r\n\r\n"}; };
    server.requests.clear();
    EXPECT_FALSE(d.GetFileFull(target.string(), "http://example.org/loop", false, -1, false));
    EXPECT_EQ(server.requests.size(), static_cast<size_t>(clsDownload::kMaxRedirects + 1));

    server.answer = [](const std::string&) {
        return std::vector<std::string>{"HTTP/1.0 302 Found\r\nLocation: http://example.org/plain\r\n\r\n"};
    };
    server.requests.clear();
    EXPECT_FALSE(d.GetFileFull(target.string(), "https://example.org/secure", false, -1, false));
    EXPECT_EQ(server.requests.size(), 1u);
}

TEST_F(DownloadFixture, AFileLargerThanTheLimitIsRefused) {
    server.answer = [](const std::string&) { return std::vector<std::string>{Ok(std::string(2000, 'x'))}; };
    clsDownload d;
    d.maxBytes = 1000;
    EXPECT_FALSE(d.GetFileFull(target.string(), "http://example.org/big", false, -1, false));
    server.answer = [](const std::string&) {
        return std::vector<std::string>{"HTTP/1.0 200 OK\r\n\r\n", std::string(800, 'x'), std::string(800, 'x')};
    };
    EXPECT_FALSE(d.GetFileFull(target.string(), "http://example.org/big-unannounced", false, -1, false));
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(DownloadFixture, RefusedAtOnce) {
    clsDownload d;
    EXPECT_FALSE(d.GetFileFull(target.string() + "\\", "http://example.org/a", false, -1, false));
    EXPECT_FALSE(d.GetFileFull(target.string(), "gopher://example.org/a", false, -1, false));
    EXPECT_TRUE(server.connects.empty());
    ASSERT_FALSE(game.host->messages.empty());
    EXPECT_EQ(game.host->messages.back(), "Sorry, cannot download gopher://example.org/a, it does not appear to be a valid URL.");
    game.host->sockets = nullptr;
    EXPECT_FALSE(d.GetFileFull(target.string(), "http://example.org/a", false, -1, false));
    EXPECT_FALSE(d.lastError.empty());
}

TEST_F(DownloadFixture, ASecondFetchOnABusyTransferIsRefused) {
    server.answer = [](const std::string&) { return std::vector<std::string>{Ok("abc")}; };
    clsDownload d;
    int inner = -1;
    game.host->events = [&] {
        if (inner == -1) inner = d.GetFileFull((target.string() + "2"), "http://example.org/b", false, -1, false);
    };
    EXPECT_TRUE(d.GetFileFull(target.string(), "http://example.org/a", false, -1, false));
    EXPECT_EQ(inner, 0);
}

TEST_F(DownloadFixture, AStalledServerIsGivenUpAfterItsIdleLimit) {
    server.stall = true;
    server.answer = [](const std::string&) { return std::vector<std::string>{"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nab"}; };
    clsDownload d;
    d.idleLimitMs = 50;
    EXPECT_FALSE(d.GetFileFull(target.string(), "http://example.org/slow", false, -1, false));
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(DownloadFixture, FtpFetchesInPassiveModeAndKeepsThePasswordOutOfItsTranscript) {
    int sockets = 0;
    game.host->sockets = [&]() -> std::unique_ptr<INetSocket> {
        ++sockets;
        if (sockets % 2 == 1) return std::make_unique<FakeSocket>(server);
        // The data connection: the file, then its end.
        struct Data : FakeSocket {
            using FakeSocket::FakeSocket;
            Events Take() override {
                Events e = FakeSocket::Take();
                if (e.connected) m_queue = {"hello ", "ftp"}, m_closeAfter = true;
                return e;
            }
        };
        return std::make_unique<Data>(server);
    };
    server.answer = [](const std::string&) {
        return std::vector<std::string>{"220 hi\r\n331 pw\r\n230 in\r\n200 ok\r\n227 Entering Passive Mode (10,9,8,7,195,80).\r\n",
                                        "350 rest\r\n150 Opening BINARY mode data connection for f (9 bytes).\r\n"};
    };
    server.stall = true;
    clsDownload d;
    ASSERT_TRUE(d.GetFileFull(target.string(), "ftp://me:s3cret@files.example.org/pub/f.bin", false, -1, false));
    EXPECT_EQ(ReadFile(target), "hello ftp");
    ASSERT_GE(server.connects.size(), 2u);
    EXPECT_EQ(server.connects[0], (std::pair<std::string, int>{"files.example.org", 21}));
    // The reply named another machine; the data still comes from the server asked.
    EXPECT_EQ(server.connects[1], (std::pair<std::string, int>{"files.example.org", 50000}));
    EXPECT_EQ(server.requests[0], "USER me\r\nPASS s3cret\r\ntype i\r\npasv\r\nrest 0\r\nretr /pub/f.bin\r\n");
    const std::string transcript = ReadFile(game.home() / "ftpinfo.txt");
    EXPECT_EQ(transcript.find("s3cret"), std::string::npos);
}

TEST_F(DownloadFixture, FtpRefusalsFail) {
    server.answer = [](const std::string&) { return std::vector<std::string>{"220 hi\r\n530 Login incorrect.\r\n"}; };
    server.stall = true;
    clsDownload d;
    EXPECT_FALSE(d.GetFileFull(target.string(), "ftp://files.example.org/pub/f.bin", false, -1, false));
    EXPECT_NE(server.requests[0].find("USER anonymous\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(DownloadFixture, OnlyAWhole200AnswerReplacesTheFileAndAFailureLeavesNoPiece) {
    struct Case {
        const char* what;
        std::vector<std::string> packets;
        bool stall = false;
    };
    const std::vector<Case> cases = {
        {"busy", {"HTTP/1.0 503 Service Unavailable\r\nContent-Length: 12\r\n\r\nGinVersion=9"}},
        {"too many requests", {"HTTP/1.1 429 Too Many Requests\r\n\r\nslow down"}},
        {"no content", {"HTTP/1.0 204 No Content\r\n\r\n"}},
        {"moved with nowhere to go", {"HTTP/1.0 301 Moved Permanently\r\n\r\nsomewhere"}},
        {"not a web server's answer", {"SSH-2.0-OpenSSH_9.6\r\n\r\nGIF89a....."}},
        {"a piece nobody asked for", {"HTTP/1.0 206 Partial Content\r\nContent-Length: 3\r\n\r\nabc"}},
        {"cut short", {"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b"}},
        {"stalled halfway", {"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b"}, true},
        {"over the size limit", {"HTTP/1.0 200 OK\r\n\r\n", std::string(600, 'x'), std::string(600, 'x')}},
    };
    for (const Case& c : cases) {
        WriteFile(target, "the good old copy");
        server.stall = c.stall;
        server.answer = [&](const std::string&) { return c.packets; };
        clsDownload d;
        d.idleLimitMs = 100;
        d.maxBytes = 1000;
        EXPECT_FALSE(d.GetFileFull(target.string(), "http://example.org/f.bin", false, -1, false)) << c.what;
        EXPECT_EQ(ReadFile(target), "the good old copy") << c.what;
        EXPECT_FALSE(fs::exists(clsDownload::PartFile(target.string()))) << c.what;
        EXPECT_FALSE(d.lastError.empty()) << c.what;
    }
}

// Sends one byte every few looks, for ever: never idle, never done.
class TrickleSocket : public FakeSocket {
public:
    using FakeSocket::FakeSocket;
    Events Take() override {
        Events e = FakeSocket::Take();
        if (!e.connected && e.data.empty() && m_open && !m_server.requests.empty() && ++m_looks % 4 == 0) e.data = "x";
        return e;
    }

private:
    int m_looks = 0;
};

TEST_F(DownloadFixture, AServerThatNeverFinishesIsGivenUpAtTheWholeTransferLimit) {
    game.host->sockets = [this] { return std::make_unique<TrickleSocket>(server); };
    server.stall = true;
    server.answer = [](const std::string&) { return std::vector<std::string>{"HTTP/1.0 200 OK\r\n\r\n"}; };
    WriteFile(target, "the good old copy");
    clsDownload d;
    d.transferLimitMs = 700;
    const uint32_t start = game.host->TickCount();
    EXPECT_FALSE(d.GetFileFull(target.string(), "http://example.org/slow.shtml?from=VX", false, -1, false));
    const uint32_t took = game.host->TickCount() - start;
    EXPECT_GE(took, 700u);
    EXPECT_LE(took, 710u);
    EXPECT_FALSE(d.Interrupted());
    EXPECT_EQ(ReadFile(target), "the good old copy");
    EXPECT_FALSE(fs::exists(clsDownload::PartFile(target.string())));
}

TEST_F(DownloadFixture, AFetchGivesWayTheMomentItIsAskedTo) {
    server.stall = true;
    server.answer = [](const std::string&) { return std::vector<std::string>{"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nab"}; };
    clsDownload d;
    const uint32_t start = game.host->TickCount();
    d.stopWhen = [&] { return game.host->TickCount() - start >= 30; };
    EXPECT_FALSE(d.GetFileFull(target.string(), "http://example.org/f.bin", false, -1, false));
    EXPECT_TRUE(d.Interrupted());
    EXPECT_EQ(game.host->TickCount() - start, 30u);
    EXPECT_FALSE(fs::exists(clsDownload::PartFile(target.string())));
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(DownloadFixture, AFileOfTheWrongKindNeverTakesThePlaceOfTheOldOne) {
    WriteFile(target, "GIF89a old");
    clsDownload d;
    d.accept = [](const std::string& file) { return ReadFile(file).rfind("GIF89a", 0) == 0; };
    server.answer = [](const std::string&) { return std::vector<std::string>{Ok("<html>sorry</html>")}; };
    EXPECT_FALSE(d.GetFileFull(target.string(), "http://example.org/banner.gif", false, -1, false));
    EXPECT_EQ(ReadFile(target), "GIF89a old");
    EXPECT_FALSE(fs::exists(clsDownload::PartFile(target.string())));
    server.answer = [](const std::string&) { return std::vector<std::string>{Ok("GIF89a new")}; };
    EXPECT_TRUE(d.GetFileFull(target.string(), "http://example.org/banner.gif", false, -1, false));
    EXPECT_EQ(ReadFile(target), "GIF89a new");
    EXPECT_EQ(d.FetchedFrom(), "http://example.org/banner.gif?from=VX");
}

}  // namespace

namespace {

TEST_F(DownloadFixture, AnEarlierPieceIsResumedOnlyWhenTheServersCopyIsNoNewerAndThePersonSaysSo) {
    const std::string part = clsDownload::PartFile(target.string());
    struct Case {
        const char* lastModified;
        bool answer;
        bool asked;
        bool resumed;
    } cases[] = {
        {"Thu, 01 Jan 2015 00:00:00 GMT", true, true, true},     // older than the piece: ask, and resume
        {"Thu, 01 Jan 2015 00:00:00 GMT", false, true, false},   // the person starts over
        {"Fri, 01 Jan 2100 00:00:00 GMT", true, false, false},   // the server's copy is newer: start over unasked
    };
    for (const Case& c : cases) {
        WriteFile(part, "hello ");
        fs::remove(target);
        server.requests.clear();
        game.host->messages.clear();
        game.host->yesNoAnswers = {c.answer};
        server.answer = [&](const std::string& req) {
            if (req.rfind("HEAD ", 0) == 0)
                return std::vector<std::string>{std::string("HTTP/1.0 200 OK\r\nLast-Modified: ") + c.lastModified + "\r\n\r\n"};
            if (req.find("Range: bytes=6-") != std::string::npos)
                return std::vector<std::string>{"HTTP/1.0 206 Partial\r\nContent-Length: 5\r\n\r\nworld"};
            return std::vector<std::string>{Ok("hello world")};
        };
        const size_t yesNoBefore = game.host->yesNoAnswers.size();
        clsDownload d;
        ASSERT_TRUE(d.GetFileFull(target.string(), "http://example.org/f.bin", true, -1, false)) << c.lastModified;
        EXPECT_EQ(ReadFile(target), "hello world");
        EXPECT_EQ(server.requests.at(0).rfind("HEAD /f.bin", 0), 0u);
        EXPECT_EQ(game.host->yesNoAnswers.size() < yesNoBefore, c.asked) << c.lastModified;
        EXPECT_EQ(server.requests.back().find("Range: bytes=6-") != std::string::npos, c.resumed) << c.lastModified;
    }
}

}  // namespace

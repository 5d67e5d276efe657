// The desktop's name for our saved games, as the installed type describes it: a
// file manager offers the game for saved games, and only for them, although they
// are .txt files like any other text.
#include "test_support.h"

#include <QMimeDatabase>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Data that is no text and carries no known signature.
std::string Bytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>((i * 167 + 13) % 256);
    return s;
}
}  // namespace

class SavedGameTypeTest : public QObject {
    Q_OBJECT
    TempDir m_dir;

private slots:
    void initTestCase() {
        // The desktop's own types and ours, and nothing from this machine's user.
        const fs::path mime = m_dir.path() / "share" / "mime" / "packages";
        fs::create_directories(mime);
        const fs::path system = "/usr/share/mime/packages/freedesktop.org.xml";
        if (!fs::exists(system)) QSKIP("the shared MIME database (shared-mime-info) is not installed");
        fs::copy_file(system, mime / "freedesktop.org.xml");
        fs::copy_file(fs::path(CRESTGIN_DIST) / "io.github.crestmark.Gin.xml", mime / "io.github.crestmark.Gin.xml");
        qputenv("XDG_DATA_DIRS", QByteArray::fromStdString((m_dir.path() / "share").string()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((m_dir.path() / "nobody").string()));
    }

    void savedGamesAreTheirOwnTypeAndOtherTextStaysText() {
        const std::string golden = ReadFile(fs::path(CRESTGIN_TEST_DATA) / "game_file_golden.txt");
        QVERIFY(!golden.empty());
        std::string lf = golden;
        for (size_t p = lf.find("\r\n"); p != std::string::npos; p = lf.find("\r\n", p)) lf.erase(p, 1);
        const char* game = "text/x-crestgin-saved-game";
        const char* text = "text/plain";
        const struct {
            const char* name;
            std::string content;
            const char* type;
        } cases[] = {
            {"Guest.txt", golden, game},
            {"from a friend.TXT", golden, game},
            {"mailed.txt", lf, game},
            {"no extension", golden, game},
            {"shopping.txt", "milk\nbread\n", text},
            {"empty.txt", "", text},
            {"notes.txt", std::string(200, ' ') + "-* GIN 1.4 ON a note *-\n", text},
            {"binary.txt", Bytes(), text},
        };
        QMimeDatabase db;
        QVERIFY2(db.mimeTypeForName(QString::fromLatin1(game)).inherits(QString::fromLatin1(text)), "not text");
        for (const auto& c : cases) {
            const fs::path file = m_dir.path() / "files" / c.name;
            WriteFile(file, c.content);
            QCOMPARE(db.mimeTypeForFile(QString::fromStdString(file.string())).name(), QString::fromLatin1(c.type));
        }
    }
};

QTEST_MAIN(SavedGameTypeTest)
#include "qt_saved_game_type_test.moc"

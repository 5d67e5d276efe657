// The built program run as a person would run it from a terminal: what it prints
// and the exit code it ends with.
#include "addons/zip_archive.h"
#include "test_support.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <filesystem>

#include <signal.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode = -1;
    bool crashed = false;
    QString out, err;
};

// Runs the program with its own folders; withDisplay false takes every way to a
// screen out of its environment.
Result Run(const TempDir& dir, QStringList args, bool withDisplay) {
    // The environment starts as the test's own; the three display variables are removed first, so
    // with withDisplay false Qt has no screen to open, and with true the offscreen platform is the
    // only one named.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
    if (withDisplay) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("CRESTGIN_HOME"), QString::fromStdString((dir.path() / "Gin").string()));
    env.insert(QStringLiteral("CRESTGIN_CONFIG"), QString::fromStdString((dir.path() / "cfg").string()));
    // The dummy SDL audio driver lets the program start on a machine with no sound device.
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    QProcess p;
    p.setProcessEnvironment(env);
    // CRESTGIN_BIN must expand to a string literal naming the program under test.
    p.start(QStringLiteral(CRESTGIN_BIN), args);
    Result r;
    // After 30 seconds the process is killed and waited on, so no child outlives the test; the
    // result then keeps exitCode -1 and err says "did not end".
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("did not end");
        return r;
    }
    // On a crash the exit code means nothing, so every test checks crashed before it compares
    // exitCode.
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    // Both channels are read whole, only after the process has ended.
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    // Exit code 2 stands for refused arguments, and the message must name the offending word and
    // point to /help.
    void unknownSwitchesAreNamedAndEndWithTwo() {
        TempDir dir;
        // Each case pairs the arguments with the word the error must name: "/lan stray" must name
        // "stray", "--seed" is refused after "--melds", and a bare "--home" with no folder is
        // refused.
        const std::pair<QStringList, QString> cases[] = {
            {{"--bogus"}, "--bogus"},
            {{"/zzz"}, "/zzz"},
            {{"/lan", "stray"}, "stray"},
            {{"--melds", "7C", "--seed", "3"}, "--seed"},
            {{"--home"}, "--home"},
        };
        for (const auto& [args, named] : cases) {
            // Refused before any window, with or without a screen.
            for (bool display : {false, true}) {
                const Result r = Run(dir, args, display);
                const QString what = args.join(' ') + (display ? " (display)" : "");
                QVERIFY2(!r.crashed, qPrintable(what));
                QCOMPARE(r.exitCode, 2);
                QVERIFY2(r.err.contains(named), qPrintable(what + ": " + r.err));
                QVERIFY2(r.err.contains(QStringLiteral("/help")), qPrintable(r.err));
            }
        }
    }

    void helpIsPrintedAlsoAfterOtherSwitches() {
        TempDir dir;
        // Both spellings of the help switch, and /help after /multiple, print the listing and end
        // with 0.
        for (QStringList args : {QStringList{"/help"}, QStringList{"-help"}, QStringList{"/multiple", "/help"}}) {
            const Result r = Run(dir, args, false);
            QVERIFY2(!r.crashed, qPrintable(args.join(' ')));
            QCOMPARE(r.exitCode, 0);
            QVERIFY(r.out.startsWith(QStringLiteral("Supported command-line arguments: ")));
            // Each of these switches must appear somewhere in the listing.
            for (const char* s : {"--melds", "--autoplay", "--home DIR", "--config DIR", "/multiple", "noreset"})
                QVERIFY2(r.out.contains(QString::fromLatin1(s)), s);
        }
    }

    void withoutADisplayItSaysSoInsteadOfAborting() {
        TempDir dir;
        // With no screen, a plain start, /lan and /test all end with 1 and say "no display" rather
        // than letting Qt abort.
        for (QStringList args : {QStringList{}, QStringList{"/lan"}, QStringList{"/test"}}) {
            const Result r = Run(dir, args, false);
            QVERIFY2(!r.crashed, qPrintable(args.join(' ')));
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains(QStringLiteral("no display")), qPrintable(r.err));
        }
    }

    // An add-on installed from a script, with no screen: 0 when installed, 2 with the reason when refused.
    void anAddOnIsInstalledOrRefusedWithoutAWindow() {
        TempDir dir;
        // One file in a Tables folder inside a folder named like an add-on, zipped under the same
        // name.
        const fs::path good = dir.path() / "src" / "Art - Felts";
        WriteFile(good / "Tables" / "Moss.png", "felt");
        std::string error;
        QVERIFY(ZipFolder(good.string(), (dir.path() / "Art - Felts.zip").string(), error));
        Result r = Run(dir, {QStringLiteral("--install-addon"), QString::fromStdString((dir.path() / "Art - Felts.zip").string())}, false);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QStringLiteral("installed")), qPrintable(r.out + r.err));
        // The archive is unpacked under the TempDir's Common Files/Plugins, in a folder with the
        // archive's name, and the file keeps its content.
        QCOMPARE(ReadFile(dir.path() / "Common Files" / "Plugins" / "Art - Felts" / "Tables" / "Moss.png"), std::string("felt"));

        // A file named .zip that holds no archive must be refused with 2, and no folder named
        // after it may appear.
        WriteFile(dir.path() / "fake.zip", "not an archive");
        r = Run(dir, {QStringLiteral("--install-addon"), QString::fromStdString((dir.path() / "fake.zip").string())}, false);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QStringLiteral("refused")), qPrintable(r.err));
        QVERIFY(!fs::exists(dir.path() / "Common Files" / "Plugins" / "fake"));
    }

    // The commands without a window take the game's switches in their stride.
    void meldsAndAutoplayAcceptTheGameSwitches() {
        TempDir dir;
        // The hand is one argument; 6H,7H,8H form the meld, and the deadwood 7C and 7S count 7 + 7
        // = 14 points.
        Result r = Run(dir, {"--melds", "7C 7S 6H 7H 8H", "/multiple"}, false);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("Melds: 6H,7H,8H\nDeadwood: 7C,7S\nPoints: 14\n"));
        // /multiple before --autoplay, and --seed after it, are both accepted; the output carries
        // "ok": true.
        r = Run(dir, {"/multiple", "--autoplay", "1", "--seed", "5"}, false);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(QStringLiteral("\"ok\": true")), qPrintable(r.out));
    }

    // Ctrl+C or a plain kill closes the game the orderly way: the game and the
    // window's place are saved, the start-up log is gone, and the exit code is 0.
    void aStopSignalSavesTheGame() {
        TempDir dir;
        // The stored settings let the program start without asking, as the player Tester, whose
        // autosave the test then waits for.
        StoreUnattendedStart(dir.path() / "cfg" / "settings.ini", "Tester");
        // Both signals run against the same folders; the autosave is removed at the end of each
        // pass, so the second pass waits for a save of its own.
        for (const int sig : {SIGTERM, SIGINT}) {
            // Unlike Run, the display variables stay and offscreen is chosen; the folders are
            // given as --home and --config switches rather than through the environment.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(CRESTGIN_BIN),
                    {QStringLiteral("--home"), QString::fromStdString((dir.path() / "Gin").string()), QStringLiteral("--config"),
                     QString::fromStdString((dir.path() / "cfg").string())});
            QVERIFY(p.waitForStarted());
            const fs::path log = dir.path() / "Gin" / "StartupLog.txt";
            // The log is polled up to 300 times, every 100 ms, about 30 seconds in all.
            for (int i = 0; i < 300 && ReadFile(log).find("NEWGAME: Entering NewHand") == std::string::npos; ++i)
                QTest::qWait(100);
            QVERIFY(ReadFile(log).find("NEWGAME: Entering NewHand") != std::string::npos);
            // The hand is dealt (the game keeps it from then on).
            const fs::path autosave = dir.path() / "Gin" / "SaveGame" / "Gin" / "Tester.txt";
            // The autosave gets another 30 seconds at most; its presence is checked only after the
            // signal.
            for (int i = 0; i < 300 && !fs::exists(autosave); ++i) QTest::qWait(100);
            ::kill(static_cast<pid_t>(p.processId()), sig);
            QVERIFY(p.waitForFinished(20000));
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 0);
            QVERIFY(fs::exists(dir.path() / "Gin" / "SaveGame" / "Gin" / "Tester.txt"));
            // An orderly close removes the start-up log, and the settings gain a [Size] section.
            QVERIFY(!fs::exists(log));
            const std::string settings = ReadFile(dir.path() / "cfg" / "settings.ini");
            QVERIFY2(settings.find("[Size]") != std::string::npos, settings.c_str());
            fs::remove(dir.path() / "Gin" / "SaveGame" / "Gin" / "Tester.txt");
        }
    }

    // A stop signal while start-up still reads the saved game ends the program at once
    // with exit code 0, and the saved game is the one that was there: nothing is written
    // over it before it has been read whole.
    void aStopSignalDuringStartUpKeepsTheSavedGame() {
        TempDir dir;
        StoreUnattendedStart(dir.path() / "cfg" / "settings.ini", "Tester");
        const fs::path log = dir.path() / "Gin" / "StartupLog.txt";
        const fs::path autosave = dir.path() / "Gin" / "SaveGame" / "Gin" / "Tester.txt";
        // Starts the program offscreen with both folders given as switches; it returns whether the
        // process started.
        auto start = [&](QProcess& p) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(CRESTGIN_BIN),
                    {QStringLiteral("--home"), QString::fromStdString((dir.path() / "Gin").string()), QStringLiteral("--config"),
                     QString::fromStdString((dir.path() / "cfg").string())});
            return p.waitForStarted();
        };
        // Polls the start-up log every 50 ms, 600 times at most (30 seconds), and returns whether
        // the line turned up.
        auto waitForLog = [&](const char* line) {
            for (int i = 0; i < 600 && ReadFile(log).find(line) == std::string::npos; ++i) QTest::qWait(50);
            return ReadFile(log).find(line) != std::string::npos;
        };
        // The game as its file holds it: the deal, the moves, the scores.
        auto game = [&] {
            // The text from the first newline up to "Boxes Won" is compared, so the first line and
            // everything from that heading on are left out; "<no game>" when either mark is
            // missing.
            const std::string text = ReadFile(autosave);
            const size_t diagram = text.find('\n');
            const size_t scores = text.find("Boxes Won");
            return diagram == std::string::npos || scores == std::string::npos ? std::string("<no game>")
                                                                                 : text.substr(diagram, scores - diagram);
        };
        {
            // This first run makes the saved game that every later run must leave exactly as it
            // is.
            QProcess first;
            QVERIFY(start(first));
            QVERIFY(waitForLog("NEWGAME: Entering NewHand"));
            for (int i = 0; i < 600 && !fs::exists(autosave); ++i) QTest::qWait(50);
            ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
            QVERIFY(first.waitForFinished(20000));
            QCOMPARE(first.exitCode(), 0);
        }
        // The game must hold a current hand, so that the comparisons below are made against a real
        // game.
        const std::string saved = game();
        QVERIFY2(saved.find("Current Hand: ") != std::string::npos, saved.c_str());
        // SIGHUP while the splash is shown, then SIGINT and SIGTERM while the saved game is being
        // loaded.
        const std::pair<const char*, int> moments[] = {{"STEP 4a: Showing startup splash", SIGHUP},
                                                        {"NEWGAME: Loading savegame", SIGINT},
                                                        {"NEWGAME: Loading savegame", SIGTERM}};
        for (const auto& [moment, sig] : moments) {
            {
                QProcess p;
                QVERIFY(start(p));
                QVERIFY2(waitForLog(moment), moment);
                ::kill(static_cast<pid_t>(p.processId()), sig);
                QVERIFY(p.waitForFinished(20000));
                QCOMPARE(p.exitStatus(), QProcess::NormalExit);
                QCOMPARE(p.exitCode(), 0);
                // On a mismatch the message names the moment, the signal number and the game as it
                // now is.
                QVERIFY2(game() == saved, (std::string(moment) + ", signal " + std::to_string(sig) + ":\n" + game()).c_str());
            }
        }
    }

    // A saved game named on the command line must exist: a name of nothing is refused
    // before any window, naming it, with or without a screen.
    void aSavedGameThatIsNotThereIsNamedAndEndsWithTwo() {
        TempDir dir;
        // A folder to stand where a saved game file is named.
        fs::create_directories(dir.path() / "a folder");
        const std::pair<QString, QString> cases[] = {
            {QString::fromStdString((dir.path() / "no such game.txt").string()), "there is no such file"},
            {QString::fromStdString((dir.path() / "a folder").string()), "it is a folder"},
        };
        for (const auto& [file, why] : cases) {
            for (bool display : {false, true}) {
                // The missing name is given after /lan; it must be refused with 2, and the message
                // must hold both the path and the reason.
                const Result r = Run(dir, {QStringLiteral("/lan"), file}, display);
                QVERIFY(!r.crashed);
                QCOMPARE(r.exitCode, 2);
                QVERIFY2(r.err.contains(file) && r.err.contains(why), qPrintable(r.err));
            }
        }
        // No Gin folder was made, so the refusal came before anything was written under the home.
        QVERIFY(!fs::exists(dir.path() / "Gin"));
    }

    // "/test" starts the program far enough to know it can, then ends.
    void testSwitchEndsCleanly() {
        TempDir dir;
        // /test with a screen must get through start-up and end with 0, with no crash.
        const Result r = Run(dir, {"/lan", "/test"}, true);
        QVERIFY(!r.crashed);
        QCOMPARE(r.exitCode, 0);
    }
};

QTEST_MAIN(CommandLineTest)
#include "qt_command_line_test.moc"

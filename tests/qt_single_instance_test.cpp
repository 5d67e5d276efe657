/*
 * Tests SingleInstance, which decides from a shared folder which copy of the program is the first.
 * The first copy built on a folder reports IsPrimary. Later copies on the same folder do not, and
 * can use ActivatePrimary to make the first emit activateRequested, or openRequested with a path.
 * A folder where the lock file cannot be made leaves a copy non-primary, with a LockProblem text
 * naming that file. An ordinary second copy reports no problem, and copies on different folders
 * are each primary.
 */
#include "platform/qt_single_instance.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <vector>

#include <sys/mount.h>

namespace fs = std::filesystem;

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondAsksFirstToComeForward() {
        TempDir dir;
        QString d = QString::fromStdString(dir.path().string());
        SingleInstance first(d);
        QVERIFY(first.IsPrimary());
        // The spy is attached before the second copy exists, so an activation sent while that copy
        // is built or asks cannot be missed.
        QSignalSpy spy(&first, &SingleInstance::activateRequested);
        SingleInstance second(d);
        QVERIFY(!second.IsPrimary());
        QVERIFY(second.ActivatePrimary());
        // QSignalSpy::wait only catches a new emission, so a signal that already arrived during
        // ActivatePrimary is accepted through count() first; otherwise the first copy gets up to
        // 3000 ms.
        QVERIFY(spy.count() > 0 || spy.wait(3000));
    }

    // A saved game opened in a second copy reaches the first whole, whatever its name;
    // without one (or with a name that cannot travel on one line) the first just comes forward.
    void secondHandsItsSavedGameToTheFirst() {
        TempDir dir;
        QString d = QString::fromStdString(dir.path().string());
        SingleInstance first(d);
        QVERIFY(first.IsPrimary());
        const struct {
            QString handed;
            QString opened;   // empty: only brought forward
        } cases[] = {
            {QString(), QString()},
            {QStringLiteral("/home/ann/Saved games/Gin \u00e9t\u00e9 #2.txt"), QStringLiteral("/home/ann/Saved games/Gin \u00e9t\u00e9 #2.txt")},
            {QStringLiteral("/tmp/open activate.txt"), QStringLiteral("/tmp/open activate.txt")},
            {QStringLiteral("/tmp/two\nlines.txt"), QString()},
        };
        // Each case builds a fresh second copy on the same folder while the first stays alive and
        // primary; the spies are made anew inside the loop so their counts start at zero for every
        // case.
        for (const auto& c : cases) {
            QSignalSpy activated(&first, &SingleInstance::activateRequested);
            QSignalSpy opened(&first, &SingleInstance::openRequested);
            SingleInstance second(d);
            QVERIFY(!second.IsPrimary());
            QVERIFY(second.ActivatePrimary(c.handed));
            // A path that should arrive is awaited on openRequested; no path, or one that cannot
            // be handed over, is awaited on activateRequested.
            QSignalSpy& expected = c.opened.isEmpty() ? activated : opened;
            QVERIFY2(expected.count() > 0 || expected.wait(3000), qPrintable(c.handed));
            // A short pause lets a stray extra signal arrive, so an open that also activates, or
            // an activation that also opens, shows in the counts below.
            QTest::qWait(50);
            if (c.opened.isEmpty()) {
                QCOMPARE(opened.count(), 0);
            } else {
                QCOMPARE(activated.count(), 0);
                QCOMPARE(opened.count(), 1);
                QCOMPARE(opened.at(0).at(0).toString(), c.opened);
            }
        }
    }

    // A folder that takes no lock file is not a second copy: the problem names the
    // lock file and says why, and the copies that could lock have no problem.
    void aLockThatCannotBeMadeIsNoSecondCopy() {
        TempDir dir;
        const QString d = QString::fromStdString(dir.path().string());
        // A plain file named taken makes taken/cfg impossible to create as a folder; this is the
        // case whose problem must say not a folder.
        WriteFile(dir.path() / "taken", "a file where the settings folder should be");
        std::vector<std::pair<QString, QString>> folders = {{d + QStringLiteral("/taken/cfg"), QStringLiteral("not a folder")}};
        // A read-only and a full file system, where the test may mount them (as root,
        // whom a read-only folder does not stop).
        const fs::path ro = dir.path() / "ro", full = dir.path() / "full";
        fs::create_directories(ro);
        fs::create_directories(full);
        // mount fails without the privileges it needs, and then the read-only and full cases are
        // left out of the list and only the taken folder is checked.
        const bool roMounted = ::mount("tmpfs", ro.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
        const bool fullMounted = ::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=16k") == 0;
        if (roMounted) folders.push_back({QString::fromStdString(ro.string()), QStringLiteral("Read-only")});
        if (fullMounted) {
            std::ofstream filler(full / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            // Sixteen 4096-byte blocks make 65536 bytes, four times the 16k size, so the file
            // system fills; the stream check ends the loop as soon as a write fails.
            for (int i = 0; i < 16 && filler; ++i) filler << block << std::flush;
            folders.push_back({QString::fromStdString(full.string()), QStringLiteral("space")});
        }
        for (const auto& [folder, why] : folders) {
            SingleInstance blocked(folder);
            QVERIFY2(!blocked.IsPrimary(), qPrintable(folder));
            const QString problem = blocked.LockProblem();
            QVERIFY2(problem.contains(folder + QStringLiteral("/crestgin.lock")), qPrintable(problem));
            QVERIFY2(problem.contains(QStringLiteral("cannot be created")), qPrintable(problem));
            QVERIFY2(problem.contains(why, Qt::CaseInsensitive), qPrintable(problem));
        }
        // MNT_DETACH unmounts lazily, even while something still holds the file system open.
        if (roMounted) ::umount2(ro.c_str(), MNT_DETACH);
        if (fullMounted) ::umount2(full.c_str(), MNT_DETACH);
        // In the ordinary temporary folder, being the second copy is not a lock problem: only the
        // first is primary, and neither has a problem text.
        SingleInstance first(d), second(d);
        QVERIFY(first.IsPrimary());
        QVERIFY(first.LockProblem().isEmpty());
        QVERIFY(!second.IsPrimary());
        QVERIFY(second.LockProblem().isEmpty());
    }

    // Two different temporary folders share no lock, so each copy is primary on its own.
    void separateStoresDoNotMeet() {
        TempDir a, b;
        SingleInstance first(QString::fromStdString(a.path().string()));
        SingleInstance other(QString::fromStdString(b.path().string()));
        QVERIFY(first.IsPrimary());
        QVERIFY(other.IsPrimary());
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "qt_single_instance_test.moc"

#include "platform/qt_single_instance.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondAsksFirstToComeForward() {
        TempDir dir;
        QString d = QString::fromStdString(dir.path().string());
        SingleInstance first(d);
        QVERIFY(first.IsPrimary());
        QSignalSpy spy(&first, &SingleInstance::activateRequested);
        SingleInstance second(d);
        QVERIFY(!second.IsPrimary());
        QVERIFY(second.ActivatePrimary());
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
        for (const auto& c : cases) {
            QSignalSpy activated(&first, &SingleInstance::activateRequested);
            QSignalSpy opened(&first, &SingleInstance::openRequested);
            SingleInstance second(d);
            QVERIFY(!second.IsPrimary());
            QVERIFY(second.ActivatePrimary(c.handed));
            QSignalSpy& expected = c.opened.isEmpty() ? activated : opened;
            QVERIFY2(expected.count() > 0 || expected.wait(3000), qPrintable(c.handed));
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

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

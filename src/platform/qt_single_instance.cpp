#include "platform/qt_single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

SingleInstance::SingleInstance(const QString& lockDir, QObject* parent) : QObject(parent) {
    QDir().mkpath(lockDir);
    QString canonical = QDir(lockDir).canonicalPath();
    QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_serverName = QStringLiteral("crestgin-") + QString::fromLatin1(hash);
    m_lock = std::make_unique<QLockFile>(canonical + QStringLiteral("/crestgin.lock"));
    m_lock->setStaleLockTime(0);   // a crashed copy's lock is recognised by its dead process
    m_primary = m_lock->tryLock(100);
    if (!m_primary) return;
    m_server = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(m_serverName);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(m_serverName)) {
        connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* s = m_server->nextPendingConnection()) {
                // One line: "activate", or "open " and a path in UTF-8. The line may
                // arrive in pieces; it counts once its end is there.
                connect(s, &QLocalSocket::readyRead, this, [this, s] {
                    if (!s->canReadLine()) return;
                    const QByteArray line = s->readLine().trimmed();
                    if (line == "activate") emit activateRequested();
                    else if (line.startsWith("open ") && line.size() > 5) emit openRequested(QString::fromUtf8(line.mid(5)));
                    s->disconnectFromServer();
                });
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
}

bool SingleInstance::ActivatePrimary(const QString& gameFile) {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(1000)) return false;
    // A path with a line break in it cannot travel on one line; the copy just comes forward.
    if (gameFile.isEmpty() || gameFile.contains('\n') || gameFile.contains('\r')) socket.write("activate\n");
    else socket.write("open " + gameFile.toUtf8() + "\n");
    socket.waitForBytesWritten(1000);
    socket.waitForDisconnected(1000);
    return true;
}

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
                connect(s, &QLocalSocket::readyRead, this, [this, s] {
                    if (s->readAll().startsWith("activate")) emit activateRequested();
                    s->disconnectFromServer();
                });
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
}

bool SingleInstance::ActivatePrimary() {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(1000)) return false;
    socket.write("activate\n");
    socket.waitForBytesWritten(1000);
    socket.waitForDisconnected(1000);
    return true;
}

#include "platform/qt_single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QLocalSocket>

namespace {

// What stops a file being written in the folder, in the system's words: the lock
// file's own error says only "permission" or "unknown".
QString WhyNotWritable(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return QStringLiteral("it is not a folder, or it cannot be made");
    QTemporaryFile probe(folder + QStringLiteral("/crestgin-probe-XXXXXX"));
    if (!probe.open()) return probe.errorString();
    if (probe.write("0123456789", 10) != 10 || !probe.flush()) return probe.errorString();
    return QStringLiteral("the file could not be written");
}

}  // namespace

SingleInstance::SingleInstance(const QString& lockDir, QObject* parent) : QObject(parent) {
    QDir().mkpath(lockDir);
    QString canonical = QDir(lockDir).canonicalPath();
    if (canonical.isEmpty()) canonical = QDir(lockDir).absolutePath();
    QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_serverName = QStringLiteral("crestgin-") + QString::fromLatin1(hash);
    const QString lockFile = canonical + QStringLiteral("/crestgin.lock");
    m_lock = std::make_unique<QLockFile>(lockFile);
    m_lock->setStaleLockTime(0);   // a crashed copy's lock is recognised by its dead process
    m_primary = m_lock->tryLock(100);
    if (!m_primary) {
        // Only a lock another copy holds means a second copy; any other failure is
        // the folder's, and taking it for a second copy would end the game unseen.
        if (m_lock->error() != QLockFile::LockFailedError)
            m_lockProblem = QStringLiteral("the lock file %1 cannot be created: %2")
                                .arg(QDir::toNativeSeparators(lockFile), WhyNotWritable(canonical));
        return;
    }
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

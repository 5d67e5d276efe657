#pragma once
// One running copy per user: a lock file plus a local socket through which a
// second copy asks the first to come forward, or to open a saved game.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // lockDir: where the lock lives (the settings folder, so each store is its own world).
    explicit SingleInstance(const QString& lockDir, QObject* parent = nullptr);
    bool IsPrimary() const { return m_primary; }
    // Why no lock could be made at all (a read-only folder, a full disk, a file in
    // the folder's place), naming the file; empty when it was made or another copy
    // holds it. Such a copy is neither the first nor a second one.
    const QString& LockProblem() const { return m_lockProblem; }
    // Asks the running copy to come forward, and to open gameFile when one is
    // named (a full path); false when it could not be reached.
    bool ActivatePrimary(const QString& gameFile = {});

signals:
    void activateRequested();
    void openRequested(const QString& gameFile);

private:
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    QString m_lockProblem;
    bool m_primary = false;
};

#pragma once
// Real servers on 127.0.0.1 for the tests of the online service and the add-on
// catalogue: a free port, the wait until a server answers on it, and the lines
// every lighttpd configuration of these tests shares, and a game whose online
// service is the server on that port.
#include "core/game_objects.h"
#include "platform/qt_socket.h"
#include "session/online_service.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

inline int FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

inline bool WaitForPort(int port) {
    for (int i = 0; i < 200; ++i) {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
        if (s.waitForConnected(50)) return true;
        QTest::qWait(25);
    }
    return false;
}

// A lighttpd configuration serving docs on the port; extra lines follow.
inline std::string LighttpdConf(const std::filesystem::path& docs, int port, const std::string& extra = {}) {
    return "server.document-root = \"" + docs.string() + "\"\n"
           "server.bind = \"127.0.0.1\"\n"
           "server.port = " + std::to_string(port) + "\n" + extra;
}

// A fresh game whose downloads go through real sockets to the service on the port.
inline std::unique_ptr<HeadlessGame> GameServedFrom(int port) {
    auto game = std::make_unique<HeadlessGame>();
    Game().CreateAll();
    game->host->sockets = [] { return NewQtSocket(); };
    game->host->events = [] { QCoreApplication::processEvents(); };
    SetOnlineServiceAddress("http://127.0.0.1:" + std::to_string(port));
    return game;
}

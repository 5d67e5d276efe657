/*
 * Puts a Qt TCP or TLS socket behind INetSocket. The socket's signals, delivered while Qt's event
 * loop runs, gather received bytes, the connect and close flags and an error text into one Events
 * record. The caller collects that record with Take.
 */
#include "platform/qt_socket.h"

#include <QSslSocket>
#include <QTcpSocket>

#include <memory>

namespace {

class QtSocket final : public INetSocket {
public:
    void Connect(const std::string& host, int port, bool tls) override {
        // Clears what is left from an earlier connection so that its bytes or flags do not show up
        // on this one.
        m_events = {};
        if (tls) {
            // Without a TLS library no socket is made: the failure comes out as a closed event
            // with a message on the next Take.
            if (!QSslSocket::supportsSsl()) {
                m_events.closed = true;
                m_events.error = "This system has no TLS library, so https addresses cannot be reached.";
                return;
            }
            auto* ssl = new QSslSocket;
            m_socket.reset(ssl);
            Wire();
            // For TLS, connected is set only after the handshake has finished, not when the TCP
            // link comes up.
            QObject::connect(ssl, &QSslSocket::encrypted, [this] { m_events.connected = true; });
            QObject::connect(ssl, &QSslSocket::sslErrors, [this](const QList<QSslError>& errors) {
                // The certificate message is kept; the error handler below writes its text only
                // while the error is empty.
                if (!errors.isEmpty()) m_events.error = "The server's certificate was refused: " + errors.first().errorString().toStdString();
            });
            ssl->connectToHostEncrypted(QString::fromStdString(host), static_cast<quint16>(port));
        } else {
            m_socket = std::make_unique<QTcpSocket>();
            Wire();
            QObject::connect(m_socket.get(), &QTcpSocket::connected, [this] { m_events.connected = true; });
            m_socket->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
        }
    }
    void Send(std::string_view bytes) override {
        if (m_socket) m_socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    void Close() override {
        if (!m_socket) return;
        // Drops every signal connection first, so that the abort adds no closed or error event.
        m_socket->disconnect();
        m_socket->abort();
    }
    bool IsConnected() const override { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; }
    // Hands over everything gathered since the last call and starts empty again.
    Events Take() override {
        Events e = std::move(m_events);
        m_events = {};
        return e;
    }

private:
    void Wire() {
        QTcpSocket* s = m_socket.get();
        QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
            const QByteArray bytes = s->readAll();
            m_events.data.append(bytes.constData(), static_cast<size_t>(bytes.size()));
        });
        QObject::connect(s, &QTcpSocket::disconnected, [this, s] {
            // Reads what is still buffered so that the last bytes before the close are not lost.
            const QByteArray rest = s->readAll();
            m_events.data.append(rest.constData(), static_cast<size_t>(rest.size()));
            m_events.closed = true;
        });
        QObject::connect(s, &QTcpSocket::errorOccurred, [this, s](QAbstractSocket::SocketError error) {
            const QByteArray rest = s->readAll();
            m_events.data.append(rest.constData(), static_cast<size_t>(rest.size()));
            // The server closing after its answer is the ordinary end of HTTP/1.0.
            if (error != QAbstractSocket::RemoteHostClosedError && m_events.error.empty())
                m_events.error = s->errorString().toStdString();
            m_events.closed = true;
        });
    }

    std::unique_ptr<QTcpSocket> m_socket;
    Events m_events;
};

}  // namespace

std::unique_ptr<INetSocket> NewQtSocket() { return std::make_unique<QtSocket>(); }

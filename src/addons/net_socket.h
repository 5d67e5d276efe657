#pragma once
// One TCP connection as the download client sees it: started, fed, read and
// closed from the interface thread, its events collected between two looks.
// The windowed program gives Qt's sockets (with TLS for https); tests give a
// scripted server. Standard library only.
#include <memory>
#include <string>
#include <string_view>

class INetSocket {
public:
    virtual ~INetSocket() = default;
    // Starts connecting; tls asks for an encrypted connection whose
    // certificate is checked against the system's authorities and the host name.
    virtual void Connect(const std::string& host, int port, bool tls) = 0;
    virtual void Send(std::string_view bytes) = 0;
    virtual void Close() = 0;
    virtual bool IsConnected() const = 0;

    // What happened since the last call.
    struct Events {
        bool connected = false;   // the connection (and its TLS handshake) is up
        bool closed = false;      // the other side closed, or the connection failed
        std::string data;         // bytes received, in order
        std::string error;        // why it failed, for the person ("" when it did not)
    };
    virtual Events Take() = 0;
};


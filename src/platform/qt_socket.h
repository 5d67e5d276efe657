#pragma once
// The download client's connection over Qt: a plain TCP socket, or a TLS one
// whose certificate Qt checks against the system's authorities and the host
// name. A failed check is an error the person sees, never a quiet fallback.
#include "addons/net_socket.h"

#include <memory>

std::unique_ptr<INetSocket> NewQtSocket();

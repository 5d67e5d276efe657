/*
 * Gives hosts a default for network sockets: none.
 */
#include "core/host.h"

#include "addons/net_socket.h"

std::unique_ptr<INetSocket> IHost::NewSocket() { return nullptr; }

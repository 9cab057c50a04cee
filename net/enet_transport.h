#pragma once
// The transport between two machines over UDP, realised with ENet: the host listens
// on a port (kDefaultPort unless told otherwise) and accepts exactly one peer; a
// second one is refused at once. The only file of the game that includes ENet.

#include <memory>

#include "net/transport.h"

namespace pemrok::net {

std::unique_ptr<ITransport> MakeEnetTransport();

}  // namespace pemrok::net

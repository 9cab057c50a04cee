#pragma once
// The transport between two machines over UDP, realised with ENet: the host listens
// on a port (kDefaultPort unless told otherwise) and plays with exactly one peer: the
// first that sends a message (its Hello). Newcomers wait beside a peer that has not
// spoken yet and are refused once one has; a connection that has not spoken within
// 2 s is dropped. A peer not heard from for 4.5 s once its inputs have begun to come is lost
// (TimedOut). Each refusal or drop is a line on standard error. The only file of the game that
// includes ENet.

#include <memory>

#include "net/transport.h"

namespace pemrok::net {

std::unique_ptr<ITransport> MakeEnetTransport();

}  // namespace pemrok::net

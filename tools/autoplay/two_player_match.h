#pragma once
// A two-player match started at once, without the title, as the title starts one:
// played on this machine alone (--match), or with a peer over the network
// (--net-host, --net-join) through the rollback session, each machine feeding its own
// side from its script.

#include <stdexcept>

#include "options.h"

namespace autoplay {

// The peer refused this machine (another version or other data), never came, or the
// session broke off; the driver ends with status 3.
class NetFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs the match of `options` (directMatch or NetPlay()); 0 when it ran to the end.
int RunTwoPlayerMatch(const Options& options);

}  // namespace autoplay

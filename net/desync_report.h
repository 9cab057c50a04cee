#pragma once
// The report a machine writes when the two states part: what the session knows of the
// desync, the state as this machine has it, and every frame's inputs as last stepped,
// so that replaying them from the start of the match gives this machine's states (the
// peer's report gives its own).

#include <cstdint>
#include <string>

#include "net/recorded_game.h"
#include "net/rollback.h"

namespace pemrok::net {

struct DesyncReportFacts {
    int localSide = 1;
    bool hosting = true;
    int inputDelay = 0;
    // The state line of the current frame (JSON).
    std::string state;
};

// Writes desync-<date>-<time>-side<N>.txt into `directory` (made if missing); the
// file's path, or empty when the session has no desync or the file could not be written.
std::string WriteDesyncReport(const std::string& directory, const RollbackSession& session,
                              const RecordedGame& recorded, const DesyncReportFacts& facts);

}  // namespace pemrok::net

#include "net/match_session.h"

#include "net/desync_report.h"

namespace pemrok::net {
namespace {

SessionConfig RollbackConfig(const MatchSessionConfig& config) {
    SessionConfig rollback;
    rollback.localSide = config.localSide;
    rollback.inputDelay = config.inputDelay;
    rollback.hashInterval = config.hashInterval;
    return rollback;
}

}  // namespace

MatchSession::MatchSession(ITransport& transport, ReplayQuietSounds& sounds,
                           input::FrameInput& matchInput, const MatchSessionConfig& config)
    : sounds_(sounds),
      matchInput_(matchInput),
      config_(config),
      session_(transport, recorded_, RollbackConfig(config)) {
    recorded_.ForgeFrame(config.forgeFrame, 3 - config.localSide);
}

MatchSession::~MatchSession() = default;

void MatchSession::Attach(baseball::IMatchSimulation& match) {
    game_ = std::make_unique<MatchRollbackGame>(match, matchInput_, sounds_);
    recorded_.Attach(*game_);
}

bool MatchSession::Advance(const SideInput& local) {
    const bool stepped = session_.AdvanceFrame(local);
    // A rollback may have undone what a frame did to the music or the pause.
    sounds_.Settle();
    ConfirmPitches();
    return stepped;
}

void MatchSession::ServeEnded() {
    session_.Pump();
    sounds_.Settle();
    ConfirmPitches();
}

void MatchSession::ConfirmPitches() {
    // A pitch is written once the frame that ended it is final on both machines.
    if (game_) game_->ConfirmFrames(session_.ConfirmedFrames());
}

std::string MatchSession::WriteDesyncReport(const std::string& directory, bool hosting,
                                            const std::string& state) const {
    return net::WriteDesyncReport(directory, session_, recorded_,
                                  {config_.localSide, hosting, config_.inputDelay, state});
}

}  // namespace pemrok::net

#include "net/rollback.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <variant>

#include "net/messages.h"
#include "net/state_hash.h"

namespace pemrok::net {

namespace {

template <typename Map>
void EraseBelow(Map& map, std::int32_t frame) {
    map.erase(map.begin(), map.lower_bound(frame));
}

}  // namespace

RollbackSession::RollbackSession(ITransport& transport, IRollbackGame& game,
                                 const SessionConfig& config)
    : transport_(transport), game_(game), config_(config) {
    if (config_.localSide != 1 && config_.localSide != 2) {
        throw std::invalid_argument("the local side is 1 or 2");
    }
    config_.inputDelay = std::max(config_.inputDelay, 0);
    config_.maxFramesAhead = std::max(config_.maxFramesAhead, 1);
    config_.hashInterval = std::max(config_.hashInterval, 1);
    config_.syncInterval = std::max(config_.syncInterval, 0);
    // The frames before the first local input acts: nothing held.
    for (std::int32_t f = 0; f < config_.inputDelay; ++f) localInputs_[f] = SideInput{};
}

bool RollbackSession::AdvanceFrame(const SideInput& local) {
    begun_ = true;
    syncPaused_ = false;
    turnsSinceSyncPause_ = std::min(turnsSinceSyncPause_ + 1, config_.syncInterval);
    Receive();
    SampleAdvantage();
    Resimulate();
    PublishConfirmedHashes();
    // A peer that said goodbye has sent its last inputs: the frames they cover are
    // still stepped (it may have ended the match a few frames ahead of this machine).
    const bool peerLeftKnown = status_ == SessionStatus::PeerLeft && frame_ < remoteCount_;
    if (status_ != SessionStatus::Running && status_ != SessionStatus::WaitingForPeer &&
        !peerLeftKnown) {
        SendInputs();
        return false;
    }
    if (!peerBegun_) {
        status_ = SessionStatus::WaitingForPeer;
        ++stats_.startWaits;
        SendInputs();
        return false;
    }
    // Stepping now would leave more than maxFramesAhead frames on guessed input.
    if (frame_ + 1 - remoteCount_ > config_.maxFramesAhead) {
        status_ = SessionStatus::WaitingForPeer;
        ++stats_.stalledFrames;
        SendInputs();
        return false;
    }
    if (!peerLeftKnown) {
        status_ = SessionStatus::Running;
        if (SyncPauseDue()) {
            syncPaused_ = true;
            turnsSinceSyncPause_ = 0;
            ++stats_.syncPauses;
            SendInputs();
            return false;
        }
    }
    SideInput masked = local;
    masked.keys &= SendableKeys(config_.localSide);
    localInputs_[frame_ + config_.inputDelay] = masked;
    StepFrame(frame_);
    ++frame_;
    PublishConfirmedHashes();
    Prune();
    SendInputs();
    return true;
}

void RollbackSession::Pump() {
    Receive();
    Resimulate();
    PublishConfirmedHashes();
    Prune();
    SendInputs();
}

void RollbackSession::Leave(const std::string& reason) {
    transport_.Send(Channel::Control, Delivery::Reliable, Encode(GoodbyeMessage{reason}));
}

std::int32_t RollbackSession::ConfirmedFrames() const {
    if (rollbackFrom_ >= 0) return rollbackFrom_;
    return std::min(remoteCount_, frame_);
}

std::string RollbackSession::StatusText() const {
    switch (status_) {
        case SessionStatus::Running:
            return {};
        case SessionStatus::WaitingForPeer:
            return "相手を待っています";
        case SessionStatus::Desynced:
            return "同期がずれました (フレーム " + std::to_string(desync_->frame) +
                   ", こちら: " + HashHex(desync_->localHash) +
                   ", 相手: " + HashHex(desync_->remoteHash) + ")";
        case SessionStatus::PeerLeft:
            return "相手が対戦を終えました (" + endReason_ + ")";
        case SessionStatus::Disconnected:
            return endReason_;
    }
    return {};
}

void RollbackSession::Receive() {
    while (std::optional<TransportEvent> event = transport_.Poll()) {
        switch (event->kind) {
            case TransportEvent::Kind::Connected:
                break;
            case TransportEvent::Kind::Disconnected:
                if (status_ != SessionStatus::PeerLeft && status_ != SessionStatus::Desynced) {
                    status_ = SessionStatus::Disconnected;
                    endReason_ = "接続が切れました (" + event->reason + ")";
                }
                break;
            case TransportEvent::Kind::TimedOut:
                if (status_ != SessionStatus::PeerLeft && status_ != SessionStatus::Desynced) {
                    status_ = SessionStatus::Disconnected;
                    endReason_ = "接続が切れました (相手が応答しません)";
                }
                break;
            case TransportEvent::Kind::Received: {
                DecodeResult decoded = Decode(event->data);
                if (!decoded.message) {
                    ++stats_.badPackets;
                    break;
                }
                if (const auto* inputs = std::get_if<InputMessage>(&*decoded.message)) {
                    OnInputs(*inputs);
                } else if (const auto* hash = std::get_if<StateHashMessage>(&*decoded.message)) {
                    OnRemoteHash(hash->frame, hash->hash);
                } else if (const auto* desync = std::get_if<DesyncMessage>(&*decoded.message)) {
                    OnRemoteDesync(*desync);
                } else if (const auto* bye = std::get_if<GoodbyeMessage>(&*decoded.message)) {
                    if (status_ != SessionStatus::Desynced) {
                        status_ = SessionStatus::PeerLeft;
                        endReason_ = bye->reason;
                    }
                }
                // A late Hello or Welcome of the handshake means nothing here.
                break;
            }
        }
    }
}

void RollbackSession::OnInputs(const InputMessage& message) {
    const std::int32_t first = message.firstFrame;
    const std::vector<SideInput>& inputs = message.inputs;
    const std::uint32_t remoteKeys = SendableKeys(config_.localSide == 1 ? 2 : 1);
    // The peer sends each input again unchanged until it is acknowledged: a packet that
    // contradicts one already received is not its word (a damaged or forged copy), and
    // nothing in it counts.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const auto known = remoteInputs_.find(first + static_cast<std::int32_t>(i));
        if (known == remoteInputs_.end()) continue;
        SideInput input = inputs[i];
        input.keys &= remoteKeys;
        if (input != known->second) {
            ++stats_.badPackets;
            return;
        }
    }
    peerBegun_ = true;
    // The peer cannot acknowledge what was never sent.
    const std::int32_t lastSent = frame_ + config_.inputDelay - 1;
    peerAck_ = std::max(peerAck_, std::min(message.ack, lastSent));
    // A peer runs at most maxFramesAhead past this machine (plus its delay and one
    // packet's run); inputs further on are nonsense and would only fill memory.
    const std::int64_t horizon = std::int64_t{frame_} + config_.maxFramesAhead +
                                 config_.inputDelay + std::int64_t{kMaxInputRun} * 2;
    // Packets overtake each other: only the latest statement of the peer's frame
    // counts, and a frame it cannot have reached yet is ignored.
    if (message.senderFrame > remoteStatedFrame_ && message.senderFrame <= horizon) {
        remoteStatedFrame_ = message.senderFrame;
        remoteAdvantage16_ = message.advantage;
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::int32_t f = first + static_cast<std::int32_t>(i);
        // Known frames are repeats; a frame past a gap waits for the packet that fills it.
        if (f != remoteCount_ || f > horizon) continue;
        SideInput input = inputs[i];
        input.keys &= remoteKeys;
        remoteInputs_[f] = input;
        ++remoteCount_;
        if (f < frame_ && usedInputs_.at(f)[RemoteIndex()] != input) {
            if (rollbackFrom_ < 0 || f < rollbackFrom_) rollbackFrom_ = f;
        }
    }
}

void RollbackSession::OnRemoteHash(std::int32_t frame, std::uint64_t hash) {
    // The peer hashes a frame once it has confirmed it, which takes this machine's input
    // of that frame: a hash of a later frame cannot be true, and kept it would only fill
    // memory (or stand ready to report a desync when that frame comes).
    if (frame >= frame_ + config_.inputDelay) {
        ++stats_.badPackets;
        return;
    }
    remoteHashes_[frame] = hash;
    CompareHashes(frame);
}

void RollbackSession::OnRemoteDesync(const DesyncMessage& message) {
    // As with a hash, the peer cannot have compared a frame this machine has not sent
    // its input of.
    if (message.frame >= frame_ + config_.inputDelay) {
        ++stats_.badPackets;
        return;
    }
    if (desync_) return;
    // Its hashes as the peer saw them: this machine's is the one it received from here.
    desync_ = Desync{message.frame, message.receiverHash, message.senderHash};
    desyncFoundByPeer_ = true;
    status_ = SessionStatus::Desynced;
}

void RollbackSession::CompareHashes(std::int32_t frame) {
    const auto mine = localHashes_.find(frame);
    const auto theirs = remoteHashes_.find(frame);
    if (mine == localHashes_.end() || theirs == remoteHashes_.end()) return;
    ++stats_.hashesCompared;
    stats_.lastComparedFrame = std::max(stats_.lastComparedFrame, frame);
    if (mine->second != theirs->second && !desync_) {
        desync_ = Desync{frame, mine->second, theirs->second};
        status_ = SessionStatus::Desynced;
        // The peer may never compare this frame (this machine stops sending hashes now):
        // it is told, so that both stop and both report.
        transport_.Send(Channel::Control, Delivery::Reliable,
                        Encode(DesyncMessage{frame, mine->second, theirs->second}));
    }
    localHashes_.erase(mine);
    remoteHashes_.erase(theirs);
}

void RollbackSession::Resimulate() {
    if (rollbackFrom_ < 0) return;
    const std::int32_t from = rollbackFrom_;
    rollbackFrom_ = -1;
    game_.LoadState(snapshots_.at(from));
    resimulating_ = true;
    for (std::int32_t f = from; f < frame_; ++f) StepFrame(f);
    resimulating_ = false;
    ++stats_.rollbacks;
    stats_.framesResimulated += frame_ - from;
    stats_.deepestRollback = std::max(stats_.deepestRollback, frame_ - from);
}

void RollbackSession::StepFrame(std::int32_t frame) {
    const bool confirmed = frame < remoteCount_;
    // A frame stepped on known inputs is never stepped again: no state to keep.
    if (!confirmed) snapshots_[frame] = game_.SaveState();
    StepInput step;
    step.frame = frame;
    step.current[LocalIndex()] = localInputs_.at(frame);
    step.current[RemoteIndex()] = confirmed ? remoteInputs_.at(frame) : Predicted();
    if (frame > 0) step.previous = usedInputs_.at(frame - 1);
    step.resimulating = resimulating_;
    usedInputs_[frame] = step.current;
    game_.Step(step);
    // Taken now, while this state exists; it counts only once the frame is confirmed
    // (a wrong guess steps the frame again and takes it again).
    if ((frame + 1) % config_.hashInterval == 0) pendingHashes_[frame] = game_.StateHash();
}

void RollbackSession::PublishConfirmedHashes() {
    const std::int32_t confirmed = ConfirmedFrames();
    while (!pendingHashes_.empty() && pendingHashes_.begin()->first < confirmed) {
        const auto [frame, hash] = *pendingHashes_.begin();
        pendingHashes_.erase(pendingHashes_.begin());
        localHashes_[frame] = hash;
        transport_.Send(Channel::Control, Delivery::Reliable,
                        Encode(StateHashMessage{frame, hash}));
        CompareHashes(frame);
    }
}

void RollbackSession::SampleAdvantage() {
    if (remoteStatedFrame_ < 0) return;
    const std::int32_t sample = frame_ - remoteStatedFrame_;
    if (advantageCount_ == advantageSamples_.size()) {
        advantageSum_ -= advantageSamples_[advantageNext_];
    } else {
        ++advantageCount_;
    }
    advantageSamples_[advantageNext_] = sample;
    advantageSum_ += sample;
    advantageNext_ = (advantageNext_ + 1) % advantageSamples_.size();
}

double RollbackSession::LocalAdvantage() const {
    if (advantageCount_ == 0) return 0;
    return static_cast<double>(advantageSum_) / static_cast<double>(advantageCount_);
}

bool RollbackSession::HasAdvantageEstimate() const {
    return advantageCount_ == advantageSamples_.size();
}

double RollbackSession::FrameAdvantage() const {
    // Until both estimates average a full window, one of them is mostly the latency.
    if (!HasAdvantageEstimate() || remoteAdvantage16_ == kNoAdvantage) return 0;
    // Each estimate is the true difference plus the time a statement takes to arrive;
    // the two differences have opposite signs and the delays cancel.
    return (LocalAdvantage() - remoteAdvantage16_ / 16.0) / 2;
}

bool RollbackSession::SyncPauseDue() const {
    if (config_.syncInterval == 0 || turnsSinceSyncPause_ < config_.syncInterval) return false;
    return FrameAdvantage() >= kSyncThresholdFrames;
}

SideInput RollbackSession::Predicted() const {
    if (remoteCount_ == 0) return SideInput{};
    return remoteInputs_.at(remoteCount_ - 1);
}

void RollbackSession::SendInputs() {
    if (!begun_ || !transport_.IsConnected()) return;
    const std::int32_t lastLocal = frame_ + config_.inputDelay - 1;
    // With everything acknowledged the last frame is sent again, to carry the ack.
    // With no input yet (no input delay, nothing stepped) the run is empty: it still
    // tells the peer that this machine has begun.
    const std::int32_t first = std::max(std::min(peerAck_ + 1, lastLocal), 0);
    const std::int32_t last =
        std::min(lastLocal, first + static_cast<std::int32_t>(kMaxInputRun) - 1);
    InputMessage message;
    message.ack = remoteCount_ - 1;
    message.firstFrame = first;
    message.senderFrame = frame_;
    if (HasAdvantageEstimate()) {
        // The lowest value stands for none.
        const double advantage16 = std::round(LocalAdvantage() * 16);
        message.advantage =
            static_cast<std::int16_t>(std::clamp(advantage16, double{kNoAdvantage + 1},
                                                 double{std::numeric_limits<std::int16_t>::max()}));
    }
    for (std::int32_t f = first; f <= last; ++f) message.inputs.push_back(localInputs_.at(f));
    transport_.Send(Channel::Inputs, Delivery::Unreliable, Encode(message));
}

void RollbackSession::Prune() {
    // Frames from the first unconfirmed one on may still be stepped again.
    const std::int32_t open = std::min(remoteCount_, frame_);
    const std::int32_t lastLocal = frame_ + config_.inputDelay - 1;
    EraseBelow(snapshots_, open);
    EraseBelow(usedInputs_, open - 1);
    EraseBelow(remoteInputs_, std::min(open, remoteCount_ - 1));
    EraseBelow(localInputs_, std::min({open, peerAck_ + 1, lastLocal}));
    // Hashes the peer will never match (it stopped, or skipped them) go after a while.
    const std::int32_t stale = open - 8 * config_.hashInterval;
    EraseBelow(localHashes_, stale);
    EraseBelow(remoteHashes_, stale);
}

}  // namespace pemrok::net

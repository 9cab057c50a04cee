/*
 * Walks the directive list with a single index, applying each line once it is due. The caller runs
 * BeginFrame for each frame in turn, and for a script with an until also EndFrame, with the same
 * frame number, after the game's update. An until stops BeginFrame at its line; EndFrame tests it
 * against the new state and moves the index past it. Relative frames count from base_, which both
 * methods move.
 */
#include "script_player.h"

namespace autoplay {

bool ScriptPlayer::UsesPads() const {
    for (const Directive& directive : directives_) {
        switch (directive.kind) {
            case Directive::Kind::PadButtons:
            case Directive::Kind::PadAxis:
            case Directive::Kind::Plug:
            case Directive::Kind::Unplug:
                return true;
            default:
                break;
        }
    }
    return false;
}

void ScriptPlayer::BeginFrame(std::int64_t frame, ScriptInputSource& input,
                              std::vector<std::int32_t>& wheels, IScriptPads* pads) {
    while (next_ < directives_.size()) {
        const Directive& directive = directives_[next_];
        if (directive.kind == Directive::Kind::Until) {
            if (!waiting_) {
                // Set only on the first frame spent at this until, so that the timeout counts from
                // there.
                waiting_ = true;
                waitStart_ = frame;
            }
            return;
        }
        const std::int64_t due = directive.relative ? base_ + directive.frame : directive.frame;
        if (due > frame) return;
        // A frame already past (after an `until` that took long) applies now.
        switch (directive.kind) {
            case Directive::Kind::Keys:
                input.Hold(directive.keys);
                break;
            case Directive::Kind::Mouse:
                input.MoveCursor(directive.x, directive.y);
                break;
            case Directive::Kind::Wheel:
                wheels.push_back(directive.notches);
                break;
            case Directive::Kind::Until:
                break;
            case Directive::Kind::PadButtons:
            case Directive::Kind::PadAxis:
            case Directive::Kind::Plug:
            case Directive::Kind::Unplug:
                if (pads == nullptr) throw std::logic_error("a pad line without pads");
                if (directive.kind == Directive::Kind::PadButtons) {
                    pads->HoldButtons(directive.pad, directive.buttons);
                } else if (directive.kind == Directive::Kind::PadAxis) {
                    pads->SetAxis(directive.pad, directive.axis, directive.value);
                } else if (directive.kind == Directive::Kind::Plug) {
                    pads->Plug(directive.pad);
                } else {
                    pads->Unplug(directive.pad);
                }
                break;
        }
        // The current frame, not the due one: after an until met in frame 50, a line for frame 10
        // applies in 51, and a following +5 is due in 56.
        base_ = frame;
        ++next_;
    }
}

void ScriptPlayer::EndFrame(std::int64_t frame, const pemrok::game::StateReport& report) {
    if (!waiting_) return;
    // waiting_ is true only while next_ stands at an until, so the index is in range.
    const Directive& directive = directives_[next_];
    if (ConditionHolds(directive.condition, report)) {
        waiting_ = false;
        base_ = frame;
        ++next_;
        return;
    }
    // The starting frame counts as the first: with a start at 10 and a timeout of 3, frames 10, 11
    // and 12 are tested and 12 throws. A condition that holds in 12 still passes, since it is
    // tested before the time.
    if (frame - waitStart_ + 1 >= directive.timeout) {
        throw UntilTimeout(directive.line, "until " + directive.condition.text +
                                               " did not hold within " +
                                               std::to_string(directive.timeout) + " frames");
    }
}

}  // namespace autoplay

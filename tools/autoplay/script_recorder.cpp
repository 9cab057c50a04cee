/*
 * Remembers the last input it wrote and adds lines only for the parts that differ, each with its
 * absolute frame number. The remembered state starts with no keys and the cursor at 0, 0, as
 * ScriptInputSource does, so a first frame like that needs no line. Open comes first, then Record
 * and RecordPads frame by frame, and Finish last.
 */
#include "script_recorder.h"

#include <cstdio>
#include <cstring>

#include "options.h"
#include "script.h"

namespace autoplay {
namespace {

// Enough digits for the replayed cursor to be the very same float.
std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

bool ScriptRecorder::Open(const std::string& path) {
    out_.open(path);
    if (!out_) return false;
    out_ << "# Input recorded by yorutemu-autoplay, one line where it changes.\n";
    return static_cast<bool>(out_);
}

void ScriptRecorder::Record(std::int64_t frame, const std::bitset<256>& keys, float x, float y,
                            const std::vector<std::int32_t>& wheels) {
    // The line names the full set of held keys, not the change, so a frame number alone means that
    // all were released.
    if (keys != keys_) {
        std::string line = std::to_string(frame);
        for (int code = 0; code < 256; ++code) {
            if (!keys[code]) continue;
            const std::string_view name = KeyNameOf(static_cast<std::uint8_t>(code));
            if (name.empty()) {
                throw UsageError("frame " + std::to_string(frame) + ": key code " +
                                 std::to_string(code) + " has no name in a script");
            }
            line += ' ';
            line += name;
        }
        out_ << line << '\n';
        keys_ = keys;
    }
    // Bit for bit, so that a replay holds the very same floats.
    if (std::memcmp(&x, &x_, sizeof x) != 0 || std::memcmp(&y, &y_, sizeof y) != 0) {
        // Compared by value, 0.0 and -0.0 would be equal and a change between them would be lost.
        out_ << frame << " mouse " << FloatText(x) << ' ' << FloatText(y) << '\n';
        x_ = x;
        y_ = y;
    }
    // A wheel turn is an event, not a held state, so nothing is remembered and equal turns in a
    // row each get a line.
    for (std::int32_t notches : wheels) {
        if (notches < -kMaxWheelNotches || notches > kMaxWheelNotches) {
            throw UsageError("frame " + std::to_string(frame) + ": a wheel turn of " +
                             std::to_string(notches) + " notches does not fit a script");
        }
        out_ << frame << " wheel " << notches << '\n';
    }
}

void ScriptRecorder::RecordPads(std::int64_t frame, const ScriptPadStates& pads) {
    for (std::size_t i = 0; i < pads.size(); ++i) {
        const ScriptPadState& now = pads[i];
        ScriptPadState& was = pads_[i];
        const std::size_t number = i + 1;
        // Buttons and axes first: a pad plugged in takes them at once.
        if (now.buttons != was.buttons) {
            // Bits 0 and 6 on the first pad in frame 5 give "5 pad 1 a start"; no bits give a bare
            // "5 pad 1", which releases them all.
            out_ << frame << " pad " << number;
            for (int b = 0; b < 32; ++b) {
                if ((now.buttons >> b) & 1u) out_ << ' ' << PadButtonName(b);
            }
            out_ << '\n';
        }
        for (std::size_t a = 0; a < now.axes.size(); ++a) {
            if (now.axes[a] != was.axes[a]) {
                out_ << frame << " axis " << number << ' ' << PadAxisName(static_cast<int>(a))
                     << ' ' << now.axes[a] << '\n';
            }
        }
        if (now.plugged != was.plugged) {
            out_ << frame << (now.plugged ? " plug " : " unplug ") << number << '\n';
        }
        was = now;
    }
}

bool ScriptRecorder::Finish(std::int64_t frames) {
    out_ << "# " << frames << " frames: replay with --frames " << frames << '\n';
    out_.close();
    // A failed write leaves the stream marked as failed, so this reports errors from earlier lines
    // as well as from the last flush.
    return !out_.fail();
}

}  // namespace autoplay

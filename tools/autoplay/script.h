#pragma once
// The input script of the headless driver: one directive a line, '#' starts a
// comment.
//   FRAME KEY...              from FRAME on exactly these keys are held (none: all released)
//   FRAME mouse X Y           the cursor from FRAME on
//   FRAME wheel N             one wheel message of N notches in FRAME
//   FRAME pad N BUTTON...     from FRAME on exactly these buttons of virtual pad N are held
//   FRAME axis N AXIS VALUE   virtual pad N's axis from FRAME on
//   FRAME plug N / unplug N   plug virtual pad N in, pull it out
//   until CONDITION [timeout N]   keep the input until CONDITION holds (default 3600 frames)
// FRAME is a number (0 is the first frame) or +N, N frames after the previous
// directive's frame. A condition compares a state field: scene=match, outs>1, ...

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/state_report.h"

namespace autoplay {

// A bad line; the driver ends with status 2.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line(line) {}
    int line;
};

struct Condition {
    std::string field;
    std::string op;  // = != < > <= >=
    std::string value;
    std::string text;  // as written
};

struct Directive {
    enum class Kind { Keys, Mouse, Wheel, Until, PadButtons, PadAxis, Plug, Unplug };
    Kind kind = Kind::Keys;
    int line = 0;
    bool relative = false;
    std::int64_t frame = 0;          // absolute, or the offset when relative
    std::vector<std::uint8_t> keys;  // virtual-key codes, for Keys
    float x = 0, y = 0;              // for Mouse
    std::int32_t notches = 0;        // for Wheel
    int pad = 0;                     // 1..kMaxPads, for the pad kinds
    std::uint32_t buttons = 0;       // SDL button bits, for PadButtons
    int axis = 0;                    // SDL axis number, for PadAxis
    std::int32_t value = 0;          // for PadAxis
    Condition condition;             // for Until
    std::int64_t timeout = 3600;     // for Until
};

// Largest wheel turn whose delta (120 a notch) still fits the message's 16 bits.
constexpr std::int32_t kMaxWheelNotches = 32767 / 120;

// Virtual pads a script can plug in.
constexpr int kMaxPads = 4;

// SDL's game-controller names of buttons (a, b, x, y, back, start, leftshoulder, ...,
// dpright) and axes (leftx, lefty, rightx, righty, lefttrigger, righttrigger); -1 for
// an unknown name.
int PadButtonOf(std::string_view name);
int PadAxisOf(std::string_view name);
std::string_view PadButtonName(int button);
std::string_view PadAxisName(int axis);

// Virtual-key code of a key named by its JIS cap (Q, 1, MINUS, CARET, YEN, AT, RO,
// LCTRL, F1, the arrows UP DOWN LEFT RIGHT, ...) or of a mouse button (LMB, MMB,
// RMB); 0 for an unknown name.
std::uint8_t KeyCodeOf(std::string_view name);
// The name KeyCodeOf takes for a code; empty for a code without one.
std::string_view KeyNameOf(std::uint8_t code);

// Throws ScriptError naming the first bad line.
std::vector<Directive> ParseScript(std::istream& in);

// Whether the report's field satisfies the condition: numbers compare as numbers,
// other values (strings without their quotes) only with = and !=. An absent field
// never satisfies it.
bool ConditionHolds(const Condition& condition, const pemrok::game::StateReport& report);

}  // namespace autoplay

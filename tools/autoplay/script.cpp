/*
 * Turns the text of an input script into a list of directives and tests the conditions it waits
 * on. ParseScript cuts each line at '#', splits it into words and fills one Directive from them,
 * looking up keys, pad buttons and axes in the name tables; the first line that breaks a rule ends
 * the parse with ScriptError. The tables are also read from code to name, so that a recorder can
 * write lines that parse back. ConditionHolds is for later, while the script plays, and relies on
 * ParseCondition having checked the operator.
 */
#include "script.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "app/input.h"

namespace autoplay {
namespace {

namespace in = pemrok::input;

struct KeyName {
    std::string_view name;
    std::uint8_t code;
};

// Names are upper case because ParseScript upper-cases a key word before the lookup. Both lookups
// take the first row that matches, and code 0 marks an unknown name, so no row may use it.
constexpr KeyName kKeyNames[] = {
    {"Q", 'Q'},
    {"1", '1'},
    {"2", '2'},
    {"3", '3'},
    {"4", '4'},
    {"5", '5'},
    {"W", 'W'},
    {"A", 'A'},
    {"S", 'S'},
    {"D", 'D'},
    {"Z", 'Z'},
    {"X", 'X'},
    {"C", 'C'},
    {"0", '0'},
    {"MINUS", in::kVkOemMinus},
    {"CARET", in::kVkOem7},
    {"YEN", in::kVkOem5},
    {"BACKSPACE", in::kVkBack},
    {"AT", in::kVkOem3},
    {"SEMICOLON", in::kVkOemPlus},
    {"COLON", in::kVkOem1},
    {"RBRACKET", in::kVkOem6},
    {"PERIOD", in::kVkOemPeriod},
    {"SLASH", in::kVkOem2},
    {"RO", in::kVkOem102},
    {"LCTRL", in::kVkLControl},
    {"RCTRL", in::kVkRControl},
    {"ENTER", in::kVkReturn},
    {"SPACE", in::kVkSpace},
    {"ESC", in::kVkEscape},
    {"N", 'N'},
    {"F1", in::kVkF1},
    {"LEFT", in::kVkLeft},
    {"UP", in::kVkUp},
    {"RIGHT", in::kVkRight},
    {"DOWN", in::kVkDown},
    {"LMB", in::kVkLButton},
    {"MMB", in::kVkMButton},
    {"RMB", in::kVkRButton},
};

// The position is the button's number: "a" is bit 0, "start" bit 6, "dpright" bit 14. Reordering
// or inserting a name changes the bits that scripts set.
constexpr std::string_view kPadButtonNames[] = {"a",
                                                "b",
                                                "x",
                                                "y",
                                                "back",
                                                "guide",
                                                "start",
                                                "leftstick",
                                                "rightstick",
                                                "leftshoulder",
                                                "rightshoulder",
                                                "dpup",
                                                "dpdown",
                                                "dpleft",
                                                "dpright"};
// The position is the axis number here too, from 0 for leftx to 5 for righttrigger.
constexpr std::string_view kPadAxisNames[] = {"leftx",  "lefty",       "rightx",
                                              "righty", "lefttrigger", "righttrigger"};

// Takes decimal digits with an optional leading minus and nothing else: "-5" passes, while "+5",
// "-" and "5x" fail. On failure value is left as it was.
bool ParseInteger(const std::string& text, std::int64_t& value) {
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool sign = i == 0 && text[i] == '-' && text.size() > 1;
        if (!sign && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    // At most 12 characters, a minus included, keeps the number far inside 64 bits, so strtoll
    // cannot overflow.
    if (text.size() > 12) return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

// strtod stops at the first character it cannot use, so the text counts as a number only when it
// stopped at the very end: "1.5" passes, "1.5x" does not. Unlike ParseInteger, it may change value
// even when it fails.
bool ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Splits at the first comparison character: "outs>=1" gives field "outs", op ">=" and value "1".
Condition ParseCondition(const std::string& text, int line) {
    const std::size_t at = text.find_first_of("<>!=");
    if (at == std::string::npos || at == 0) {
        throw ScriptError(line, "condition \"" + text + "\" is not FIELD=VALUE (or != < > <= >=)");
    }
    Condition condition;
    condition.text = text;
    condition.field = text.substr(0, at);
    std::size_t length = 1;
    if (at + 1 < text.size() && text[at + 1] == '=') length = 2;
    condition.op = text.substr(at, length);
    condition.value = text.substr(at + length);
    // A '!' needs its '=' and a doubled '=' is refused, which leaves exactly the six operators
    // ConditionHolds knows.
    if (condition.op == "!" || condition.op == "==") {
        throw ScriptError(line, "unknown comparison in \"" + text + "\"");
    }
    for (char c : condition.field) {
        if (!std::islower(static_cast<unsigned char>(c)) &&
            !std::isdigit(static_cast<unsigned char>(c)) && c != '_') {
            throw ScriptError(line, "bad field name in \"" + text + "\"");
        }
    }
    // Catches a second operator: "outs<>1" splits into op "<" and value ">1", which is refused
    // here.
    if (condition.value.empty() || condition.value.find_first_of("<>!=") != std::string::npos) {
        throw ScriptError(line, "bad value in \"" + text + "\"");
    }
    return condition;
}

}  // namespace

int PadButtonOf(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kPadButtonNames); ++i) {
        if (kPadButtonNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int PadAxisOf(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kPadAxisNames); ++i) {
        if (kPadAxisNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string_view PadButtonName(int button) {
    if (button < 0 || button >= static_cast<int>(std::size(kPadButtonNames))) return {};
    return kPadButtonNames[button];
}

std::string_view PadAxisName(int axis) {
    if (axis < 0 || axis >= static_cast<int>(std::size(kPadAxisNames))) return {};
    return kPadAxisNames[axis];
}

std::uint8_t KeyCodeOf(std::string_view name) {
    for (const KeyName& key : kKeyNames) {
        if (key.name == name) return key.code;
    }
    return 0;
}

std::string_view KeyNameOf(std::uint8_t code) {
    for (const KeyName& key : kKeyNames) {
        if (key.code == code) return key.name;
    }
    return {};
}

std::vector<Directive> ParseScript(std::istream& in) {
    std::vector<Directive> directives;
    std::string text;
    int line = 0;
    // The previous directive's frame while it is known (no `until` since).
    bool baseKnown = true;
    std::int64_t base = 0;
    while (std::getline(in, text)) {
        ++line;
        const std::size_t hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> tokens;
        for (std::string token; words >> token;) tokens.push_back(token);
        if (tokens.empty()) continue;

        Directive directive;
        directive.line = line;
        if (tokens[0] == "until") {
            directive.kind = Directive::Kind::Until;
            if (tokens.size() != 2 && tokens.size() != 4) {
                throw ScriptError(line, "expected: until CONDITION [timeout N]");
            }
            directive.condition = ParseCondition(tokens[1], line);
            if (tokens.size() == 4) {
                if (tokens[2] != "timeout" || !ParseInteger(tokens[3], directive.timeout) ||
                    directive.timeout <= 0) {
                    throw ScriptError(line, "expected: until CONDITION [timeout N], N > 0");
                }
            }
            // The frame in which an until is met depends on the game, so the order of later frames
            // cannot be checked here, and baseKnown stays false for the rest of the script.
            baseKnown = false;
            directives.push_back(directive);
            continue;
        }

        std::string frameText = tokens[0];
        // Reading with >> gives no empty tokens, so the first character exists. A lone "+" leaves
        // an empty text, which ParseInteger refuses.
        directive.relative = frameText[0] == '+';
        if (directive.relative) frameText.erase(0, 1);
        if (!ParseInteger(frameText, directive.frame) || directive.frame < 0) {
            throw ScriptError(line,
                              "expected a frame number, +N or until, not \"" + tokens[0] + "\"");
        }
        if (baseKnown) {
            const std::int64_t frame =
                directive.relative ? base + directive.frame : directive.frame;
            if (frame < base) {
                throw ScriptError(line, "frame " + std::to_string(frame) +
                                            " comes before the previous directive's frame " +
                                            std::to_string(base));
            }
            base = frame;
        }

        // Reads the pad number from the word at the given index. The word count is tested first,
        // so a short line gets the usage message.
        const auto padNumber = [&](std::size_t at, const char* usage) {
            std::int64_t pad = 0;
            if (tokens.size() <= at || !ParseInteger(tokens[at], pad) || pad < 1 ||
                pad > kMaxPads) {
                throw ScriptError(line, std::string("expected: ") + usage + ", N from 1 to " +
                                            std::to_string(kMaxPads));
            }
            return static_cast<int>(pad);
        };
        // Command words match only in lower case; another second word falls through to the key
        // names, where case does not matter.
        if (tokens.size() >= 2 && (tokens[1] == "plug" || tokens[1] == "unplug")) {
            directive.kind = tokens[1] == "plug" ? Directive::Kind::Plug : Directive::Kind::Unplug;
            const char* usage = tokens[1] == "plug" ? "FRAME plug N" : "FRAME unplug N";
            directive.pad = padNumber(2, usage);
            if (tokens.size() != 3) throw ScriptError(line, std::string("expected: ") + usage);
        } else if (tokens.size() >= 2 && tokens[1] == "pad") {
            directive.kind = Directive::Kind::PadButtons;
            directive.pad = padNumber(2, "FRAME pad N BUTTON...");
            for (std::size_t i = 3; i < tokens.size(); ++i) {
                const int button = PadButtonOf(tokens[i]);
                if (button < 0) throw ScriptError(line, "unknown pad button \"" + tokens[i] + "\"");
                // "a start" sets bits 0 and 6, which is 0x41. With no button named the mask stays
                // 0 and releases them all.
                directive.buttons |= 1u << button;
            }
        } else if (tokens.size() >= 2 && tokens[1] == "axis") {
            directive.kind = Directive::Kind::PadAxis;
            const char* usage = "FRAME axis N AXIS VALUE, VALUE from -32768 to 32767";
            directive.pad = padNumber(2, usage);
            std::int64_t value = 0;
            if (tokens.size() != 5 || PadAxisOf(tokens[3]) < 0 || !ParseInteger(tokens[4], value) ||
                value < -32768 || value > 32767) {
                throw ScriptError(line, std::string("expected: ") + usage);
            }
            directive.axis = PadAxisOf(tokens[3]);
            directive.value = static_cast<std::int32_t>(value);
        } else if (tokens.size() >= 2 && tokens[1] == "mouse") {
            directive.kind = Directive::Kind::Mouse;
            double x = 0, y = 0;
            if (tokens.size() != 4 || !ParseNumber(tokens[2], x) || !ParseNumber(tokens[3], y)) {
                throw ScriptError(line, "expected: FRAME mouse X Y");
            }
            directive.x = static_cast<float>(x);
            directive.y = static_cast<float>(y);
        } else if (tokens.size() >= 2 && tokens[1] == "wheel") {
            directive.kind = Directive::Kind::Wheel;
            std::int64_t notches = 0;
            // The limit works out as 273 (32767 / 120, rounded down), so the cast below loses
            // nothing.
            if (tokens.size() != 3 || !ParseInteger(tokens[2], notches) ||
                notches < -kMaxWheelNotches || notches > kMaxWheelNotches) {
                throw ScriptError(line, "expected: FRAME wheel N, N from " +
                                            std::to_string(-kMaxWheelNotches) + " to " +
                                            std::to_string(kMaxWheelNotches));
            }
            directive.notches = static_cast<std::int32_t>(notches);
        } else {
            // A frame number with no further words lands here as well, and its empty key list
            // releases all keys.
            directive.kind = Directive::Kind::Keys;
            for (std::size_t i = 1; i < tokens.size(); ++i) {
                const std::uint8_t code = KeyCodeOf(Upper(tokens[i]));
                if (code == 0) throw ScriptError(line, "unknown key \"" + tokens[i] + "\"");
                directive.keys.push_back(code);
            }
        }
        directives.push_back(directive);
    }
    return directives;
}

bool ConditionHolds(const Condition& condition, const pemrok::game::StateReport& report) {
    const std::string* json = report.Find(condition.field);
    // This goes for != too: a missing field does not count as a different one.
    if (json == nullptr) return false;
    std::string actual = *json;
    // The size test keeps a lone quote, which is front and back at once, from giving substr a
    // length that wraps below zero.
    if (actual.size() >= 2 && actual.front() == '"' && actual.back() == '"') {
        actual = actual.substr(1, actual.size() - 2);
    }
    double left = 0, right = 0;
    // Only when both sides are numbers: 1.0 then equals 1, though they differ as text. Otherwise
    // the text comparison below decides.
    if (ParseNumber(actual, left) && ParseNumber(condition.value, right)) {
        const std::string& op = condition.op;
        if (op == "=") return left == right;
        if (op == "!=") return left != right;
        if (op == "<") return left < right;
        if (op == ">") return left > right;
        if (op == "<=") return left <= right;
        if (op == ">=") return left >= right;
        return false;
    }
    if (condition.op == "=") return actual == condition.value;
    if (condition.op == "!=") return actual != condition.value;
    // An ordering between texts, as in scene<match, does not hold, so an until with one can end
    // only by its timeout.
    return false;
}

}  // namespace autoplay

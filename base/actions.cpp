/*
 * Builds the text players read about the keys: a name for an action and a Markdown table of the
 * caps that do it. KeyTableMarkdown walks the actions in enum order, has Row write one line for
 * each, and Row has Caps look the keys up through KeyFor. Nothing is stored here, so a changed cap
 * in kGameKeys shows up by itself, while a new action needs its own case in ActionLabel.
 */
#include "base/actions.h"

namespace pemrok::input {
namespace {

// The caps of the keys that do these actions for a side, joined by spaces.
std::string Caps(int side, Action first, Action last, bool jis) {
    // Each action in the range needs a key for `side`, as KeyFor indexes the table with whatever
    // ActionIndex finds. `last` is included: Speed1 to Speed5 for side 1 gives "1 2 3 4 5".
    std::string text;
    for (int a = static_cast<int>(first); a <= static_cast<int>(last); ++a) {
        const GameKey& key = KeyFor(side, static_cast<Action>(a));
        if (!text.empty()) text += ' ';
        text += jis ? key.jisCap : key.usCap;
    }
    return text;
}

std::string Row(std::string_view label, Action first, Action last) {
    std::string row = "| ";
    row += label;
    for (int side = 1; side <= 2; ++side) {
        // JIS comes first to match the header row; Throw for side 2 reads "@ / [".
        row += " | " + Caps(side, first, last, true) + " / " + Caps(side, first, last, false);
    }
    return row + " |\n";
}

}  // namespace

std::string_view ActionLabel(Action action) {
    switch (action) {
        case Action::Speed1:
        case Action::Speed2:
        case Action::Speed3:
        case Action::Speed4:
        case Action::Speed5:
            return "Pitch speed 1 (slowest) … 5 (fastest)";
        case Action::Throw:
            return "Throw";
        case Action::Left:
            return "Slide pitcher, steer ball left";
        case Action::Hide:
            return "Hide the ball in flight";
        case Action::Right:
            return "Slide pitcher, steer ball right";
        case Action::Stance1:
            return "Right-handed stance";
        case Action::Stance2:
            return "Left-handed stance";
        case Action::Swing:
            return "Swing (hold to wind, release to swing)";
        case Action::Placement:
            return "Placement mode (fielding side, ball held)";
        case Action::None:
            break;
    }
    return "";
}

std::string KeyTableMarkdown() {
    std::string table =
        "| Action | Side 1 (JIS / US) | Side 2 (JIS / US) |\n"
        "|---|---|---|\n";
    // One row stands for all five speeds, so Speed1's label describes the whole range.
    table += Row(ActionLabel(Action::Speed1), Action::Speed1, Action::Speed5);
    // Relies on Throw following Speed5 in the enum. Stopping before kActionCount leaves out None,
    // which has no key on either side.
    for (int a = static_cast<int>(Action::Throw); a < kActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        table += Row(ActionLabel(action), action, action);
    }
    return table;
}

}  // namespace pemrok::input

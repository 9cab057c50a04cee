#pragma once
// The title's menu: the list of what the title starts and, for the entry chosen, a
// panel of its options (the computer's strength and side, the practice's pitches),
// the network menu or the quit question. Steered by the arrow keys, the mouse or a
// pad. A plain value stepped by the frame's input alone; the title acts on what a
// step returns.

#include <array>
#include <cstdint>

#include "base/frame_input.h"
#include "base/match_choice.h"
#include "graphics/render.h"
#include "scenes/state_report.h"

namespace pemrok::scen {

// The list, top to bottom.
enum class TitleEntry : std::uint8_t {
    VsComputer,
    TwoPlayers,
    BattingPractice,
    PitchingPractice,
    Network,
    HowToPlay,
    Quit,
};
constexpr std::int32_t kTitleEntryCount = 7;
// A fresh title's entry: Z and Enter start the match of two, as they always have.
constexpr TitleEntry kFreshTitleEntry = TitleEntry::TwoPlayers;

// "vs_computer", "two_players", "batting_practice", "pitching_practice", "network",
// "how_to_play", "quit".
const char* TitleEntryName(TitleEntry entry);

// The panel open beside the list.
enum class TitlePanel : std::uint8_t { None, Computer, Batting, Pitching, Network, Quit };

// "" for none, else "computer", "batting", "pitching", "network", "quit".
const char* TitlePanelName(TitlePanel panel);

// What the title does after a step.
enum class TitleAction : std::uint8_t {
    None,
    Start,  // a match of the mode the step names
    OpenHowToPlay,
    Host,  // network play: host, or join a host on the local network
    Join,
    Quit,
};

struct TitleStep {
    TitleAction action = TitleAction::None;
    game::MatchMode mode = game::MatchMode::TwoPlayers;
};

// One frame's input as the menu reads it: directions (a held one repeats), choose,
// back, and the mouse.
struct MenuInput {
    bool up = false, down = false, left = false, right = false;
    bool choose = false;      // Z, Enter, a pad's A or Start
    bool back = false;        // Esc or a pad's B
    bool xKey = false;        // X: back in a panel, join in the network menu
    bool padX = false;        // a pad's X: join in the network menu
    bool nKey = false;        // N: closes the network menu
    bool rightClick = false;  // the right mouse button went down over the picture
    bool clicked = false;     // the left mouse button went down over the picture
    bool pointed = false;     // the mouse moved over the picture (it highlights what it is on)
    float x = 0, y = 0;
};

class TitleMenu {
public:
    // Reads this frame's input, keeping what the repeat of a held direction and the
    // mouse's movement need. Called every frame, whatever is open.
    MenuInput Read(const input::FrameInput& input);

    // A step of the list with no panel open (Z, Enter and X are the title's own).
    TitleStep StepList(const MenuInput& in);
    // Chooses the highlighted entry: starts its match, opens its panel, or asks the
    // title to open a page.
    TitleStep ChooseHighlighted();
    // A step of the open panel; its options are the choice's.
    TitleStep StepPanel(const MenuInput& in, game::MatchChoice& choice);

    void OpenPanel(TitlePanel panel);
    void ClosePanel() { panel_ = TitlePanel::None; }

    TitleEntry Highlighted() const { return static_cast<TitleEntry>(entry_); }
    TitlePanel Panel() const { return panel_; }
    std::int32_t PanelRow() const { return row_; }

    // The list, the open panel and the help of whatever is open.
    void Draw(graphics::IRender& renderer, const game::MatchChoice& choice) const;
    // Only what differs from a fresh title, so that runs that never touch the menu
    // report as they always did.
    void Report(game::StateReport& report) const;

private:
    // Which of the open panel's rows the row index is.
    enum class Row : std::uint8_t {
        Strength,
        Order,
        Speed,
        Course,
        BatterStrength,
        Begin,
        Back,
        Yes,
        No,
        Host,
        Join,
    };
    std::int32_t RowCount() const;
    Row RowAt(std::int32_t i) const;
    // Steps the row's option one way (-1, +1); false for a row without one.
    static bool ChangeOption(Row row, std::int32_t way, game::MatchChoice& choice);
    TitleStep ChooseRow(Row row);
    TitleStep Back();
    void DrawPanel(graphics::IRender& renderer, const game::MatchChoice& choice) const;
    void DrawHelp(graphics::IRender& renderer, const game::MatchChoice& choice) const;

    std::int32_t entry_ = static_cast<std::int32_t>(kFreshTitleEntry);
    TitlePanel panel_ = TitlePanel::None;
    std::int32_t row_ = 0;
    // The directions held last frame (bits as the arrows') and for how many frames.
    std::uint32_t heldDirections_ = 0;
    std::int32_t heldFrames_ = 0;
    // The mouse last frame; nothing is pointed at until it has been seen once.
    float mouseX_ = 0, mouseY_ = 0;
    bool seen_ = false;
};

}  // namespace pemrok::scen

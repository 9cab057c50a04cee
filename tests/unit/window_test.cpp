/*
 * Checks how a window hands messages to its handlers and what the stock handlers do with them.
 * Dispatch offers a message to the handlers in the order they were added until one returns a
 * non-zero result, which becomes its own result. An activation message changes the window's active
 * flag before the handlers are called. Recorder handlers write what they see into a log that
 * outlives the window, so the order of calls, the flag at that moment and the handlers'
 * destruction can be compared as text.
 */
#include "app/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/window_events.h"

namespace {

namespace sys = pemrok::system;

// Records what it was offered (and its destruction) in a shared log.
class Recorder : public sys::IWindowEvent {
public:
    // The log is borrowed: it must be declared before the window that owns the handler, since the
    // destructor still writes to it.
    Recorder(std::string name, std::int32_t result, std::vector<std::string>* log)
        : name_(std::move(name)), result_(result), log_(log) {}
    ~Recorder() override { log_->push_back("~" + name_); }
    std::int32_t HandleMessage(sys::Window& window, std::uint32_t message, std::uintptr_t,
                               std::intptr_t) override {
        // The flag is read during the call, so an entry such as "a:6:1" proves it was already set
        // when the handler ran.
        log_->push_back(name_ + ":" + std::to_string(message) + ":" +
                        std::to_string(window.active()));
        return result_;
    }

private:
    std::string name_;
    std::int32_t result_;
    std::vector<std::string>* log_;
};

TEST(WindowDispatch, OffersInOrderAndStopsAtTheFirstNonZeroResult) {
    std::vector<std::string> log;
    {
        sys::Window window;
        window.AddHandler(std::make_unique<Recorder>("a", 0, &log));
        window.AddHandler(std::make_unique<Recorder>("b", 7, &log));
        window.AddHandler(std::make_unique<Recorder>("c", 1, &log));
        // 0x100 is the 256 in the log. The 7 from b ends the round, so c has no entry.
        EXPECT_EQ(window.Dispatch(0x100, 0, 0), 7);
        EXPECT_EQ(log, (std::vector<std::string>{"a:256:0", "b:256:0"}));
        // Leaves just the destructors' entries for the check after the scope.
        log.clear();
    }
    // Handlers go in list order when the window goes.
    EXPECT_EQ(log, (std::vector<std::string>{"~a", "~b", "~c"}));
}

TEST(WindowDispatch, NoHandlerClaimingItGivesZero) {
    std::vector<std::string> log;
    sys::Window window;
    EXPECT_EQ(window.Dispatch(sys::kWmPaint, 0, 0), 0);
    window.AddHandler(std::make_unique<Recorder>("a", 0, &log));
    EXPECT_EQ(window.Dispatch(sys::kWmPaint, 0, 0), 0);
    EXPECT_EQ(log.size(), 1u);
}

TEST(WindowDispatch, ActivationSetsTheActiveFlagBeforeTheHandlersSeeIt) {
    struct Case {
        std::uintptr_t wParam;
        std::int32_t active;
    };
    // The low 16 bits give the new state. A non-zero high half, be it 1, 5 or 0xFFFF, makes the
    // flag 0 whatever the low half says.
    const Case cases[] = {
        {1, 1},               // WA_ACTIVE
        {0, 0},               // WA_INACTIVE
        {2, 2},               // WA_CLICKACTIVE
        {1 | (1u << 16), 0},  // activated while minimised
        {2 | (5u << 16), 0},
        {0xFFFF0001u, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wParam);
        std::vector<std::string> log;
        sys::Window window;
        window.AddHandler(std::make_unique<Recorder>("a", 0, &log));
        // Starts from an active window, so the cases that expect 0 must really clear the flag.
        window.Dispatch(sys::kWmActivate, 1, 0);
        window.Dispatch(sys::kWmActivate, c.wParam, 0);
        EXPECT_EQ(window.active(), c.active);
        EXPECT_EQ(window.IsActive(), c.active != 0);
        EXPECT_EQ(log.back(), "a:6:" + std::to_string(c.active));
    }
    // Other messages leave the flag alone.
    sys::Window window;
    window.Dispatch(sys::kWmActivate, 1, 0);
    window.Dispatch(sys::kWmPaint, 0, 0);
    window.Dispatch(sys::kWmDestroy, 0, 0);
    EXPECT_EQ(window.active(), 1);
}

TEST(WindowEvents, DestroyPostsTheQuitThatEndsThePump) {
    std::vector<std::string> log;
    sys::Window window;
    window.AddHandler(std::make_unique<sys::DestroyEvent>());
    window.AddHandler(std::make_unique<Recorder>("after", 0, &log));
    EXPECT_EQ(window.Dispatch(sys::kWmPaint, 0, 0), 0);
    // DestroyEvent claims the message with 1, so the recorder behind it logged just the paint
    // message, 15.
    EXPECT_EQ(window.Dispatch(sys::kWmDestroy, 0, 0), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"after:15:0"}));
    EXPECT_FALSE(window.PumpMessages());
    // The quit is met once.
    EXPECT_TRUE(window.PumpMessages());
}

class PaintCounter : public sys::IPaintEvent {
public:
    void Paint(void* deviceContext) override {
        ++paints;
        lastContext = deviceContext;
    }
    int paints = 0;
    // Starts as a non-null pointer, so a null context that arrives can be told from no call at
    // all.
    void* lastContext = this;
};

TEST(WindowEvents, PaintForwardsToItsTargetAndClaimsTheMessage) {
    PaintCounter target;
    sys::Window window;
    window.AddHandler(std::make_unique<sys::PaintEvent>(&target));
    // A message other than paint is left to later handlers with 0 and doesn't reach the target.
    EXPECT_EQ(window.Dispatch(sys::kWmActivate, 1, 0), 0);
    EXPECT_EQ(target.paints, 0);
    EXPECT_EQ(window.Dispatch(sys::kWmPaint, 0, 0), 1);
    EXPECT_EQ(target.paints, 1);
    EXPECT_EQ(target.lastContext, nullptr);

    // Without a target the paint message is still claimed, and nothing is called.
    sys::Window untargeted;
    untargeted.AddHandler(std::make_unique<sys::PaintEvent>(nullptr));
    EXPECT_EQ(untargeted.Dispatch(sys::kWmPaint, 0, 0), 1);
}

}  // namespace

#pragma once
// How the game's process ends when told from outside. SIGTERM and SIGINT ask the loop
// to end as closing the window does; a watchdog ends the process itself if that has
// not happened within kEndGraceMilliseconds. A lost display ends the process at once.
// Every way writes the settings as a normal end does. Process-wide, as signal
// handlers and Xlib's error handler are; set up once, before the window.

namespace pemrok {
class ExitSettings;
}

namespace pemrok::platform {

// The status after the display connection was lost.
constexpr int kDisplayLostExitStatus = 1;
// The loop's time to end after SIGTERM or SIGINT. Past it the watchdog writes the
// settings and ends the process with 128 + the signal's number.
constexpr int kEndGraceMilliseconds = 800;

// Installs the handlers of SIGTERM and SIGINT, starts the watchdog and ignores
// SIGPIPE (a closed display connection fails a write instead). Before SDL is
// set up: SDL leaves a signal that already has a handler alone (its own would only
// post an SDL_QUIT event, lost while the loop is blocked or stuck). `settings` is
// what the forced ends write; it must live until the process ends.
void CatchEndSignals(ExitSettings* settings);
// True once SIGTERM or SIGINT has come.
bool EndRequested();
// Wakes the loop's wait for window events; the watchdog calls it (on its own thread)
// when a signal comes. Set it to null before the window goes: the call waits for a
// wake that is running.
void SetLoopWake(void (*wake)());
// Writes `message` to standard error and the settings (unless written already), then
// ends the process with `status` at once: exit()'s handlers and static destructors,
// which could talk to a window system that is gone, do not run. Any thread may call
// it; when two do, the second waits for the first to end the process.
[[noreturn]] void EndNow(int status, const char* message);

}  // namespace pemrok::platform

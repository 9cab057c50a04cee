#pragma once
// The X display connection's loss, for the process's end (app/process_end.h).

namespace pemrok::platform {

// Calls `onLost`, which must not return, when the connection to the X display is
// lost. Xlib calls exit() once its I/O error handler returns, and exit() would run
// the static destructors on the dead connection, where destroying a window waits
// forever. Installed after the window system is set up, so that it replaces any
// handler the window system installed; harmless when the game is not on X.
void OnDisplayLost(void (*onLost)());

}  // namespace pemrok::platform

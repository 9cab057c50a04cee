// The game's entry point: reads the command line, settles where the data and the
// pitch recording are, runs the game and reports a fatal Exception.

#include <clocale>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/file_places.h"
#include "app/game.h"
#include "app/platform.h"
#include "base/exception.h"

int main(int argc, char** argv) {
    // Every text of the game is UTF-8; X11 converts the window title and the message
    // box text by the character type of the locale, which is ASCII until set.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    pemrok::system::CommandLine commandLine;
    try {
        commandLine = pemrok::system::ParseCommandLine(arguments);
    } catch (const pemrok::system::UsageError& error) {
        std::fprintf(stderr, "yorutemu: %s\nTry \"yorutemu --help\" for the options.\n",
                     error.what());
        return pemrok::system::kUsageExitStatus;
    }
    if (commandLine.help) {
        std::fputs(pemrok::system::UsageText().c_str(), stdout);
        return 0;
    }
    if (commandLine.version) {
        std::printf("yorutemu %s\n", YORUTEMU_VERSION);
        return 0;
    }

    // Outside the try: after a throw it is taken down once the message has been shown.
    // Never a static: exit(), which a library may call while the game runs, would run
    // its destructor against a display that may be gone.
    pemrok::Game game;
    int status = 0;
    try {
        pemrok::system::SettleIn(pemrok::system::FindOwnFilePlaces());
        if (commandLine.host || commandLine.join) {
            pemrok::NetPlayOptions net;
            net.hosting = commandLine.host;
            net.address = commandLine.joinAddress;
            net.port = commandLine.netPort;
            game.PlayOverNetwork(net);
        }
        status = game.Run();
    } catch (const pemrok::system::Exception& exception) {
        pemrok::platform::ShowFatalMessage(exception.Message());
        status = pemrok::platform::kFatalExitStatus;
    }
    return status;
}

// The game's entry point: reads the command line, settles where the data and the
// pitch recording are, runs the one registered application and reports a fatal
// Exception.

#include <clocale>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/file_places.h"
#include "app/game.h"
#include "app/platform.h"
#include "base/exception.h"

namespace {

// Registers itself as the application during static initialisation.
pemrok::Game game;

}  // namespace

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
        pemrok::system::Application* application = pemrok::system::Application::Registered();
        if (application == nullptr) {
            pemrok::system::Throw("アプリケーションの実体が作成されていません");
        }
        status = application->Run();
    } catch (const pemrok::system::Exception& exception) {
        pemrok::platform::ShowFatalMessage(exception.Message());
        status = pemrok::platform::kFatalExitStatus;
    }
    return status;
}

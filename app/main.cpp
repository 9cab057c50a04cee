// The game's entry point: runs the one registered application and reports a fatal
// Exception. It reads no arguments.

#include <clocale>

#include "app/application.h"
#include "app/exception.h"
#include "app/game.h"
#include "app/platform.h"

namespace {

// Registers itself as the application during static initialisation.
pemrok::Game game;

}  // namespace

int main() {
    // Every text of the game is UTF-8; X11 converts the window title and the message
    // box text by the character type of the locale, which is ASCII until set.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    int status = 0;
    try {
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

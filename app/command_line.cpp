/*
 * Turns the program's arguments into a CommandLine and produces the usage text. AddOptions
 * describes the options once for both uses, so the help matches what is parsed. Values are checked
 * while parsing, and ParseCommandLine then splits the address and converts the ports, relying on
 * those checks.
 */
#include "app/command_line.h"

#include "base/port_number.h"

namespace pemrok::system {

namespace {

// Splits HOST or HOST:PORT (an IPv6 address is not taken: ENet here speaks IPv4).
CLI::Validator JoinAddressCheck() {
    // An empty string means the value is accepted; other text is the error shown. The last colon
    // splits the value, so ":5000" is refused for its missing host, while "den" passes without a
    // port.
    return CLI::Validator(
        [](std::string& value) -> std::string {
            const std::size_t colon = value.rfind(':');
            if (colon == 0 || value.empty()) return "the host's name or address is missing";
            if (colon != std::string::npos && !PortNumber(value.substr(colon + 1))) {
                return NotAPort(value.substr(colon + 1));
            }
            return "";
        },
        "");
}

// Every option the game takes, in the order the usage text lists them.
void AddOptions(CLI::App& app, CommandLine& line, std::string& hostPort, std::string& join) {
    // The options keep references to line, hostPort and join, so these must live until parsing is
    // over.
    PrepareApp(app, "usage: yorutemu [OPTION]");
    app.description(
        "ヨルテム。: table-top baseball for two players who share one keyboard, or play\n"
        "over the network, or for one player against the computer.\n"
        "On the title screen Z starts a match, X one against the computer; yorutemu(6)\n"
        "lists every key.");
    app.add_flag("--help", line.help, "this text");
    app.add_flag("--version", line.version, "the version of the game");
    CLI::Option* host =
        app.add_option("--host", hostPort,
                       "network play: wait for the other machine (side 1; UDP port 47610\n"
                       "by default)")
            ->expected(0, 1)
            ->type_name("[PORT]")
            ->check(PortCheck());
    app.add_option("--join", join,
                   "network play: join the machine at HOST that waits with --host (side 2)")
        ->type_name("HOST[:PORT]")
        ->check(JoinAddressCheck())
        ->excludes(host);
    app.footer(
        "The keys of each pitch are written to pitch_data.txt: in $XDG_DATA_HOME/yorutemu/\n"
        "(by default ~/.local/share/yorutemu/) when the game is installed, in the working\n"
        "directory when it runs from its build tree.\n"
        "Network play: start \"yorutemu --host\" on one machine, \"yorutemu --join HOST\" on\n"
        "the other; both need the same version and data files. Each player uses either\n"
        "key cluster (or a pad) for their own side; Esc pauses both machines.\n"
        "A report of a network match whose machines disagreed is written to\n"
        "$XDG_DATA_HOME/yorutemu/desync-*.txt.\n"
        "Exit status: 0 done, 2 bad command line, 255 the game failed (the message says why).");
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    std::string hostPort;
    std::string join;
    CLI::App app;
    AddOptions(app, line, hostPort, join);
    ParseArguments(app, arguments);
    // --host may come without a port, leaving hostPort empty, so the count tells whether it was
    // given.
    line.host = app.count("--host") > 0;
    line.join = app.count("--join") > 0;
    // Dereferenced without a test, so PortCheck must accept only what PortNumber can read. Without
    // a port, netPort keeps its default.
    if (!hostPort.empty()) line.netPort = *PortNumber(hostPort);
    if (line.join) {
        const std::size_t colon = join.rfind(':');
        // "den:5000" gives "den" and port 5000. With no colon, substr up to npos takes the whole
        // text and netPort is left alone.
        line.joinAddress = join.substr(0, colon);
        if (colon != std::string::npos) line.netPort = *PortNumber(join.substr(colon + 1));
    }
    return line;
}

// Nothing is parsed here; the locals exist only because AddOptions needs targets to bind.
std::string UsageText() {
    CommandLine line;
    std::string hostPort;
    std::string join;
    CLI::App app;
    AddOptions(app, line, hostPort, join);
    return app.help();
}

}  // namespace pemrok::system

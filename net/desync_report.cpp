/*
 * Turns a session's desync into a text file: first the facts of the session as labelled lines,
 * then the state, then one line per recorded frame with both sides' inputs. The session supplies
 * the hashes and counters, the recorded game the inputs, and the caller the rest. The path comes
 * back only if the file could be opened.
 */
#include "net/desync_report.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "net/messages.h"
#include "net/state_hash.h"

namespace pemrok::net {
namespace {

// Keys and buttons go out in hexadecimal, the rest in decimal: keys 0x11, cursor 1.5 and 2,
// buttons 1 and wheel -1 give "00000011 1.50 2.00 01 -1".
void WriteSide(std::ostream& out, const SideInput& side) {
    char text[96];
    std::snprintf(text, sizeof text, "%08" PRIx32 " %.2f %.2f %02x %d", side.keys, side.mouseX,
                  side.mouseY, side.mouseButtons, side.wheel);
    out << text;
}

// Local date and time, for a file name that sorts.
std::string Stamp() {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32];
    std::tm local{};
    localtime_r(&now, &local);
    // The fields run from year to second with leading zeros, so text order is time order; 15
    // characters and the terminator fit the buffer.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

}  // namespace

std::string WriteDesyncReport(const std::string& directory, const RollbackSession& session,
                              const RecordedGame& recorded, const DesyncReportFacts& facts) {
    // This check comes before anything touches the disk, and it is what makes the dereference of
    // DesyncReport() below valid.
    if (directory.empty() || !session.DesyncReport()) return {};
    std::error_code error;
    // The error is not looked at here: without the directory, opening the file fails and the empty
    // string is returned.
    std::filesystem::create_directories(directory, error);
    const std::string path =
        directory + "/desync-" + Stamp() + "-side" + std::to_string(facts.localSide) + ".txt";
    std::ofstream out(path);
    if (!out) return {};
    const Desync& desync = *session.DesyncReport();
    const SessionStats& stats = session.Stats();
    out << "yorutemu network desync report\n"
        << "protocol " << kProtocolVersion << "\n"
        << "side " << facts.localSide << (facts.hosting ? " (host)" : " (joined)") << "\n"
        << "input_delay " << facts.inputDelay << "\n"
        << "desync_frame " << desync.frame << "\n"
        << "found_by " << (session.DesyncFoundByPeer() ? "peer" : "this_machine") << "\n"
        << "local_hash " << HashHex(desync.localHash) << "\n"
        << "remote_hash " << HashHex(desync.remoteHash) << "\n"
        << "current_frame " << session.CurrentFrame() << "\n"
        << "confirmed_frames " << session.ConfirmedFrames() << "\n"
        << "rollbacks " << stats.rollbacks << " resimulated " << stats.framesResimulated
        << " stalled " << stats.stalledFrames << " bad_packets " << stats.badPackets << "\n";
    out << "state " << facts.state << "\n";
    // Side 1, then side 2: keys, cursor x and y, mouse buttons, wheel.
    const std::vector<SidesInput>& inputs = recorded.Inputs();
    out << "inputs " << inputs.size() << "\n";
    for (std::size_t f = 0; f < inputs.size(); ++f) {
        out << f << ' ';
        WriteSide(out, inputs[f][0]);
        out << " | ";
        WriteSide(out, inputs[f][1]);
        out << '\n';
    }
    return out ? path : std::string();
}

}  // namespace pemrok::net

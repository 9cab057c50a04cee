#pragma once
// The hash of the data files a match reads, for the handshake: two machines whose
// generated data/ differs in one byte must not play one match, since their updates
// would drift apart. Every regular file under the folder, taken in the order of their
// paths relative to it (with '/' between names), each path and its bytes hashed in
// turn, so the value is the same on every machine with the same files.

#include <cstdint>
#include <optional>
#include <string>

namespace pemrok::net {

// nullopt when `folder` is not a readable folder or one of its files cannot be read.
std::optional<std::uint64_t> HashDataFolder(const std::string& folder);

}  // namespace pemrok::net

#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace ruxa {

// Files named on the command line: a key script to read, a recording to
// write. The player names them, but a name can still be a FIFO that would
// block, a device that never ends or a folder: each is refused at once, with
// a reason in French, never waited on.

// The largest key script read: about 800,000 presses, more than a day of
// keys held down.
constexpr std::size_t largestKeyScript = std::size_t{16} << 20;

// The host's reason for a failure (an errno value), said in the game's
// language.
std::string reasonOf(int error);

// The whole of a regular file of at most `limit` bytes; otherwise nothing,
// and the reason in `error`.
std::optional<std::string> readOptionFile(const std::filesystem::path& file, std::size_t limit, std::string* error);

// A regular file made or emptied for writing; otherwise (a folder, a FIFO, a
// device) nothing, and the reason in `error`. Nothing is emptied that is
// refused.
std::FILE* createOptionFile(const std::filesystem::path& file, std::string* error);

}  // namespace ruxa

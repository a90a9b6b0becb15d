#include "services/dialogs/file_listing.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "services/clock/costs.h"
#include "services/errors/run_time_error.h"
#include "services/files/file_names.h"
#include "services/files/number_text.h"
#include "services/text/cp437.h"

namespace ruxa {

namespace {

namespace fs = std::filesystem;

constexpr int entryWidth = 18;
constexpr int rowWidth = 40;

void writeCharacters(TextScreen& text, std::string_view characters) {
  for (char c : characters) text.characterOut(static_cast<std::uint8_t>(c));
}

// The host has no drives: the game folder stands as a folder on drive C, under
// its own name in upper case ("C:\RUXA"); a folder without a name is the root.
std::string directoryLine(const fs::path& gameFolder) {
  fs::path folder = fs::absolute(gameFolder).lexically_normal();
  if (folder.filename().empty()) folder = folder.parent_path();
  std::string name = cp437(folder.filename().string());
  std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
  return "C:\\" + name;
}

// Base name in 8 columns, extension with its dot in 4, then the folder mark.
std::string entryText(const Place& entry) {
  const std::string& name = entry.name;
  const std::size_t dot = std::min(name.find('.'), name.size());
  std::string base = name.substr(0, dot), extension = name.substr(dot);
  base.resize(8, ' ');
  extension.resize(4, ' ');
  return base + extension + (entry.kind == EntryKind::Folder ? "<DIR> " : "      ");
}

// The number text holds what a 32-bit count can; a larger drive shows that much.
int freeSpaceShown(std::uintmax_t bytes) {
  constexpr std::uintmax_t largest = std::numeric_limits<std::int32_t>::max();
  return static_cast<int>(std::min(bytes, largest));
}

}  // namespace

void listFiles(TextScreen& text, const GameFolder& folder, VirtualClock& clock, std::string_view pattern) {
  const std::vector<Place> matches = folder.match(pattern);  // an invalid pattern writes nothing
  writeCharacters(text, directoryLine(folder.root()));
  text.lineEnd();
  if (matches.empty()) raise(errors::fileNotFound, std::string(pattern));

  for (const Place& entry : matches) {
    clock.charge(costs::directoryEntry);
    writeCharacters(text, entryText(entry));
    if ((text.column() - 1) + entryWidth >= rowWidth) text.lineEnd();
  }
  text.lineEnd();
  text.printText(numberText(freeSpaceShown(folder.freeSpace())), false);
  writeCharacters(text, "octets libres");
  text.lineEnd();
}

}  // namespace ruxa

/*
 * Reads a map file with the game's own data-file reader to count the numbers the game takes and
 * keep the first mapCells of them as cell codes. When the count falls short or runs over,
 * findCauses reads the same file twice more, once as lines through the game's line reader and once
 * as raw bytes through the folder, to say why. OpenMap opens the file as number 1 and closes every
 * data file when it leaves scope, so each pass starts on a fresh file.
 */
#include "tools/pack_game/map_reading.h"

#include <fcntl.h>

#include <algorithm>

#include "game/rules.h"

namespace ruxa {

namespace {

constexpr char endOfText = 26;

struct OpenMap {
  // The destructor closes all data files, not just number 1, so no other data file may be open
  // while an OpenMap lives.
  OpenMap(Services& svc, const std::string& file) : svc(svc) { svc.openDataFile(file, 1, DataFileMode::Input); }
  ~OpenMap() { svc.dataFiles().closeAll(); }
  Services& svc;
};

// The lines as the game's line reader gives them: a CR ends one (with the
// LF after it), an LF alone stays inside it, byte 26 ends the text.
std::vector<std::string> linesOf(Services& svc, const std::string& file) {
  std::vector<std::string> lines;
  // Lines are read until readLine throws, at the end or on any error, which is swallowed; at most
  // 1000 lines are kept.
  const OpenMap open(svc, file);
  try {
    while (lines.size() < 1000) lines.push_back(svc.readLine(1));
  } catch (const RunTimeError&) {
  }
  return lines;
}

// The start of the file, far past any map's end, as the file holds it.
std::string firstBytes(Services& svc, const std::string& file) {
  // At most 65,536 bytes are read.
  constexpr std::size_t enough = 1 << 16;
  const GameFolder& folder = svc.folder();
  const HostFile host = folder.open(folder.find(file), O_RDONLY, file);
  std::string bytes(std::min<std::size_t>(static_cast<std::size_t>(host.size()), enough), '\0');
  // The string shrinks to what readAt really gave.
  bytes.resize(host.readAt(0, bytes.data(), bytes.size()));
  return bytes;
}

// Strips spaces and tabs at both ends: "  1,2 \t" becomes "1,2", and a line of only blanks becomes
// "".
std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// Why the count or the places differ from ten rows of 16 numbers.
void findCauses(Services& svc, const std::string& file, MapReading& reading) {
  const std::string count = std::to_string(reading.numbers);
  const std::vector<std::string> lines = linesOf(svc, file);
  // A CR ends a line and a lone LF stays inside it, so any '\n' within a line means LF line ends;
  // rows are then merged, and the per-line checks below are skipped.
  const bool linefeeds =
      std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find('\n') != std::string::npos; });
  if (linefeeds)
    reading.causes.push_back({false, "LF line ends: the game reads " + count + " numbers (a map needs CR LF)"});
  for (std::size_t k = 0; k < lines.size() && !linefeeds; ++k) {
    const std::string line = trimmed(lines[k]);
    // An empty last line is not reported.
    const bool last = k + 1 == lines.size();
    if (line.empty() && !last)
      reading.causes.push_back({false, "line " + std::to_string(k + 1) +
                                           " is empty: the game reads one more 0 there, and every later cell "
                                           "moves one place"});
    else if (!line.empty() && line.back() == ',')
      reading.causes.push_back({false, "row " + std::to_string(k) +
                                           " ends with a comma: the game reads one more 0 there, and every later "
                                           "cell moves one place"});
  }
  const std::string bytes = firstBytes(svc, file);
  const std::size_t stop = bytes.find(endOfText);
  // Reported only when some digit follows the byte 26, so a 26 at the very end of the file is not
  // reported.
  if (stop != std::string::npos && bytes.find_first_of("0123456789", stop) != std::string::npos)
    reading.causes.push_back({false, "a byte 26 at byte " + std::to_string(stop) +
                                         " ends the text for the game: it reads " + count +
                                         " numbers and nothing after it"});
  // An excess is only a warning, and is given only when no other cause explains the count: 170
  // numbers with a trailing comma give only the comma cause.
  if (reading.numbers > rules::mapCells && reading.causes.empty())
    reading.causes.push_back(
        {true, "holds " + count + " numbers: the game reads the first 160 and never the rest"});
}

}  // namespace

MapReading readMapAsTheGame(Services& svc, const std::string& file) {
  MapReading reading;
  try {
    // The try block's scope closes the file before findCauses reopens it as number 1.
    const OpenMap open(svc, file);
    for (; reading.numbers < mapReadLimit; ++reading.numbers) {
      const std::int16_t value = svc.readNumber(1);
      // Numbers past mapCells are counted but not stored.
      if (reading.numbers < rules::mapCells) reading.cells.codes[reading.numbers] = value;
    }
  } catch (const RunTimeError& error) {
    // A failure after mapCells numbers is dropped, since the map is already whole.
    if (reading.numbers < rules::mapCells) reading.failure = error;
    // Any error other than reading past the end, before the map is whole, returns with no causes;
    // the end of input falls through so the causes explain the short count.
    if (error.number != errors::inputPastEnd && reading.numbers < rules::mapCells) return reading;
  }
  if (reading.numbers == 0 && reading.failure && reading.failure->number != errors::inputPastEnd) return reading;
  // Runs even on a playable reading, so a full map with LF ends or a stray byte 26 still gets its
  // causes.
  findCauses(svc, file, reading);
  return reading;
}

}  // namespace ruxa

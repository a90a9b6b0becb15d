// The whole folder as the game reads it: the files copied out cleanly, then
// each read with the game's own services (its number reader, its line
// reader, its picture loader), the maps' rules, and the search.
#include "tools/checking/pack_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "services/files/number_text.h"
#include "services/platform/headless/headless_platform.h"
#include "services/services.h"
#include "game/rules.h"
#include "tools/checking/clean_copy.h"
#include "tools/checking/game_files.h"
#include "tools/checking/landing.h"
#include "tools/pack_game/map_reading.h"
#include "tools/solving/key_recorder.h"

namespace ruxa::checking {

namespace {

// The error's message followed by its number, the form every reported RunTimeError takes in a
// finding.
std::string errorText(const RunTimeError& error) {
  return std::string(errorMessage(error.number)) + " (error " + std::to_string(error.number) + ")";
}

// A Fault about a whole file: screen is 0, so where() prints a given line as "line n", and the
// default -1 leaves it out.
Finding fileFault(const std::string& file, std::string message, int line = -1) {
  return {Severity::Fault, 0, line, -1, file, std::move(message)};
}

// The game's own reading of a picture: a block larger than its buffer, or a
// file that ends inside its block, is refused by the loader; a picture that
// does not lie on the screen where it is drawn is never shown.
void checkPictures(Services& svc, const CleanCopy& copy, std::vector<Finding>& out) {
  std::map<std::string, std::pair<int, int>> sizes;  // of the pictures loaded, by file
  for (const ImageBufferFile& picture : imageBuffers()) {
    // A file that was not copied already has its fault from CleanCopy.
    if (!picture.hasFile() || !copy.has(picture.file())) continue;
    const std::string file = picture.file();
    // The buffer's size comes from picture.highestIndex, and sizeInBytes() is the room that the
    // messages below compare against.
    ImageBuffer buffer = svc.createImageBuffer(picture.highestIndex);
    try {
      svc.loadImageFile(buffer, file);
    } catch (const RunTimeError& error) {
      out.push_back(fileFault(file, "the game's loader refuses it: " + errorText(error) +
                                                "; it must hold one picture in at most " +
                                                std::to_string(buffer.sizeInBytes()) + " bytes after its header"));
      continue;
    }
    const int w = buffer.width(), h = buffer.height();
    const std::string size = std::to_string(w) + " x " + std::to_string(h);
    sizes[file] = {w, h};
    // Only the first of these three problems that applies is reported.
    if (w == 0 || h == 0) {
      out.push_back(fileFault(file, "an empty picture (" + size + "): it is never drawn"));
    } else if (4 + static_cast<std::size_t>(w) * h > buffer.sizeInBytes()) {
      // Four bytes more than one per pixel: 100 x 50 needs 4 + 5000 = 5004 bytes, so a buffer of
      // 5000 is reported here.
      out.push_back(fileFault(file, "a picture of " + size + " needs " + std::to_string(4 + w * h) +
                                                " bytes; its buffer holds " + std::to_string(buffer.sizeInBytes())));
    } else if (w > picture.maxWidth || h > picture.maxHeight) {
      out.push_back(fileFault(file, "a picture of " + size + " does not fit on the screen " + picture.place +
                                                ": at most " + std::to_string(picture.maxWidth) + " x " +
                                                std::to_string(picture.maxHeight)));
    }
  }
  // This second pass runs once every size is known: an entry with maskOf set is a mask, and it
  // must match the size of the picture it masks; a pair is compared only if both loaded.
  for (const ImageBufferFile& picture : imageBuffers()) {
    if (!picture.maskOf) continue;
    const auto mask = sizes.find(picture.file()), shown = sizes.find(picture.maskOf);
    if (mask != sizes.end() && shown != sizes.end() && mask->second != shown->second)
      out.push_back({Severity::Warning, 0, -1, -1, picture.file(),
                     "a mask of " + std::to_string(mask->second.first) + " x " + std::to_string(mask->second.second) +
                         " for a picture of " + std::to_string(shown->second.first) + " x " +
                         std::to_string(shown->second.second) + ": the edges show the background or a block"});
  }
}

// A text file of the copy open as file number 1, closed on every way out.
struct OpenFile {
  // Every reader uses file number 1, so one file is open at a time; the destructor closes all data
  // files, so a throw out of the reading still closes it.
  OpenFile(Services& svc, const std::string& file) : svc(svc) { svc.openDataFile(file, 1, DataFileMode::Input); }
  ~OpenFile() { svc.dataFiles().closeAll(); }
  Services& svc;
};

// The game reads each colour line as text up to the first blank, then up to
// the next blank, then the rest: two blanks in a row shift the fields.
std::string takeField(std::string& line) {
  // With no blank the field is empty and the line stays whole. For "10  20 30" the result is "10
  // ", then " " from the second blank, which leaves "20 30" as the third field.
  const std::size_t blank = line.find(' ');
  const std::size_t p = blank == std::string::npos ? 0 : blank + 1;
  std::string field = line.substr(0, p);
  line = line.substr(p);
  return field;
}

// One colour line, read as the game reads it and as a reader would: three
// numbers from 0 to 255 with one blank between them.
void checkColourLine(Services& svc, const std::string& file, int colour, int line, const std::string& text,
                     std::vector<Finding>& out) {
  const std::string name = "colour " + std::to_string(colour) + " \"" + text + "\"";
  std::string rest = text;
  // A braced list is evaluated left to right, and this relies on that because each takeField
  // shortens rest.
  const std::string fields[3] = {takeField(rest), takeField(rest), rest};
  int values[3];
  for (int k = 0; k < 3; ++k) {
    try {
      // The game's number reader, then its rounding; a field it refuses ends the check of this
      // line with one finding.
      values[k] = svc.roundToInteger(textToNumber(fields[k]));
    } catch (const RunTimeError& error) {
      out.push_back(fileFault(file, name + ": " + errorText(error), line));
      return;
    }
  }
  // said holds the numbers a person sees, split at each run of blanks and not rounded. Any
  // difference from values is reported: a fourth number gives four entries against three, and 10.4
  // stays 10.4 while the game rounds it to 10.
  std::vector<double> said;
  for (std::size_t at = 0; (at = text.find_first_not_of(' ', at)) != std::string::npos;) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    said.push_back(textToNumber(text.substr(at, end - at)));
    at = end;
  }
  if (said != std::vector<double>{double(values[0]), double(values[1]), double(values[2])}) {
    out.push_back(fileFault(file, name + " is read as " + std::to_string(values[0]) + ", " +
                                      std::to_string(values[1]) + ", " + std::to_string(values[2]) +
                                      ": write three numbers separated by one blank",
                            line));
  } else if (std::any_of(values, values + 3, [](int v) { return v < 0 || v > 255; })) {
    // The range is checked only once the game's reading agrees with the text.
    out.push_back(fileFault(file, name + ": each component goes from 0 to 255", line));
  }
}

void checkPalette(Services& svc, std::vector<Finding>& out) {
  const std::string file = paletteFile;
  const OpenFile open(svc, file);
  try {
    std::string header = svc.readItem(1);
    for (char& c : header) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (header != "JASC-PAL") {
      out.push_back(fileFault(file, "the first line is not \"JASC-PAL\": the game keeps every default colour", 1));
      return;
    }
    svc.readItem(1);
    const int count = svc.readNumber(1);
    if (count < 1 || count > 256)
      out.push_back(fileFault(file, "a count of " + std::to_string(count) + " colours: the game sets " +
                                        (count < 1 ? "no colour" : "256 colours, then starts again from entry 0"),
                              3));
    for (int i = 0; i < count && i < 256; ++i) {
      const int line = 4 + i;
      std::string text;
      try {
        text = svc.readItem(1);
      } catch (const RunTimeError& error) {
        // A missing colour line ends the palette check with this one finding.
        out.push_back(fileFault(file, "the file ends before colour " + std::to_string(i) + ": " + errorText(error),
                                line));
        return;
      }
      checkColourLine(svc, file, i, line, text, out);
    }
  } catch (const RunTimeError& error) {
    // Catches failures reading the header, the second line or the count, and any RunTimeError from
    // the colour checks not caught inside them.
    out.push_back(fileFault(file, "cannot be read as a palette: " + errorText(error)));
  }
}

// Line n of the closing text stands on text row n + 2 from column 7: 21
// lines fit without scrolling, and 34 characters fit a row.
constexpr int closingLinesShown = 21, closingLineRoom = 34, closingLineClear = 31;

// n counts lines from 1 and is the line reported. A 33-character line draws a warning and a
// 35-character line a fault. A 22nd line before "...." draws a fault that ends the check.
void checkClosingText(Services& svc, std::vector<Finding>& out) {
  const std::string file = closingTextFile;
  const OpenFile open(svc, file);
  for (int n = 1;; ++n) {
    std::string line;
    try {
      line = svc.readLine(1);
    } catch (const RunTimeError&) {
      // Any read error is taken as the end of the file.
      out.push_back({Severity::Warning, 0, -1, -1, file,
                     "no line \"....\" ends the text: the game ends it at the end of the file"});
      return;
    }
    if (line == "....") return;
    // The count is checked before the length, so the first line past the limit gets one finding
    // and the rest are not read.
    if (n > closingLinesShown) {
      out.push_back(fileFault(file,
                              "more than " + std::to_string(closingLinesShown) +
                                  " lines before \"....\": the text scrolls the pictures away or is cut off",
                              n));
      return;
    }
    if (static_cast<int>(line.size()) > closingLineRoom)
      out.push_back(fileFault(file, std::to_string(line.size()) + " characters: at most " +
                                        std::to_string(closingLineRoom) + " fit the row",
                              n));
    else if (static_cast<int>(line.size()) > closingLineClear)
      out.push_back({Severity::Warning, 0, n, -1, file,
                     std::to_string(line.size()) + " characters: beyond " + std::to_string(closingLineClear) +
                         " the line runs over the pictures at the right edge"});
  }
}

// The game's number reader on a map: the 160 codes it plays, or the fault,
// and why it reads them so when that is not what the file seems to say.
std::optional<CellCodes> readMap(Services& svc, int screen, std::vector<Finding>& out) {
  const std::string file = mapFile(screen);
  // readMapAsTheGame does the reading; each cause it gives becomes a finding on this screen, a
  // warning or a fault as the cause marks it.
  const MapReading reading = readMapAsTheGame(svc, file);
  for (const MapReading::Cause& cause : reading.causes)
    out.push_back({cause.warning ? Severity::Warning : Severity::Fault, screen, -1, -1, file, cause.text});
  if (reading.playable()) return reading.cells;
  const int n = reading.numbers;
  const RunTimeError& error = *reading.failure;
  // n numbers were read before the failure, so with 16 columns (0 to 15), n = 37 points at row 2,
  // column 5, reported as "number 38". Running past the end adds the count only when no cause
  // already explains it.
  if (error.number != errors::inputPastEnd)
    out.push_back({Severity::Fault, screen, n / mapColumns, n % mapColumns, file,
                   "number " + std::to_string(n + 1) + ": " + errorText(error)});
  else if (reading.causes.empty())
    out.push_back({Severity::Fault, screen, -1, -1, file, "holds " + std::to_string(n) + " numbers: a map needs 160"});
  return std::nullopt;
}

// Builds text such as "screen 3, row 9, column 4"; for screen 0 the row is a line of a text file
// and is printed as "line n".
std::string where(const Finding& f) {
  std::string text;
  auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (f.screen > 0) add("screen " + std::to_string(f.screen));
  if (f.screen > 0 && f.row >= 0) add("row " + std::to_string(f.row));
  if (f.screen == 0 && f.row >= 0) add("line " + std::to_string(f.row));
  if (f.column >= 0) add("column " + std::to_string(f.column));
  return text;
}

constexpr const char* keyScriptHeader =
    "# The winning run of this game folder, found by ruxa-check: a new game,\n"
    "# the ten screens crossed without losing a life, then the closing text.\n"
    "# Replay it: ruxa --dir <game folder> --keys <this file>\n";

// The screens after one that could not be crossed, each alone: the hero
// enters at the left edge at the height of the floor at the right edge of
// the screen before (from the top when that one has none).
void searchScreensAfter(int failed, const CleanCopy& copy, const std::array<CellCodes, 10>& maps,
                        const CheckOptions& options, PackReport& report) {
  // Runs only for screens after failed, so nothing is searched when failed is 10. Each screen
  // starts with rules::startingLives.
  for (int screen = failed + 1; screen <= 10; ++screen) {
    // The entry height is where a fall at x 300 from y 0 ends on the previous map if it ends on
    // ground, and 0 otherwise.
    const Landing before = fall(maps[screen - 2], 300, 0);
    GameState entry;
    entry.screenNo = static_cast<std::int16_t>(screen);
    entry.heroY = static_cast<std::int16_t>(before.kind == Landing::Kind::Ground ? before.y : 0);
    entry.lives = rules::startingLives;
    const solving::ScreenProof proof = solving::solveScreen(copy.path(), entry, options.placeLimit);
    if (proof.crossed) continue;
    const std::string from = "from the left edge at y " + std::to_string(entry.heroY);
    // The reason given is the first that holds: the hero never stands, the bound was met, or there
    // is no way across.
    report.findings.push_back(
        {Severity::Fault, screen, -1, -1, mapFile(screen),
         !proof.stood   ? from + ", the hero never comes to stand"
         : proof.gaveUp ? from + ", the search gave up after " + std::to_string(proof.figures.explored) +
                              " standing places: no proof either way (--places raises the bound)"
                        : from + ", no way across to the right without losing a life (" +
                              std::to_string(proof.figures.explored) + " standing places tried)"});
  }
}

void search(const CleanCopy& copy, const std::array<CellCodes, 10>& maps, const CheckOptions& options,
            PackReport& report) {
  // The whole game is searched from a new game. On failure the proof kind is stored and one fault
  // goes to the furthest screen reached, with no file when that screen is 0.
  report.solution = solving::solveScreens(copy.path(), options.placeLimit);
  const solving::Solution& solution = report.solution;
  if (!solution.won) {
    const int screen = solution.furthestScreen;
    const long places = screen > 0 ? solution.screens[screen - 1].explored : 0;
    report.proof = solution.gaveUp ? Proof::GaveUp : Proof::NotCrossed;
    report.findings.push_back(
        {Severity::Fault, screen, -1, -1, screen > 0 ? mapFile(screen) : "",
         solution.gaveUp ? "the search gave up after " + std::to_string(places) +
                               " standing places without finding the way across: no proof either way "
                               "(--places raises the bound)"
         : screen > 0 ? "no way across to the right without losing a life, from where the hero enters (" +
                            std::to_string(places) + " standing places tried)"
                      : "a new game never comes to stand on ground"});
    // The later screens are then searched alone, so one blocked screen does not hide faults behind
    // it; a furthest screen of 0 starts them from screen 2.
    searchScreensAfter(std::max(screen, 1), copy, maps, options, report);
    return;
  }
  report.proof = Proof::Won;
  // A recording is made only when asked for. Its own problem is taken first, else the replay
  // check's, and either becomes a fault while proof stays Won, so playable() returns false.
  if (!options.keyScript) return;
  const solving::Recording recording = solving::recordPlan(copy.path(), solution.plan);
  std::string problem = recording.problem;
  if (problem.empty()) problem = solving::checkReplay(copy.path(), recording);
  if (!problem.empty()) {
    report.findings.push_back({Severity::Fault, 0, -1, -1, "", "the winning run could not be recorded: " + problem});
    return;
  }
  report.keyScript = solving::keyScriptText(recording, keyScriptHeader);
}

}  // namespace

// The file name, or "ruxa" when the finding names none, then where() when it gives anything, then
// the severity and the message.
std::string findingLine(const Finding& f) {
  std::string line = f.file.empty() ? "ruxa" : f.file;
  if (const std::string place = where(f); !place.empty()) line += ": " + place;
  line += f.severity == Severity::Fault ? ": fault: " : ": warning: ";
  return line + f.message;
}

// Warnings never make a pack unplayable; a single fault, or any proof other than Won, does.
bool PackReport::playable() const {
  if (proof != Proof::Won) return false;
  for (const Finding& f : findings)
    if (f.severity == Severity::Fault) return false;
  return true;
}

PackReport checkPack(const std::filesystem::path& folder, const CheckOptions& options) {
  PackReport report;
  std::vector<Finding>& out = report.findings;
  // The copy adds a fault for each file it could not take, and the headless platform is rooted at
  // the copy, so the game's services read only there.
  const CleanCopy copy(folder, out);
  HeadlessPlatform platform(copy.path());
  Services svc(platform.platform());

  checkPictures(svc, copy, out);
  // The palette and the closing text are read only when copied; checkPictures makes the same test
  // for each picture itself.
  if (copy.has(paletteFile)) checkPalette(svc, out);
  if (copy.has(closingTextFile)) checkClosingText(svc, out);
  std::array<CellCodes, 10> maps{};
  bool allMaps = true;
  for (int screen = 1; screen <= 10; ++screen) {
    std::optional<CellCodes> cells;
    // A map that is missing or unreadable leaves cells empty, so allMaps turns false and neither
    // checkNeighbours nor the search runs; its zeroed entry in maps is then never used.
    if (copy.has(mapFile(screen))) cells = readMap(svc, screen, out);
    if (!cells) {
      allMaps = false;
      continue;
    }
    maps[screen - 1] = *cells;
    // Rule findings carry their screen number, so they do not stop the search below.
    const std::vector<Finding> rules = checkMap(screen, *cells);
    out.insert(out.end(), rules.begin(), rules.end());
  }
  if (allMaps) {
    const std::vector<Finding> edges = checkNeighbours(maps);
    out.insert(out.end(), edges.begin(), edges.end());
  }
  // Only faults with screen 0 count here: those from the copy, the pictures, the palette and the
  // closing text.
  const bool filesSound = std::none_of(out.begin(), out.end(), [](const Finding& f) {
    return f.severity == Severity::Fault && f.screen == 0;
  });
  if (options.search && filesSound && allMaps) search(copy, maps, options, report);
  return report;
}

}  // namespace ruxa::checking

/*
 * Keeps all screens of a pack in memory for editing. Each screen is read as the game reads it,
 * painted cell by cell, undone and redone in strokes, checked, and written back when modified.
 * Every edit goes to the current screen through current(), so a stroke must end before the current
 * screen changes. For that reason showScreen, undo, redo, beginStroke and save each call endStroke
 * first.
 */
#include "tools/editing/map_editor.h"

#include <algorithm>

#include "services/errors/run_time_error.h"
#include "tools/editing/map_file.h"
#include "tools/pack_game/map_reading.h"

namespace ruxa::editing {

MapEditor::MapEditor(const std::filesystem::path& pack, int screenNo)
    : platform_(std::make_unique<HeadlessPlatform>(pack)),
      services_(std::make_unique<Services>(platform_->platform())) {
  // Every screen is read here, so neighbour checks and saving have all of them.
  for (int n = 1; n <= screenCount; ++n) screens_[n - 1] = read(n);
  showScreen(screenNo);
}

// Number by number, as the game's lookups read it: what the editor shows is
// what play would find.
EditedScreen MapEditor::read(int screenNo) {
  EditedScreen screen;
  const MapReading reading = readMapAsTheGame(*services_, mapFileName(screenNo));
  screen.cells = reading.cells;
  if (reading.playable()) return screen;
  const RunTimeError& error = *reading.failure;
  if (error.number == errors::fileNotFound)
    screen.note = "carte absente : écran vide";
  else if (error.number == errors::inputPastEnd)
    screen.note = "la carte n'a que " + std::to_string(reading.numbers) + " nombres sur 160 : la suite est à 0";
  else
    screen.note = "carte illisible, " + failureMessage(error.number, {}) + " : écran vide";
  // A short map keeps the numbers it had, with zeros after them, and any other failure empties the
  // screen.
  if (error.number != errors::inputPastEnd) screen.cells = {};
  return screen;
}

void MapEditor::showScreen(int screenNo) {
  endStroke();
  // Numbers outside 1 to screenCount go to the nearest end.
  screenNo_ = std::clamp(screenNo, 1, screenCount);
}

void MapEditor::chooseCode(int code) {
  if (code >= 0 && code < cellCodeCount) chosenCode_ = code;
}

void MapEditor::beginStroke() {
  endStroke();
  inStroke_ = true;
  current().undo.emplace_back();
}

bool MapEditor::paint(int row, int column, std::optional<int> code) {
  if (row < 0 || row >= mapRows || column < 0 || column >= mapColumns) return false;
  // With no code given, the chosen code is painted.
  const int after = code.value_or(chosenCode_);
  int& cell = current().cells.at(row, column);
  // Painting a cell its own code records nothing.
  if (cell == after) return false;
  const bool alone = !inStroke_;
  // A paint outside a stroke becomes an undo group of one change.
  if (alone) beginStroke();
  // The index is row * 16 + column, so row 2, column 5 is 37.
  current().undo.back().push_back({row * mapColumns + column, cell, after});
  // Any new change drops what could have been redone.
  current().redo.clear();
  current().modified = true;
  cell = after;
  if (alone) endStroke();
  return true;
}

void MapEditor::endStroke() {
  if (!inStroke_) return;
  inStroke_ = false;
  if (current().undo.back().empty()) current().undo.pop_back();  // a press that changed nothing
}

bool MapEditor::undo() {
  endStroke();
  EditedScreen& s = current();
  if (s.undo.empty()) return false;
  // Changes are undone in reverse order. A cell changed 0 to 3 and then 3 to 5 in one stroke thus
  // ends at 0, not 3.
  for (auto change = s.undo.back().rbegin(); change != s.undo.back().rend(); ++change)
    s.cells.codes[change->index] = change->before;
  s.redo.push_back(std::move(s.undo.back()));
  s.undo.pop_back();
  s.modified = true;
  return true;
}

bool MapEditor::redo() {
  endStroke();
  EditedScreen& s = current();
  if (s.redo.empty()) return false;
  for (const CellChange& change : s.redo.back()) s.cells.codes[change.index] = change.after;
  s.undo.push_back(std::move(s.redo.back()));
  s.redo.pop_back();
  s.modified = true;
  return true;
}

std::vector<checking::Finding> MapEditor::findings() const {
  std::vector<checking::Finding> found = checking::checkMap(screenNo_, cells());
  std::array<CellCodes, screenCount> maps;
  for (int n = 1; n <= screenCount; ++n) maps[n - 1] = screens_[n - 1].cells;
  for (checking::Finding& finding : checking::checkNeighbours(maps))
    if (finding.screen == screenNo_) found.push_back(std::move(finding));
  return found;
}

bool MapEditor::modified() const {
  return std::any_of(screens_.begin(), screens_.end(), [](const EditedScreen& s) { return s.modified; });
}

SaveReport MapEditor::save() {
  endStroke();
  SaveReport report;
  for (int n = 1; n <= screenCount; ++n) {
    // A screen that fails to save keeps its modified flag and is reported, and the remaining
    // screens are still tried.
    if (!screens_[n - 1].modified) continue;
    try {
      saveScreen(n);
      screens_[n - 1].modified = false;
      screens_[n - 1].note.clear();
      report.saved.push_back(n);
    } catch (const RunTimeError& error) {
      report.failures.push_back(failureMessage(error.number, mapFileName(n)));
    }
  }
  return report;
}

void MapEditor::saveScreen(int screenNo) {
  writeMapFile(services_->folder(), screenNo, screens_[screenNo - 1].cells, Durability::Synced);
}

}  // namespace ruxa::editing

#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/platform/headless/headless_platform.h"
#include "services/services.h"
#include "tools/checking/pack_check.h"
#include "tools/data_making/map_source.h"

namespace ruxa::editing {

constexpr int screenCount = 10;
constexpr int cellCodeCount = 6;  // the codes a level is made of: 0 to 5

// One change of one cell, as undo and redo replay it.
struct CellChange {
  int index;  // 16 * row + column
  int before, after;
};

// One screen's map as it is being edited, with its own history.
struct EditedScreen {
  CellCodes cells;
  std::vector<std::vector<CellChange>> undo, redo;  // one entry per stroke
  bool modified = false;
  std::string note;  // how the map file read, when not plainly
};

// What a save did, screen by screen.
struct SaveReport {
  std::vector<int> saved;
  std::vector<std::string> failures;  // "ruxa\map\map3-1.map : Disque plein (erreur 61)"
  bool ok() const { return failures.empty(); }
};

// The map editor without its window: the ten maps of a pack, the screen
// shown, the code chosen, painting in strokes that undo and redo whole,
// and saving. The window and the tests drive the same calls.
//
// The pack is outside input: its maps are read by the game's own file
// services, confined to the pack's folder, number by number as the game
// reads them, and written back through them.
class MapEditor {
 public:
  // Reads every map of the pack now. A map that is missing or cannot be read
  // opens as an empty screen with a note; the pack's folder must exist.
  MapEditor(const std::filesystem::path& pack, int screenNo);

  int screenNo() const { return screenNo_; }
  void showScreen(int screenNo);  // clamped to 1 to 10
  void nextScreen() { showScreen(screenNo_ + 1); }
  void previousScreen() { showScreen(screenNo_ - 1); }
  const EditedScreen& screen() const { return screens_[screenNo_ - 1]; }
  const CellCodes& cells() const { return screen().cells; }

  int chosenCode() const { return chosenCode_; }
  void chooseCode(int code);  // 0 to 5; others are ignored

  // A stroke is one press of the mouse: every cell it paints undoes at once.
  void beginStroke();
  // Paints the cell with the chosen code (or `code`); true when it changed.
  bool paint(int row, int column, std::optional<int> code = std::nullopt);
  void endStroke();
  bool undo();
  bool redo();

  // The checker's findings about the screen shown, as the maps stand now:
  // the rules of its cells and where it meets its neighbours. No file is
  // read and nothing is searched, so it can follow every edit.
  std::vector<checking::Finding> findings() const;

  bool modified() const;  // any screen
  // Writes every modified screen's map in the game's format, each whole or
  // not at all: the new contents are written beside the old file and put in
  // its place by one rename. A screen that fails stays modified.
  SaveReport save();

  // The pack's file services, for the tests (to make a write fail).
  const GameFolder& folder() const { return services_->folder(); }

 private:
  EditedScreen read(int screenNo);
  void saveScreen(int screenNo);
  EditedScreen& current() { return screens_[screenNo_ - 1]; }

  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<Services> services_;
  std::array<EditedScreen, screenCount> screens_;
  int screenNo_ = 1;
  int chosenCode_ = 1;
  bool inStroke_ = false;
};

}  // namespace ruxa::editing

#pragma once
#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "services/platform/frame.h"
#include "services/platform/sdl/sdl_session.h"
#include "tools/editing/map_editor.h"

namespace ruxa::editing {

// A cell of the screen, by row and column.
struct CellPlace {
  int row, column;
};

// What the window shows besides the model: the lines of the bar under the
// screen, and where the pointer is.
struct EditorLook {
  std::vector<std::string> lines;       // beside the codes, UTF-8, the first one brightest
  std::vector<std::string> wide;        // under them, the whole width: the first `alert` ones in orange
  int alert = 0;
  std::optional<CellPlace> hovered;
  std::vector<CellPlace> faults, warnings;  // cells with a finding of the checker
};

// The editor's window. The game's screen fills the top at the game's 4:3
// shape, a bar under it holds the six cell codes and the status lines.
// Everything is laid out in a fixed space of `width` x `height` units that
// SDL fits to the window, so the mouse comes in the same units. The grid and
// the marks are drawn over the screen at the window's own resolution, one
// line a pixel thin, so they never hide the picture.
class EditorWindow {
 public:
  static constexpr int width = 1280;
  static constexpr int screenAreaHeight = 960;  // 320 x 200 shown as 320 x 240, four times
  static constexpr int height = screenAreaHeight + 248;
  static constexpr int wideColumns = 78;  // characters in a line of the whole width

  // Throws std::runtime_error when no window can be opened.
  EditorWindow();
  ~EditorWindow();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  // The six codes as the game draws them (the same picture for 0 and 5:
  // both show the background), cut from `frame` at the given cells.
  void takeSwatches(const Frame& frame, const std::array<CellPlace, cellCodeCount>& places);

  void showEditor(const Frame& frame, const CellCodes& cells, int chosenCode, const EditorLook& look);
  void showPlay(const Frame& frame, const std::vector<std::string>& lines);

  // Where a point of the window (in the units above) falls.
  static std::optional<CellPlace> cellAt(int x, int y);
  static std::optional<int> swatchAt(int x, int y);

 private:
  void putScreen(const Frame& frame);
  void drawText(int x, int y, const std::string& utf8, SDL_Color colour);
  void drawGrid(const CellCodes& cells);
  void drawBar(int chosenCode, const EditorLook& look);
  void outline(const SDL_Rect& rect, int thickness, SDL_Color colour);
  int pixel() const;

  SdlSession session_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;  // the game's screen, one texel a pixel
  SDL_Texture* font_ = nullptr;    // the game's 8 x 8 font, 16 x 16 glyphs, white on nothing
  std::array<SDL_Texture*, cellCodeCount> swatches_{};
};

}  // namespace ruxa::editing

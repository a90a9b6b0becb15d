#pragma once
#include <cstdint>
#include <string_view>

#include "services/clock/virtual_clock.h"
#include "services/platform/platform.h"
#include "services/screen/screen.h"

namespace ruxa {

// Text on the graphics screen: a 40 x 25 grid of 8 x 8 cells, a cursor, and
// a text window of rows 1 to 24 that scrolls (row 25 never does). Each
// character rewrites its whole cell, glyph in colour 15 on colour 0.
// Failures throw RunTimeError; each operation charges its own cost.
class TextScreen {
 public:
  TextScreen(Screen& screen, VirtualClock& clock, Bell& bell);

  int row() const { return row_; }
  int column() const { return column_; }  // 41 means "row full"

  void home();                                 // row 1, column 1 (openScreen, clearScreen)
  void setCursor(int row, int column);         // 5 outside rows 1-25, columns 1-40
  void characterOut(std::uint8_t code);        // draws, or runs the command codes
  void lineEnd();
  void printText(std::string_view text, bool lineEnd);
  // The same print charged `cost` in all, whatever the text's length.
  void printTextIn(VirtualTime cost, std::string_view text, bool lineEnd);
  void printNumber(int value);

  // Exclusive-or of a cell's pixels with 15: the whole cell, or its lower four
  // pixel rows. The line editor's cursor mark.
  void markCell(int row, int column, bool lowerHalfOnly);

  // For the line editor, which keeps the cells of its line: puts the cursor
  // back on a place it has seen (rows 1-25, columns 1-41) without the refusals
  // of setCursor, and counts the scrolls so that it can follow its line up.
  void placeCursor(int row, int column);
  long scrolls() const { return scrolls_; }

 private:
  void drawGlyph(std::uint8_t code);
  void drawCharacter(std::uint8_t code);
  void scrollWindow();
  void spend(VirtualTime cost);  // charges the clock, unless the print has a fixed cost

  Screen& screen_;
  VirtualClock& clock_;
  Bell& bell_;
  int row_ = 1;
  int column_ = 1;
  long scrolls_ = 0;
  bool fixedCost_ = false;
};

}  // namespace ruxa

#include "services/text/text_screen.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "services/clock/costs.h"
#include "services/errors/run_time_error.h"
#include "services/files/number_text.h"
#include "services/text/font.h"

namespace ruxa {

namespace {

constexpr int columns = 40;
constexpr int rowFull = columns + 1;  // the cursor's column after a row's last cell
constexpr int lastRow = 25;
constexpr int lastWindowRow = 24;  // row 25 lies below the text window and never scrolls
constexpr int cellSize = 8;
constexpr int windowBottom = lastWindowRow * cellSize;  // the first pixel row below the window
constexpr std::uint8_t textColour = 15;
constexpr std::uint8_t backgroundColour = 0;

// A glyph row as the eight pixels it draws, left pixel first: each bit spread
// to a byte of text or background colour, so a row is drawn and compared as
// one word. The closing text prints each line 1000 times.
const std::array<std::uint64_t, 256>& rowPixels() {
  static const std::array<std::uint64_t, 256> table = [] {
    std::array<std::uint64_t, 256> rows{};
    for (int bits = 0; bits < 256; ++bits) {
      std::array<std::uint8_t, cellSize> row{};
      for (int x = 0; x < cellSize; ++x) row[x] = (bits & (0x80 >> x)) ? textColour : backgroundColour;
      std::memcpy(&rows[bits], row.data(), row.size());
    }
    return rows;
  }();
  return table;
}

// Code 9 fills blanks up to these columns.
bool isTabStop(int column) { return (column - 1) % 8 == 0; }

}  // namespace

TextScreen::TextScreen(Screen& screen, VirtualClock& clock, Bell& bell) : screen_(screen), clock_(clock), bell_(bell) {}

void TextScreen::home() {
  row_ = 1;
  column_ = 1;
}

void TextScreen::setCursor(int row, int column) {
  // Charged before the refusal: a trap that retries without end still lets
  // game time run on, so a run with a time limit reaches it.
  spend(costs::textCommand);
  if (row < 1 || row > lastRow || column < 1 || column > columns) raise(errors::illegalFunctionCall, "setCursor");
  row_ = row;
  column_ = column;
}

void TextScreen::placeCursor(int row, int column) {
  row_ = std::clamp(row, 1, lastRow);
  column_ = std::clamp(column, 1, rowFull);
}

void TextScreen::characterOut(std::uint8_t code) {
  switch (code) {
    case 7:
      spend(costs::textCommand);
      bell_.ring();
      return;
    case 9:
      do drawCharacter(' ');
      while (!isTabStop(column_));
      return;
    case 10:
    case 13:
      lineEnd();
      return;
    case 11:
      spend(costs::textCommand);
      home();
      return;
    case 12: {
      spend(costs::textCommand);
      auto& pixels = screen_.frame().pixels;
      std::fill(pixels.begin(), pixels.begin() + windowBottom * screenWidth, backgroundColour);
      ++screen_.frame().revision;
      home();
      return;
    }
    case 28:
      spend(costs::textCommand);
      if (column_ < columns) {
        ++column_;
      } else if (row_ < lastWindowRow) {
        ++row_;
        column_ = 1;
      }
      return;
    case 29:
      spend(costs::textCommand);
      if (column_ > 1) {
        --column_;
      } else if (row_ > 1) {
        --row_;
        column_ = columns;
      }
      return;
    case 30:
      spend(costs::textCommand);
      if (row_ >= 2 && row_ <= lastWindowRow) --row_;
      return;
    case 31:
      spend(costs::textCommand);
      if (row_ < lastWindowRow) ++row_;
      return;
    default:
      drawCharacter(code);
  }
}

void TextScreen::drawCharacter(std::uint8_t code) {
  if (column_ == rowFull) lineEnd();
  drawGlyph(code);
  ++column_;
  spend(costs::characterDrawn);
}

void TextScreen::lineEnd() {
  spend(costs::textCommand);
  if (row_ < lastWindowRow) {
    ++row_;
  } else {
    scrollWindow();
    row_ = lastWindowRow;
  }
  column_ = 1;
}

void TextScreen::printText(std::string_view text, bool withLineEnd) {
  // A text that fits on a row is not split: it starts on the next row instead.
  const auto room = static_cast<std::size_t>(rowFull - column_);
  if (text.size() > room && column_ != 1) lineEnd();
  for (char c : text) characterOut(static_cast<std::uint8_t>(c));
  if (withLineEnd) lineEnd();
}

void TextScreen::printTextIn(VirtualTime cost, std::string_view text, bool withLineEnd) {
  fixedCost_ = true;
  printText(text, withLineEnd);
  fixedCost_ = false;
  clock_.charge(cost);
}

void TextScreen::spend(VirtualTime cost) {
  if (!fixedCost_) clock_.charge(cost);
}

void TextScreen::printNumber(int value) { printText(numberText(value), true); }

void TextScreen::markCell(int row, int column, bool lowerHalfOnly) {
  auto& pixels = screen_.frame().pixels;
  const int left = (column - 1) * cellSize;
  const int top = (row - 1) * cellSize;
  for (int y = lowerHalfOnly ? cellSize / 2 : 0; y < cellSize; ++y)
    for (int x = 0; x < cellSize; ++x) pixels[(top + y) * screenWidth + left + x] ^= textColour;
  ++screen_.frame().revision;
}

void TextScreen::drawGlyph(std::uint8_t code) {
  const Glyph& rows = glyph(code);
  auto& pixels = screen_.frame().pixels;
  const int left = (column_ - 1) * cellSize;
  const int top = (row_ - 1) * cellSize;
  bool changed = false;
  for (int y = 0; y < cellSize; ++y) {
    std::uint8_t* out = pixels.data() + (top + y) * screenWidth + left;
    const std::uint64_t row = rowPixels()[rows[y]];
    std::uint64_t before;
    std::memcpy(&before, out, sizeof before);
    changed |= before != row;
    std::memcpy(out, &row, sizeof row);
  }
  if (changed) ++screen_.frame().revision;
}

void TextScreen::scrollWindow() {
  // Whatever the window shows moves up, pictures included; row 25 stays.
  spend(costs::textCommand);
  auto& pixels = screen_.frame().pixels;
  const auto rowBytes = cellSize * screenWidth;
  std::copy(pixels.begin() + rowBytes, pixels.begin() + windowBottom * screenWidth, pixels.begin());
  std::fill(pixels.begin() + (windowBottom - cellSize) * screenWidth, pixels.begin() + windowBottom * screenWidth,
            backgroundColour);
  ++screen_.frame().revision;
  ++scrolls_;
}

}  // namespace ruxa

/*
 * Drives TextScreen through a fresh TextFixture and checks what the 40-column, 25-row text grid
 * shows and where the cursor is left. One parameterised test runs a table of cases on wrapping,
 * numbers, tabs, control codes and scrolling, and checks only the rows each case names. Further
 * tests cover cursor codes 28 to 31, how scrolling moves pixels, full rewriting of a cell, refused
 * cursor places, the bell and the time charged for output.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "services/errors/run_time_error.h"
#include "services/text/cp437.h"
#include "services/text/text_fixture.h"

namespace ruxa::testing {
namespace {

// act runs against a fresh fixture's TextScreen. rows maps a row to its text with trailing blanks
// dropped. cursor is the (row, column) expected afterwards.
struct Case {
  const char* name;
  std::function<void(TextScreen&)> act;
  std::map<int, std::string> rows;  // row -> what it shows (rows not named are not checked)
  std::pair<int, int> cursor;
};

// Sends each byte through characterOut as a raw code, so tab, line feed and codes 11 and 12 act as
// commands. The cast keeps bytes above 127 from turning negative.
void out(TextScreen& text, std::string_view codes) {
  for (char c : codes) text.characterOut(static_cast<std::uint8_t>(c));
}

// Exactly one row wide, so adding one more character tests the wrap from column 41.
const std::string forty(40, 'a');

// After a full row the cursor may stand at column 41, and the next character or tab first moves to
// the next row. A text that would pass column 40 starts on the next row unless it began at column
// 1: at column 34, seven characters fill columns 34 to 40 and stay, eight go down. printNumber
// writes a blank or sign, the digits and a blank, then ends the line, so " 5 " fits from column 38
// but not from column 39.
const Case cases[] = {
    {"life count beside the icon",
     [](TextScreen& t) { t.setCursor(2, 4); t.printText("x", false); t.printNumber(5); },
     {{2, "   x 5"}, {3, ""}}, {3, 1}},
    {"negative number", [](TextScreen& t) { t.printNumber(-5); }, {{1, "-5"}}, {2, 1}},
    {"forty characters and a line end move one row",
     [](TextScreen& t) { t.printText(forty, true); }, {{1, forty}, {2, ""}}, {2, 1}},
    {"a full row keeps the cursor on it", [](TextScreen& t) { t.printText(forty, false); }, {{1, forty}}, {1, 41}},
    {"the 41st character goes to the next row",
     [](TextScreen& t) { t.printText(forty + "b", false); }, {{1, forty}, {2, "b"}}, {2, 2}},
    {"8 characters at column 34 start the next row",
     [](TextScreen& t) { t.setCursor(3, 34); t.printText("abcdefgh", false); }, {{3, ""}, {4, "abcdefgh"}}, {4, 9}},
    {"7 characters at column 34 stay on the row",
     [](TextScreen& t) { t.setCursor(3, 34); t.printText("abcdefg", false); },
     {{3, std::string(33, ' ') + "abcdefg"}, {4, ""}}, {3, 41}},
    {"a long text from column 1 is not moved",
     [](TextScreen& t) { t.printText(forty + "xy", false); }, {{1, forty}, {2, "xy"}}, {2, 3}},
    {"a number with its blanks fits at column 38",
     [](TextScreen& t) { t.setCursor(5, 38); t.printNumber(5); }, {{5, std::string(37, ' ') + " 5"}, {6, ""}}, {6, 1}},
    {"a number at column 39 goes to the next row",
     [](TextScreen& t) { t.setCursor(5, 39); t.printNumber(5); }, {{5, ""}, {6, " 5"}}, {7, 1}},
    {"French letters", [](TextScreen& t) { t.printText(cp437("déjà"), false); }, {{1, cp437("déjà")}}, {1, 5}},
    {"tab to the next stop", [](TextScreen& t) { out(t, "ab\tc"); }, {{1, "ab      c"}}, {1, 10}},
    {"tab at a stop draws a whole stop of blanks", [](TextScreen& t) { t.setCursor(1, 9); out(t, "\tc"); },
     {{1, std::string(16, ' ') + "c"}}, {1, 18}},
    {"tab at column 40 draws one blank", [](TextScreen& t) { t.setCursor(1, 40); out(t, "\t"); }, {}, {1, 41}},
    {"tab on a full row starts the next", [](TextScreen& t) { t.printText(forty, false); out(t, "\tc"); },
     {{1, forty}, {2, "        c"}}, {2, 10}},
    {"line feed and carriage return end the line", [](TextScreen& t) { out(t, "a\nb\rc"); },
     {{1, "a"}, {2, "b"}, {3, "c"}}, {3, 2}},
    {"bell leaves the cursor", [](TextScreen& t) { out(t, "a\ab"); }, {{1, "ab"}}, {1, 3}},
    {"code 11 goes home", [](TextScreen& t) { t.setCursor(9, 9); out(t, "\x0b" "z"); }, {{1, "z"}}, {1, 2}},
    {"code 12 clears the window, not row 25",
     [](TextScreen& t) { t.printText("top", false); t.setCursor(25, 1); t.printText("bottom", false); out(t, "\x0c"); },
     {{1, ""}, {25, "bottom"}}, {1, 1}},
    {"a line end on row 25 scrolls the window, not row 25",
     [](TextScreen& t) { t.setCursor(2, 1); t.printText("two", false); t.setCursor(25, 1); t.printText("last", true); },
     {{1, "two"}, {2, ""}, {24, ""}, {25, "last"}}, {24, 1}},
    {"the 41st character on row 24 scrolls first",
     [](TextScreen& t) { t.setCursor(24, 1); t.printText(forty + "b", false); },
     {{23, forty}, {24, "b"}}, {24, 2}},
    {"a line end on row 23 does not scroll", [](TextScreen& t) { t.setCursor(1, 1); t.printText("one", false);
                                                               t.setCursor(23, 1); t.printText("x", true); },
     {{1, "one"}, {23, "x"}}, {24, 1}},
};

// Each run builds its own fixture, so screen, cursor and clock start fresh. An empty rows map
// checks only the cursor.
class TextOutput : public ::testing::TestWithParam<Case> {};

TEST_P(TextOutput, ShowsItsCellsAndLeavesTheCursor) {
  TextFixture f;
  GetParam().act(f.text);
  for (const auto& [row, shown] : GetParam().rows) EXPECT_EQ(f.row(row), shown) << "row " << row;
  EXPECT_EQ(f.cursor(), GetParam().cursor);
}

// Test names may hold only letters, digits and underscores, so every other character becomes an
// underscore: "tab at column 40" gives tab_at_column_40.
INSTANTIATE_TEST_SUITE_P(Cases, TextOutput, ::testing::ValuesIn(cases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});

// From (row, column), code must leave the cursor at (toRow, toColumn).
struct Move {
  int row, column;
  std::uint8_t code;
  int toRow, toColumn;
};

// The cursor commands 28 to 31, at the edges that stop or wrap them.
const Move moves[] = {
    {5, 10, 28, 5, 11}, {5, 40, 28, 6, 1}, {5, 41, 28, 6, 1},  {24, 40, 28, 24, 40}, {25, 40, 28, 25, 40},
    {5, 10, 29, 5, 9},  {5, 1, 29, 4, 40}, {1, 1, 29, 1, 1},   {5, 41, 29, 5, 40},   {25, 1, 29, 24, 40},
    {2, 7, 30, 1, 7},   {1, 7, 30, 1, 7},  {24, 7, 30, 23, 7}, {25, 7, 30, 25, 7},
    {23, 7, 31, 24, 7}, {24, 7, 31, 24, 7}, {25, 7, 31, 25, 7}, {1, 7, 31, 2, 7},
};

// Each move uses a fresh fixture and placeCursor, which accepts column 41 where setCursor refuses
// it, and must leave every pixel unchanged. From the table: 28 moves right, wrapping from column
// 40 or 41 to the next row, but stops at the end of rows 24 and 25. 29 moves left and wraps up a
// row, stops at (1, 1), and goes from (25, 1) to (24, 40). 30 and 31 move within rows 1 to 24 and
// leave a cursor on row 25 in place.
TEST(TextCursorCommands, MoveWithinTheirLimitsAndDrawNothing) {
  for (const Move& m : moves) {
    TextFixture f;
    f.text.placeCursor(m.row, m.column);
    const Frame before = f.screen.frame();
    f.text.characterOut(m.code);
    EXPECT_EQ(f.cursor(), std::make_pair(m.toRow, m.toColumn))
        << "code " << int(m.code) << " from " << m.row << ", " << m.column;
    EXPECT_EQ(f.screen.frame().pixels, before.pixels);
  }
}

// A scroll lifts the window's pixels by one 8-pixel text row, so y 100 moves to y 92 and its old
// place is cleared. Row 25 (y 192 and below) stays, row 24 (y 184 to 191) is left blank, and row
// 1's pixels leave the screen.
TEST(TextScroll, MovesPicturesUpAndLeavesRow25) {
  TextFixture f;
  auto& pixels = f.screen.frame().pixels;
  pixels[100 * screenWidth + 50] = 33;  // part of a picture in the window
  pixels[195 * screenWidth + 60] = 44;  // on row 25
  pixels[3 * screenWidth + 70] = 55;    // on row 1, which leaves the screen
  f.text.setCursor(24, 1);
  f.text.printText("z", true);
  EXPECT_EQ(pixels[92 * screenWidth + 50], 33);
  EXPECT_EQ(pixels[100 * screenWidth + 50], 0);
  EXPECT_EQ(pixels[195 * screenWidth + 60], 44);
  EXPECT_EQ(f.row(23), "z");
  for (int y = 184; y < 192; ++y)
    for (int x = 0; x < screenWidth; ++x) ASSERT_EQ(pixels[y * screenWidth + x], 0) << x << ", " << y;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < screenWidth; ++x) ASSERT_NE(pixels[y * screenWidth + x], 55);
  EXPECT_EQ(f.text.scrolls(), 1);
}

// Row 2, column 3 is the cell at y 8 to 15, x 16 to 23, filled with 7 first. It must read back as
// A, so the drawing has to replace the whole cell.
TEST(TextCharacters, RewriteTheirWholeCell) {
  TextFixture f;
  auto& pixels = f.screen.frame().pixels;
  for (int y = 8; y < 16; ++y)
    for (int x = 16; x < 24; ++x) pixels[y * screenWidth + x] = 7;
  f.text.setCursor(2, 3);
  f.text.printText("A", false);
  EXPECT_EQ(f.row(2), "  A");  // only colours 15 and 0, in the shape of A
}

// Rows 1 to 25 and columns 1 to 40 are accepted. Anything else raises illegalFunctionCall and
// keeps the cursor at the (4, 6) set before.
TEST(TextCursor, RefusesPlacesOffTheGrid) {
  struct Place {
    int row, column;
    bool accepted;
  };
  const Place places[] = {{25, 1, true}, {1, 40, true}, {26, 1, false}, {0, 5, false}, {3, 41, false}, {3, 0, false}};
  for (const Place& p : places) {
    TextFixture f;
    f.text.setCursor(4, 6);
    try {
      f.text.setCursor(p.row, p.column);
      EXPECT_TRUE(p.accepted) << p.row << ", " << p.column;
      EXPECT_EQ(f.cursor(), std::make_pair(p.row, p.column));
    } catch (const RunTimeError& error) {
      EXPECT_FALSE(p.accepted) << p.row << ", " << p.column;
      EXPECT_EQ(error.number, errors::illegalFunctionCall);
      EXPECT_EQ(f.cursor(), std::make_pair(4, 6));
    }
  }
}

TEST(TextBell, RingsForCode7) {
  TextFixture f;
  f.text.printText("\a\a", false);
  EXPECT_EQ(f.bell.rings, 2);
}

// The whole fixture clock is compared, so nothing else may be charged: 3 × 45 + 5 = 140
// microseconds.
TEST(TextCosts, ChargeEachCharacterAndEachLineEnd) {
  TextFixture f;
  f.text.printText("abc", true);
  EXPECT_EQ(f.clock.now(), microseconds(3 * 45 + 5)) << "45 us a character, 5 us a line end";
}

}  // namespace
}  // namespace ruxa::testing

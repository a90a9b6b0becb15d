/*
 * Checks inputLine through EditorRun: each run types its keys on a headless platform, and the test
 * compares the line returned, the bells rung and the screen left behind. A table of key sequences
 * covers editing; separate tests cover the 255-character limit, the prompt and answer layout,
 * wrapping and scrolling, the time limit, and the pixels of the position mark. Each run is built
 * fresh. When the cursor is placed with setCursor, it is placed before input so the prompt starts
 * there.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/text/cp437.h"
#include "services/dialogs/editor_run.h"
#include "services/text/font.h"
#include "services/text/golden.h"

namespace ruxa::testing {
namespace {

// One table row. keys is in the form typed() reads, line is what inputLine must return, and bells
// defaults to 0, so most rows leave it out.
struct Sequence {
  const char* keys;
  std::string line;
  int bells = 0;
};

// 255 characters is the most a line holds; adding one more is refused with the bell.
const std::string longest(255, 'a');

// Each row gets its own run. For example, "abc" Left Left puts the position on b, and overtype
// replaces it, giving "aXc".
const Sequence sequences[] = {
    // The first item of the line.
    {R"("  abc  " Enter)", "abc"},
    {R"(Enter)", ""},
    {R"("    " Enter)", ""},
    {R"("a,b" Enter "ok" Enter)", "ok"},
    {R"("\"a,b\"" Enter)", "a,b"},
    {R"("  \"a b\"  " Enter)", "a b"},
    {R"("\"ab" Enter)", "ab"},
    {R"("\"ab\"c" Enter "d" Enter)", "d"},
    {R"("abc ," Enter "e" Enter)", "e"},
    // Overtype, insert, and the keys that switch insert off or leave it.
    {R"("abc" Left Left "X" Enter)", "aXc"},
    {R"("abc" Left Left Insert "X" Enter)", "aXbc"},
    {R"("abc" Home Insert "X" Left "Y" Enter)", "Yabc"},
    {R"("abc" Insert Home "X" Enter)", "Xbc"},
    {R"("abc" Left Left Insert Insert "X" Enter)", "aXc"},
    {R"("abcd" Home Right Insert Backspace "X" Enter)", "Xbcd"},
    {R"("abcd" Home Insert Delete "X" Enter)", "Xbcd"},
    {R"("abcd" Home Insert Tab "X" Enter)", "Xabcd"},
    {R"("ab cd" Home Insert Ctrl+Right "X" Enter)", "ab Xd"},
    {R"("ab cd" Insert Ctrl+Left "X" Enter)", "ab Xd"},
    {R"("abc" Home Insert Right "X" Enter)", "aXc"},
    // Deleting.
    {R"("abc" Backspace Enter)", "ab"},
    {R"("abc" Home Backspace Enter)", "bc"},
    {R"(Backspace Delete "a" Enter)", "a"},
    {R"("abc" Home Delete Enter)", "bc"},
    {R"("abc" Delete Enter)", "abc"},
    {R"("abcdef" Home Right Right Ctrl+End Enter)", "ab"},
    {R"("abc" Esc "xy" Enter)", "xy"},
    // Moving.
    {R"("ab" Right "c" Enter)", "ab c"},
    {R"("abc" Home "X" End "Y" Enter)", "XbcY"},
    {R"(Left Home "a" Enter)", "a"},
    {R"("one two" Ctrl+Left "X" Enter)", "one Xwo"},
    {R"("one two" Ctrl+Left Ctrl+Left "X" Enter)", "Xne two"},
    {R"("one two" Ctrl+Left Ctrl+Left Ctrl+Left "X" Enter)", "Xne two"},
    {R"("a.b-c" Ctrl+Left "X" Enter)", "a.b-X"},
    {R"("one two" Home Ctrl+Right "X" Enter)", "one Xwo"},
    {R"("one two" Home Ctrl+Right Ctrl+Right "X" Enter)", "one twoX"},
    {R"("--ab" Home Ctrl+Right "X" Enter)", "--Xb"},
    // Tab puts blanks up to the next multiple of 8, in the current mode.
    {R"("ab" Tab "c" Enter)", "ab      c"},
    {R"("abcdefghij" Home Tab Enter)", "ij"},
    {R"("abcdefgh" Tab "c" Enter)", "abcdefgh        c"},
    // Keys without a use: function keys say nothing, the others ring.
    {R"("ab" F1 F10 F11 F12 "c" Enter)", "abc"},
    {R"("ab" Up Down PageUp PageDown "c" Enter)", "abc", 4},
    {R"("ab" Shift+Tab Ctrl+Home Ctrl+2 "c" Enter)", "abc", 3},
    {R"("ab" Ctrl+C Ctrl+T Ctrl+A Ctrl+J "c" Enter)", "abc", 4},
    // Other characters, accents included.
    {R"("é à ~ ÿ" Enter)", "\x82 \x85 ~ \x98"},
};

// ValuesIn at the instantiation below makes one test per table row.
class InputLineKeys : public ::testing::TestWithParam<Sequence> {};

TEST_P(InputLineKeys, GiveTheirLine) {
  EditorRun run(GetParam().keys);
  // The prompt is shown on screen but is not part of the returned line.
  EXPECT_EQ(run.input("? "), GetParam().line);
  EXPECT_EQ(run.bells(), GetParam().bells);
}

INSTANTIATE_TEST_SUITE_P(Table, InputLineKeys, ::testing::ValuesIn(sequences));

// Each extra key would make a 256th character. Right at the line end adds a blank, as "ab" Right
// "c" gives "ab c"; Tab adds blanks; and an insert pushes the line to 256.
TEST(InputLineLimit, RefusesThe256thCharacterWithTheBell) {
  const std::string full = "\"" + longest + "\"";
  for (const char* extra : {R"("b")", "Right", "Tab", R"(Home Insert "b")"}) {
    EditorRun run(full + " " + extra + " Enter");
    EXPECT_EQ(run.input(""), longest) << extra;
    EXPECT_EQ(run.bells(), 1) << extra;
  }
  // Overtyping keeps the length at 255, so nothing is refused and no bell rings.
  EditorRun overtype(full + R"( Home "b" Enter)");  // overtype at the limit still replaces
  EXPECT_EQ(overtype.input(""), "b" + longest.substr(1));
  EXPECT_EQ(overtype.bells(), 0);
}

// The 40 columns of row 5 hold the first 40 prompt characters. Its last character, a blank, wraps
// to column 1 of row 6, so the answer lands at column 2.
TEST(InputLineScreen, APromptOfFortyOneCharactersPutsTheAnswerAtColumn2) {
  EditorRun run(R"("o" Enter)");
  run.services.setCursor(5, 1);
  const std::string prompt = "Enregistrer par dessus le fichier (o/n): ";
  ASSERT_EQ(prompt.size(), 41u);
  EXPECT_EQ(run.input(prompt), "o");
  EXPECT_EQ(run.row(5), prompt.substr(0, 40));
  EXPECT_EQ(run.row(6), " o");
  EXPECT_EQ(run.cursor(), std::make_pair(7, 1));
}

TEST(InputLineScreen, TheNamePromptLeavesTheCursorAtTheNextRow) {
  EditorRun run(R"("abc" Enter)");
  // Column 12 leaves 11 blanks before the prompt on row 18.
  run.services.setCursor(18, 12);
  EXPECT_EQ(run.input("Nom du fichier: "), "abc");
  EXPECT_EQ(run.row(18), std::string(11, ' ') + "Nom du fichier: abc");
  EXPECT_EQ(run.cursor(), std::make_pair(19, 1));
}

TEST(InputLineScreen, ALineThatFillsItsRowEndsOneRowDown) {
  EditorRun run(R"("abcdefgh" Enter)");
  // Columns 33 to 40 take the 8 characters exactly, and Enter moves to row 4 column 1, not a row
  // further.
  run.services.setCursor(3, 33);
  EXPECT_EQ(run.input(""), "abcdefgh");
  EXPECT_EQ(run.cursor(), std::make_pair(4, 1));
}

// The comma makes "a,b" more than one item, so the line is refused. Below it come an empty row,
// the message, and the prompt again.
TEST(InputLineScreen, ARefusedLineAsksAgainBelow) {
  EditorRun run(R"("a,b" Enter "c" Enter)");
  run.services.setCursor(3, 1);
  EXPECT_EQ(run.input("Nom: "), "c");
  EXPECT_EQ(run.row(3), "Nom: a,b");
  EXPECT_EQ(run.row(4), "");
  EXPECT_EQ(run.row(5), cp437("Recommencer depuis le début"));
  EXPECT_EQ(run.row(6), "Nom: c");
  EXPECT_EQ(run.cursor(), std::make_pair(7, 1));
}

TEST(InputLineScreen, DeletingBlanksTheCellsTheLineLeaves) {
  // Home Delete Delete leaves "cdef". Right moves onto d, and Backspace removes c, giving "def".
  // row() trims trailing blanks, so any leftover "ef" would show.
  EditorRun run(R"("abcdef" Home Delete Delete Right Backspace Enter)");
  EXPECT_EQ(run.input("> "), "def");
  EXPECT_EQ(run.row(1), "> def");
  EXPECT_EQ(run.cursor(), std::make_pair(2, 1));
}

TEST(InputLineScreen, ALongLineWrapsAndScrollsOnceWhateverIsEdited) {
  // 20 characters from column 30 of row 24 need the next row: one scroll.
  EditorRun run(R"("abcdefghijklmnopqrst" Home Insert "XY" Home Ctrl+End "z" Enter)");
  // The prompt takes columns 26 and 27, so the answer starts at column 28 on the last row.
  run.services.setCursor(24, 26);
  EXPECT_EQ(run.input("? "), "z");
  // After Ctrl+End empties the line, "z" fits on one row, yet the wrap of the longer line already
  // cost one scroll, and the prompt row moved up to 23.
  EXPECT_EQ(run.services.text().scrolls(), 1);
  EXPECT_EQ(run.row(23), std::string(25, ' ') + "? z");
  EXPECT_EQ(run.row(24), "");
  EXPECT_EQ(run.cursor(), std::make_pair(24, 1));
}

TEST(InputLineScreen, EditingAWrappedLineRedrawsItInPlace) {
  EditorRun run(R"("abcdefghijklmnopqrst" Home Insert "XY" Enter)");
  run.services.setCursor(24, 26);
  EXPECT_EQ(run.input("? "), "XYabcdefghijklmnopqrst");
  // Columns 28 to 40 hold 13 characters, "XYabcdefghijk", and the remaining 9 wrap to the next
  // row.
  EXPECT_EQ(run.row(22), std::string(25, ' ') + "? XYabcdefghijk");
  EXPECT_EQ(run.row(23), "lmnopqrst");
  EXPECT_EQ(run.services.text().scrolls(), 2);  // the second for the line end after it
}

TEST(InputLineScreen, StopsWaitingAtTheRunsTimeLimit) {
  // No Enter is typed, so inputLine waits until the one-second stop ends it with ProgramEnd, which
  // input turns into "(stopped)".
  EditorRun run(R"("ab")", seconds(1));
  EXPECT_EQ(run.input("? "), "(stopped)");
  EXPECT_GE(run.services.now(), seconds(1));
}

// The mark over the cell of the position: the whole cell in overtype mode,
// its lower four rows in insert mode, by exclusive-or with 15.
TEST(InputLineMark, CoversTheCellInOvertypeAndItsLowerHalfInInsert) {
  // firstMarkedRow is the first of the cell's 8 pixel rows that the mark inverts.
  struct Mode {
    const char* keys;
    int firstMarkedRow;
    const char* golden;
  };
  for (const Mode& mode : {Mode{R"("abc" Left)", 0, "mark_overtype"}, Mode{R"("abc" Left Insert)", 4, "mark_insert"}}) {
    EditorRun run(mode.keys, seconds(1));
    // "> " fills columns 1 and 2, and "abc" fills 3 to 5, so Left puts the position on c at column
    // 5.
    run.services.setCursor(2, 1);
    EXPECT_EQ(run.input("> "), "(stopped)");
    const Frame& frame = run.services.screen().frame();
    // Cells are 8 by 8 pixels, so row 2 column 5 starts at y 8, x 32.
    const Glyph& c = glyph('c');  // at row 2, column 5
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Bit 0x80 >> x of the glyph row is set where the character draws in colour 15.
        const int plain = (c[y] & (0x80 >> x)) ? 15 : 0;
        EXPECT_EQ(frame.pixels[(8 + y) * screenWidth + 32 + x], y >= mode.firstMarkedRow ? plain ^ 15 : plain)
            << mode.golden << " " << x << ", " << y;
      }
    // The golden image covers 48 by 8 pixels from y 8, which is columns 1 to 6 of row 2.
    expectGolden(frame, 0, 8, 48, 8, mode.golden);
  }
}

TEST(InputLineMark, StandsAfterTheLineAndIsGoneAtItsEnd) {
  EditorRun waiting(R"("ab")", seconds(1));
  EXPECT_EQ(waiting.input(""), "(stopped)");
  EXPECT_EQ(textAt(waiting.services.screen().frame(), 1, 3, 1), "\xdb");  // a marked blank is a full block

  // After Enter the mark on b is erased, and the cell after the line shows a plain blank.
  EditorRun ended(R"("ab" Left Enter)");
  EXPECT_EQ(ended.input(""), "ab");
  EXPECT_EQ(textAt(ended.services.screen().frame(), 1, 1, 3), "ab ");
}

}  // namespace
}  // namespace ruxa::testing

// The closing text, run whole: from the menu's fourth entry or by leaving the
// tenth screen, on texts written into the fixture tree.
#include <gtest/gtest.h>

#include "scenarios/saves_scenario.h"
#include "shell/shell.h"

namespace ruxa {
namespace {

using namespace testing::saves;
namespace colour = testing::colour;
using testing::textAt;
using testing::characterAt;
using testing::TempFolder;

// The closing text is up by about 1.3 s.
const std::string fromMenu = menuEntry(0.1, 3);

auto withText(std::string text) {
  return [text](const fs::path& root) {
    writeTree(root, false);
    testing::writeFile(root / "ruxa" / "RUXA.TIM", text);
  };
}

// Lines "Ligne 1" to "Ligne <count>", then the marker when asked.
std::string numberedLines(int count, bool marker) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += "Ligne " + std::to_string(n) + "\r\n";
  return marker ? text + "....\r\n" : text;
}

// The text between the columns of heroes (columns 4 to 37), trailing blanks
// dropped.
std::string inner(GameRun& run, int row) {
  std::string text = textAt(run.frame(), row, 4, 34);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The seven rows of heroes, standing or walking from the top row on.
void expectHeroRows(GameRun& run, bool topStanding, const char* which) {
  for (int i = 0; i < 7; ++i) {
    const bool standing = (i % 2 == 0) == topStanding;
    const int y = 30 * i;
    EXPECT_EQ(run.pixel(10, y + 10), standing ? colour::heroRight1 : colour::heroRight2) << which << " row " << i;
    EXPECT_EQ(run.pixel(310, y + 10), standing ? colour::heroLeft1 : colour::heroLeft2) << which << " row " << i;
  }
}

TEST(ClosingText, FromTheMenuTheRowsAlternateFromOneRunToTheNext) {
  {
    GameRun first(fromMenu, 4, withText("Bravo !\r\n....\r\nnot shown\r\n"));
    EXPECT_EQ(inner(first, 3), "   Bravo !");
    EXPECT_EQ(inner(first, 4), "");
    expectHeroRows(first, true, "first run");
  }
  // A key ends the final wait; the menu's fourth entry again.
  GameRun second(fromMenu + "4 Space\n" + menuEntry(4.5, 3), 8, withText("Bravo !\r\n....\r\n"));
  expectHeroRows(second, false, "second run");
  EXPECT_EQ(textAt(second.frame(), 3, 7, 7), "Bravo !");
}

// Screen 10 at x 290: one step right leaves it, and the game is won.
TEST(ClosingText, LeavingTheTenthScreenShowsIt) {
  GameRun run(menuEntry(0.1, 1) + typedLine(1.5, "fin") + "3 Right\n", 6, [](const fs::path& root) {
    withText("Victoire\r\n....\r\n")(root);
    testing::writeFile(saveFolder(root) / "FIN.SAV", testing::stateFileBytes(290, 160, 10, 5, 0));
  });
  EXPECT_EQ(textAt(run.frame(), 3, 7, 8), "Victoire");
  expectHeroRows(run, true, "won");
}

// Lines of 30 characters are held about 1.4 s each. Enter pressed while the
// first is held ends the text before the second, and the menu does not get it.
TEST(ClosingText, AKeyWaitingBetweenLinesEndsItAtOnce) {
  std::string text;
  for (char c : std::string("ABCDE")) text += std::string(30, c) + "\r\n";
  GameRun run(fromMenu + "2 Enter\n", 4.5, withText(text + "....\r\n"));
  EXPECT_EQ(run.pixel(120, 5), colour::title) << "back in the menu, not still on line 3";
  EXPECT_EQ(run.stateFile(), "") << "no new game was started";
}

// When rows 3 and 5 first show their line ("A", then "C"), watched at every
// millisecond of game time; the line between them is the case.
std::pair<VirtualTime, VirtualTime> whenLinesOneAndThreeAppear(const std::string& middle) {
  TempFolder folder;
  writeTree(folder.path(), false);
  testing::writeFile(folder.path() / "ruxa" / "RUXA.TIM", "A\r\n" + middle + "\r\nC\r\n....\r\n");
  testing::GameFixture fixture(folder.path());
  Services& svc = fixture.services();
  VirtualTime lineOne = 0, lineThree = 0;
  svc.clock().setSyncHook([&](VirtualTime now) {
    if (!lineOne && characterAt(svc.screen().frame(), 3, 7) == 'A') lineOne = now;
    if (!lineThree && characterAt(svc.screen().frame(), 5, 7) == 'C') lineThree = now;
    if (now >= seconds(5)) endProgram(timeLimitStatus);  // this hook stands in for the services' own
  });
  try {
    closingText(fixture.game());
  } catch (const ProgramEnd&) {
  }
  return {lineOne, lineThree};
}

// Every line is held 1000 prints of 1.405 ms, blank and long lines alike:
// from line 1 to line 3 two holds, and between them the reads of lines 2
// and 3 (an open, 2 or 3 reads, a close, a key poll: 2.08 ms in all).
TEST(ClosingText, EveryLineIsHeldTheSameTimeWhateverItsLength) {
  for (const std::string& middle : {std::string(), std::string("x"), std::string(34, 'm'), std::string(70, 'w')}) {
    const auto [lineOne, lineThree] = whenLinesOneAndThreeAppear(middle);
    ASSERT_GT(lineOne, 0) << middle.size();
    // Watched each millisecond: the time is known to within one.
    EXPECT_NEAR(static_cast<double>(lineThree - lineOne), 2'812'080'000.0, 1'000'000.0)
        << "a middle line of " << middle.size() << " characters";
  }
}

TEST(ClosingText, OnlyTheExactMarkerEndsIt) {
  GameRun run(fromMenu, 6, withText(" ....\r\n.... \r\n....\r\n"));
  EXPECT_EQ(textAt(run.frame(), 3, 7, 6), " .... ");
  EXPECT_EQ(textAt(run.frame(), 4, 7, 6), "....  ");
  EXPECT_EQ(inner(run, 5), "");
}

// Line 22 stands on the window's last row: each print scrolls the window, so
// it ends up on every row above. Line 23 stands on row 25, below the window,
// and its prints scroll the window empty. Each line is held 1.4 s: line 23
// is over about 33.8 s after the start.
TEST(ClosingText, Lines22And23Scroll) {
  {
    GameRun run(fromMenu, 40, withText(numberedLines(22, true)));
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(textAt(run.frame(), row, 1, 16), "      Ligne 22  ") << row;
    EXPECT_EQ(run.row(24), "");
  }
  GameRun run(fromMenu, 40, withText(numberedLines(23, true)));
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(run.row(row), "") << row;
  EXPECT_EQ(textAt(run.frame(), 25, 4, 13), "   Ligne 23  ");
}

// Lines ended by LF alone make the rest of the file one line: it is cut at
// 2000 characters and held as long as any other, then the text goes on.
TEST(ClosingText, AnEnormousLineIsCutAndHeldAsAnyOther) {
  const std::string enormous = std::string(1999, 'a') + "b" + std::string(50'000, 'X') + "\n....\n";
  {
    GameRun run(fromMenu, 3.5, withText(enormous + "\r\n....\r\n"));
    EXPECT_EQ(run.result.status, 124);
    bool endShown = false;
    for (int row = 1; row <= 25; ++row) {
      const std::string text = textAt(run.frame(), row, 1, 40);
      EXPECT_EQ(text.find('X'), std::string::npos) << "row " << row << " shows the line past its cut";
      endShown |= text.find("aab") != std::string::npos;
    }
    EXPECT_TRUE(endShown) << "the line's last kept characters";
  }
  GameRun run(fromMenu + "4 Space\n", 5, withText(enormous + "\r\n....\r\n"));
  EXPECT_EQ(run.pixel(120, 5), colour::title) << "the marker on the next line ended the text";
}

struct EndCase {
  const char* name;
  bool fileThere;
  std::string text;
  int lastRow;              // where the last line shown stands
  std::string lastLine;
};

class ClosingTextEnd : public ::testing::TestWithParam<EndCase> {};

// A text that cannot go on ends as at its marker: what was shown stays, a
// key returns to the menu.
TEST_P(ClosingTextEnd, EndsWithTheFinalWait) {
  const EndCase& c = GetParam();
  auto prepare = [&](const fs::path& root) {
    withText(c.text)(root);
    if (!c.fileThere) fs::remove(root / "ruxa" / "RUXA.TIM");
  };
  {
    GameRun run(fromMenu, 40, prepare);
    EXPECT_EQ(run.result.status, 124) << c.name;
    EXPECT_NE(textAt(run.frame(), c.lastRow, 1, 40).find(c.lastLine), std::string::npos) << c.name;
  }
  GameRun run(fromMenu + "40 Space\n", 42, prepare);
  EXPECT_EQ(run.pixel(120, 5), colour::title) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingTextEnd,
    ::testing::Values(EndCase{"NoMarker", true, "Un\r\nDeux\r\n", 4, "   Deux"},
                      // Line 24 would need row 26: line 23 on row 25 is the last shown.
                      EndCase{"MarkerAfterLine24", true, numberedLines(26, true), 25, "   Ligne 23"},
                      EndCase{"TooLongWithoutMarker", true, numberedLines(30, false), 25, "   Ligne 23"},
                      // The trap's " 53 " at the cursor is all that shows.
                      EndCase{"MissingFile", false, "", 1, " 53 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClosingTextEnd, AMissingFileShowsOnlyTheNumber) {
  GameRun run(fromMenu, 4, [](const fs::path& root) {
    writeTree(root, false);
    fs::remove(root / "ruxa" / "RUXA.TIM");
  });
  EXPECT_EQ(textAt(run.frame(), 1, 1, 4), " 53 ");
  EXPECT_EQ(textAt(run.frame(), 2, 1, 3), "\xff\xff\xff") << "no other number over the hero";
}

TEST(ClosingTextEnd, NoNumberIsPrintedWhenTheTextEndsWithoutMarker) {
  GameRun run(fromMenu, 4, withText("Un\r\nDeux\r\n"));
  EXPECT_EQ(inner(run, 4), "   Deux");
  EXPECT_EQ(textAt(run.frame(), 5, 1, 3), "\xff\xff\xff") << "no number over the hero";
}

}  // namespace
}  // namespace ruxa

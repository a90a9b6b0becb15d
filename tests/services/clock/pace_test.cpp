#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/files/files_on_disk.h"
#include "services/platform/headless/headless_platform.h"
#include "services/screen/test_pictures.h"
#include "services/services.h"

// The pace of play in virtual time: the game's pauses are counts of service
// calls, so the cost table alone decides how long each one lasts. These are
// counts, not timings: the figures are the same on every machine.

namespace ruxa {
namespace {

constexpr VirtualTime us = microseconds(1);
constexpr VirtualTime ms = milliseconds(1);
constexpr VirtualTime frameOf60Hz = seconds(1) / 60;

ImageBuffer picture(int side) {
  return testing::makePicture(side, side, [](int c, int r) { return (c + r) % 7; });
}

// A map file as the game's are written: 16 numbers a line, CR LF.
std::string mapOf(int code) {
  std::string text;
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 16; ++column) text += (column ? "," : "") + std::to_string(code);
    text += "\r\n";
  }
  return text;
}

// A screen as the game builds it: the two background halves, then one
// lookup per cell, column by column, each reading the map from its start,
// and the cell's tile. Returns the time at which the halves were done, then
// the time at which each column was.
std::vector<VirtualTime> buildScreen(Services& svc) {
  const ImageBuffer half = testing::makePicture(160, 200, [](int c, int) { return c; });
  const ImageBuffer tile = picture(20);
  svc.putImage(0, 0, half, PutAction::Copy);
  svc.putImage(160, 0, half, PutAction::Copy);
  std::vector<VirtualTime> columnDone{svc.now()};
  for (int cellX = 0; cellX <= 300; cellX += 20) {
    for (int cellY = 0; cellY <= 180; cellY += 20) {
      const int n = cellY * 16 / 20 + cellX / 20 + 1;
      svc.openDataFile("map\\map1-1.map", 1, DataFileMode::Input);
      std::int16_t cell = 0;
      for (int i = 0; i < n; ++i) cell = svc.readNumber(1);
      svc.closeDataFile(1);
      if (cell >= 1 && cell <= 4) svc.putImage(cellX, cellY, tile, PutAction::Copy);
    }
    columnDone.push_back(svc.now());
  }
  return columnDone;
}

// Passes every failure over, as the game's trap does with a refused picture.
struct PassOver : ErrorTrap {
  TrapAction onError(const RunTimeError&, int) override { return TrapAction::Skip; }
};

struct PaceCase {
  std::string name;
  int mapCode;  // the code of every cell of the map file
  std::function<void(Services&)> run;
  VirtualTime low, high;
};

// The bounds of a target within 10 %.
constexpr VirtualTime below(VirtualTime target) { return target - target / 10; }
constexpr VirtualTime above(VirtualTime target) { return target + target / 10; }

std::vector<PaceCase> paceCases() {
  return {
      {"an idle cycle: 100 redraws of 20 x 20", 0,
       [](Services& svc) {
         const ImageBuffer hero = picture(20);
         for (int i = 0; i < 100; ++i) svc.putImage(40, 60, hero, PutAction::Copy);
       },
       below(25 * ms), above(25 * ms)},
      {"the same cycle with the hero off the screen, every redraw refused", 0,
       [](Services& svc) {
         static PassOver trap;
         svc.installTrap(trap);
         const ImageBuffer hero = picture(20);
         for (int i = 0; i < 100; ++i) svc.putImage(310, -10, hero, PutAction::Copy);
       },
       below(25 * ms), above(25 * ms)},
      {"a title-menu cursor cycle: 1000 redraws of 21 x 21", 0,
       [](Services& svc) {
         const ImageBuffer cursor = picture(21);
         for (int i = 0; i < 1000; ++i) svc.putImage(100, 100, cursor, PutAction::Copy);
       },
       below(300 * ms), above(300 * ms)},
      {"one empty loop round", 0, [](Services& svc) { svc.emptyLoop(1); }, below(125), above(125)},
      {"a number printed by the error trap: four characters and a line end", 0,
       [](Services& svc) { svc.printNumber(53); }, 185 * us, 185 * us},
      {"a screen build with a tile in every cell", 1, [](Services& svc) { buildScreen(svc); }, 300 * ms, 500 * ms},
      {"a screen build with no tile", 0, [](Services& svc) { buildScreen(svc); }, 300 * ms, 500 * ms},
  };
}

TEST(Pace, EachPauseLastsWhatThePlayerIsMeantToSee) {
  for (const PaceCase& k : paceCases()) {
    SCOPED_TRACE(k.name);
    testing::FilesOnDisk disk;
    disk.put("map/map1-1.map", mapOf(k.mapCode));
    HeadlessPlatform headless(disk.root());
    Services svc(headless.platform());
    svc.openScreen();
    const VirtualTime start = svc.now();
    k.run(svc);
    const VirtualTime spent = svc.now() - start;
    EXPECT_GE(spent, k.low);
    EXPECT_LE(spent, k.high);
  }
}

// A closing-text line is held by 1000 prints at its place, each as long as
// the next whatever the line holds: 1000 x (5 us for the cursor + 1.4 ms).
TEST(Pace, EveryClosingTextLineIsHeldTheSameTime) {
  const std::string lines[] = {"", "x", "Le volcan s'est enfin endormi.", std::string(34, 'a'), std::string(90, 'b')};
  for (const std::string& line : lines) {
    SCOPED_TRACE("a line of " + std::to_string(line.size()) + " characters");
    HeadlessPlatform headless(".");
    Services svc(headless.platform());
    svc.openScreen();
    const VirtualTime start = svc.now();
    for (int i = 0; i < 1000; ++i) {
      svc.setCursor(3, 7);
      svc.printHeldLine(line);
    }
    EXPECT_EQ(svc.now() - start, 1405 * ms);
  }
}

// Each column of a screen build must last at least one frame of the
// display, so that the player sees the tiles come column by column.
TEST(Pace, AScreenBuildShowsItsColumnsOneByOne) {
  testing::FilesOnDisk disk;
  disk.put("map/map1-1.map", mapOf(0));  // no tile: the quickest columns
  HeadlessPlatform headless(disk.root());
  Services svc(headless.platform());
  svc.openScreen();
  const std::vector<VirtualTime> columnDone = buildScreen(svc);
  ASSERT_EQ(columnDone.size(), 17u);
  for (std::size_t c = 1; c < columnDone.size(); ++c)
    EXPECT_GE(columnDone[c] - columnDone[c - 1], frameOf60Hz) << "column " << c - 1;
  // Each column reads the map further than the one before it.
  EXPECT_GT(columnDone[16] - columnDone[15], columnDone[1] - columnDone[0]);
}

}  // namespace
}  // namespace ruxa

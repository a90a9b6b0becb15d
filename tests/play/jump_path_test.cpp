// The jump's whole path, step by step, as the player sees it: the 41 places
// the hero is drawn at, and the background put back behind it all along the
// arc, not only where the jump starts and ends.
#include <gtest/gtest.h>

#include <array>

#include "play/play.h"
#include "scenarios/scenario.h"

namespace ruxa {
namespace {

using testing::GameFixture;
using testing::Spot;
using testing::TempFolder;
using testing::texturedAt;
namespace colour = testing::colour;

// How high above its start the hero is drawn at each of the 41 steps: the
// running total of the jump's table of offsets, as the game has always had it.
constexpr std::array<int, 41> heightAtStep{
    0,  11, 18, 24, 29, 32, 35, 38, 40, 43,  //
    45, 47, 48, 50, 52, 53, 55, 56, 57, 58,  //
    60, 60, 61, 62, 63, 64, 64, 65, 66, 66,  //
    67, 67, 67, 68, 68, 68, 69, 69, 69, 69,  //
    69,
};

struct PathCase {
  const char* name;
  int facing;
  std::uint8_t heroColour;      // the standing picture of the facing, drawn while jumping
  std::uint8_t standingColour;  // what stands there before the jump
  // Where the first step puts the block saved under the standing hero: the
  // hero's own columns 100 to 119 shifted by one, and the one column of the
  // standing hero that nothing covers again.
  int shiftedFrom, shiftedTo, leftOverColumn;
  // The block taken for a 42nd step that never comes; the idle loop or the
  // fall puts it back at the jump's end.
  int lastBlockX, lastBlockWidth;
};

std::ostream& operator<<(std::ostream& out, const PathCase& c) { return out << c.name; }

class JumpPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(JumpPath, DrawsEveryStepAndPutsTheBackgroundBackBehindIt) {
  const PathCase& c = GetParam();
  TempFolder folder;
  testing::writeMiniTree(folder.path(), testing::allAir);
  GameFixture fixture(folder.path());
  Game& game = fixture.game();
  Services& svc = fixture.services();
  testing::paintTextured(svc.screen().frame());

  // The hero stands at (100, 160). It is drawn here with the walking frame,
  // so that the one column of it that the jump leaves behind does not look
  // like the jumping hero.
  game.state = {100, 160, 1, 5, static_cast<std::int16_t>(c.facing)};
  const Pictures& p = game.pictures;
  paintHero(game, 100, 160, c.facing == 1 ? p.heroLeft2 : p.heroRight2, c.facing == 1 ? p.maskLeft2 : p.maskRight2);
  testing::Trail trail({c.heroColour});
  fixture.watch([&](const Frame& frame) { trail.see(frame); });

  testHeadCell(game);
  jumpArc(game);

  const int d = c.facing == 1 ? -1 : 1;
  std::vector<Spot> expected;
  for (int k = 1; k <= 41; ++k) expected.push_back({100 + d * k, 160 - heightAtStep[k - 1]});
  ASSERT_EQ(trail.spots().size(), expected.size()) << c.name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(trail.spots()[i].x, expected[i].x) << c.name << ", step " << i;
    EXPECT_EQ(trail.spots()[i].y, expected[i].y) << c.name << ", step " << i;
  }

  // Behind the hero the background is whole again, but for the first step's
  // block, put back one pixel aside.
  int wrong = 0;
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) {
      std::uint8_t want = texturedAt(x, y);
      if (y >= 160 && y < 180) {
        if (x == c.leftOverColumn) want = c.standingColour;
        else if (x >= c.shiftedTo && x < c.shiftedTo + 20) want = texturedAt(x - c.shiftedTo + c.shiftedFrom, y);
      }
      if (svc.screen().pixel(x, y) != want && ++wrong <= 5)
        ADD_FAILURE() << c.name << ": pixel (" << x << ", " << y << ") is " << int(svc.screen().pixel(x, y))
                      << ", not " << int(want);
    }
  EXPECT_EQ(wrong, 0) << c.name;

  // The block kept for the end: taken at y 92 (160 - 68), one pixel beside
  // the last step's place and two pixels below where the hero will be.
  const ImageBuffer& last = game.pictures.underHero;
  ASSERT_EQ(last.width(), c.lastBlockWidth) << c.name;
  ASSERT_EQ(last.height(), 20) << c.name;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < c.lastBlockWidth; ++x)
      ASSERT_EQ(last.pixels()[y * c.lastBlockWidth + x], texturedAt(c.lastBlockX + x, 92 + y))
          << c.name << ": block pixel (" << x << ", " << y << ")";
  EXPECT_EQ(game.state.heroX, 100 + 43 * d);
  EXPECT_EQ(game.state.heroY, 90);
}

INSTANTIATE_TEST_SUITE_P(Play, JumpPath,
                         ::testing::Values(PathCase{"right", 0, colour::heroRight1, colour::heroRight2, 100, 101, 100, 142, 19},
                                           PathCase{"left", 1, colour::heroLeft1, colour::heroLeft2, 100, 99, 119, 58, 21}));

}  // namespace
}  // namespace ruxa

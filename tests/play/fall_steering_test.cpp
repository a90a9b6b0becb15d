// A fall, pixel by pixel, with the player steering: the keyboard is read
// only every twentieth pixel, only the arrow of the facing walks, and a long
// fall allows one walk per twenty pixels.
#include <gtest/gtest.h>

#include "play/play.h"
#include "scenarios/scenario.h"

namespace ruxa {
namespace {

using testing::GameFixture;
using testing::Spot;
using testing::TempFolder;
namespace colour = testing::colour;

constexpr std::string_view air = "0000000000000000";
constexpr std::string_view ground = "1111111111111111";

// A walk seen during the fall: at height y, from one x to another.
struct Walk {
  int y, fromX, toX;
  bool operator==(const Walk&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Walk& w) {
  return out << "{y " << w.y << ": x " << w.fromX << " to " << w.toX << "}";
}

struct SteerCase {
  const char* name;
  int facing, startX;
  const char* keys;  // all typed before the fall begins
  std::vector<Walk> walks;
  int keysLeft;  // still queued when the hero lands
};

std::ostream& operator<<(std::ostream& out, const SteerCase& c) { return out << c.name; }

class FallSteering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(FallSteering, ReadsTheKeyboardEveryTwentiethPixel) {
  const SteerCase& c = GetParam();
  TempFolder folder;
  testing::writeMiniTree(folder.path(), {air, air, air, air, air, air, air, air, air, ground});
  GameFixture fixture(folder.path(), c.keys);
  Game& game = fixture.game();
  const bool left = c.facing == 1;
  // Standing frame while falling, walking frame while steering.
  testing::Trail trail(left ? std::initializer_list<std::uint8_t>{colour::heroLeft1, colour::heroLeft2}
                            : std::initializer_list<std::uint8_t>{colour::heroRight1, colour::heroRight2});
  fixture.watch([&](const Frame& frame) { trail.see(frame); });
  game.state = {static_cast<std::int16_t>(c.startX), 0, 1, 5, static_cast<std::int16_t>(c.facing)};
  game.onGround = 0;
  paintHero(game, c.startX, 0, left ? game.pictures.heroLeft1 : game.pictures.heroRight1,
            left ? game.pictures.maskLeft1 : game.pictures.maskRight1);

  EXPECT_EQ(fallLoop(game), left ? State::IdleLeft : State::IdleRight);

  // Every move seen is one pixel down or one pixel aside; the walks are the
  // runs of moves aside.
  std::vector<Walk> walks;
  const std::vector<Spot>& spots = trail.spots();
  ASSERT_FALSE(spots.empty());
  // The first place shown is the first pixel of the fall: the standing
  // frame before it does not stand long enough to be handed to the display.
  EXPECT_EQ(spots.front(), (Spot{c.startX, 1})) << c.name;
  for (std::size_t i = 1; i < spots.size(); ++i) {
    const Spot from = spots[i - 1], to = spots[i];
    const bool down = to.x == from.x && to.y == from.y + 1;
    const bool aside = to.y == from.y && (to.x == from.x + 1 || to.x == from.x - 1);
    ASSERT_TRUE(down || aside) << c.name << ": from (" << from.x << ", " << from.y << ") to (" << to.x << ", "
                               << to.y << ")";
    if (!aside) continue;
    if (!walks.empty() && walks.back().y == to.y && walks.back().toX == from.x) walks.back().toX = to.x;
    else walks.push_back({to.y, from.x, to.x});
  }
  EXPECT_EQ(walks, c.walks) << c.name;
  EXPECT_EQ(game.state.heroY, 160) << c.name;
  EXPECT_EQ(game.state.heroX, c.walks.empty() ? c.startX : c.walks.back().toX) << c.name;

  int keysLeft = 0;
  while (!fixture.services().readKey().empty()) ++keysLeft;
  EXPECT_EQ(keysLeft, c.keysLeft) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Play, FallSteering,
    ::testing::Values(
        // 160 pixels of fall: eight reads of the keyboard, eight walks, and
        // two of the ten presses left for the idle loop.
        SteerCase{"a long fall to the right",
                  0,
                  20,
                  "0 Right\n0 Right\n0 Right\n0 Right\n0 Right\n0 Right\n0 Right\n0 Right\n0 Right\n0 Right\n",
                  {{20, 20, 30},
                   {40, 30, 40},
                   {60, 40, 50},
                   {80, 50, 60},
                   {100, 60, 70},
                   {120, 70, 80},
                   {140, 80, 90},
                   {160, 90, 100}},
                  2},
        // The other arrow is taken at the twentieth pixel and dropped; the
        // next press waits for the fortieth.
        SteerCase{"the other arrow is dropped", 0, 20, "0 Left\n0 Right\n", {{40, 20, 30}}, 0},
        SteerCase{"Esc is lost", 0, 20, "0 Esc\n0 Space\n0 Right\n", {{60, 20, 30}}, 0},
        SteerCase{"facing left", 1, 200, "0 Left\n0 Left\n0 Left\n", {{20, 200, 190}, {40, 190, 180}, {60, 180, 170}},
                  0}));

}  // namespace
}  // namespace ruxa

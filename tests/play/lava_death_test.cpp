// The lava death: how far the death picture rises and sinks, the life it
// takes, and where the game goes after it.
#include <gtest/gtest.h>

#include "play/play.h"
#include "scenarios/scenario.h"

namespace ruxa {
namespace {

using testing::GameFixture;
using testing::Spot;
using testing::TempFolder;
using testing::texturedAt;
namespace colour = testing::colour;

constexpr std::string_view air = "0000000000000000";
constexpr std::string_view lava = "4444444444444444";

struct DeathCase {
  int heroY;
  int risePlaces;  // the places the picture is shown at on its way up, heroY down to 51
  int lives;       // before the death
  State next;
};

std::ostream& operator<<(std::ostream& out, const DeathCase& c) {
  return out << "y " << c.heroY << ", " << c.lives << " lives";
}

class LavaDeath : public ::testing::TestWithParam<DeathCase> {};

TEST_P(LavaDeath, RisesToFiftySinksToOneSeventyEightAndTakesALife) {
  const DeathCase& c = GetParam();
  TempFolder folder;
  testing::writeMiniTree(folder.path(), {air, air, air, air, air, air, air, air, air, lava});
  GameFixture fixture(folder.path(), "0 Space\n");
  Game& game = fixture.game();
  Services& svc = fixture.services();
  testing::paintTextured(svc.screen().frame());
  game.state = {100, static_cast<std::int16_t>(c.heroY), 3, static_cast<std::int16_t>(c.lives), 0};
  paintHero(game, 100, c.heroY, game.pictures.heroRight1, game.pictures.maskRight1);
  testing::Trail trail({colour::heroDeath});
  fixture.watch([&](const Frame& frame) { trail.see(frame); });

  EXPECT_EQ(lavaDeath(game), c.next);

  // Up from the hero's place to y 51, then y 50 and down to 178: 129 places.
  std::vector<Spot> expected;
  for (int i = 0; i < c.risePlaces; ++i) expected.push_back({100, c.heroY - i});
  for (int y = 50; y <= 178; ++y) expected.push_back({100, y});
  ASSERT_EQ(trail.spots().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(trail.spots()[i].y, expected[i].y) << "place " << i;
    EXPECT_EQ(trail.spots()[i].x, 100) << "place " << i;
  }

  // The screen is left as it was before the death, without the hero.
  int wrong = 0;
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) wrong += svc.screen().pixel(x, y) != texturedAt(x, y);
  EXPECT_EQ(wrong, 0);

  // Restart at (10, 10) on the same screen, one life less.
  EXPECT_EQ(game.state.heroX, 10);
  EXPECT_EQ(game.state.heroY, 10);
  EXPECT_EQ(game.state.screenNo, 3);
  EXPECT_EQ(game.state.lives, c.lives - 1);
  EXPECT_EQ(svc.readKey(), "") << "the key that ends the death is taken";
}

INSTANTIATE_TEST_SUITE_P(Play, LavaDeath,
                         ::testing::Values(DeathCase{140, 90, 5, State::EnterScreen},
                                           DeathCase{51, 1, 2, State::EnterScreen},
                                           // The last life: back to the title menu.
                                           DeathCase{160, 110, 1, State::TitleMenu}));

// After the death the game waits for a key, however long it comes: nothing
// moves, and the restart comes only with the key (here 20 s in, long after
// the death's two seconds).
TEST(LavaDeathWait, PlayStaysStoppedUntilAKeyIsPressed) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), {air, air, air, air, air, air, air, air, air, lava});
  GameFixture fixture(folder.path(), "20 Space\n");
  Game& game = fixture.game();
  Services& svc = fixture.services();
  game.state = {100, 140, 3, 5, 0};
  paintHero(game, 100, 140, game.pictures.heroRight1, game.pictures.maskRight1);
  std::uint64_t lastChange = 0;
  VirtualTime lastDrawnAt = 0;
  fixture.watch([&](const Frame& frame) {
    if (frame.revision == lastChange) return;
    lastChange = frame.revision;
    lastDrawnAt = svc.now();
  });
  EXPECT_EQ(lavaDeath(game), State::EnterScreen);
  EXPECT_GE(svc.now(), seconds(20)) << "play went on before the key";
  EXPECT_LT(lastDrawnAt, seconds(3)) << "something moved while the game waited for the key";
  EXPECT_EQ(svc.readKey(), "") << "the key that ends the wait is taken";
}

}  // namespace
}  // namespace ruxa

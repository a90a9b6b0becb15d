// Which picture each cell code draws when a screen is built: codes 1 to 4
// their tiles, and 0, 5 and every other code nothing at all.
#include <gtest/gtest.h>

#include "play/play.h"
#include "scenarios/scenario.h"

namespace ruxa {
namespace {

using testing::GameFixture;
using testing::TempFolder;
namespace colour = testing::colour;

struct TileCase {
  int code;
  std::uint8_t shown;  // the colour of the cell's pixels after the build
};

// The codes stand in row 4, from column 1 on; columns 8 and up lie over the
// right background half.
constexpr TileCase tiles[] = {
    {0, colour::backLeft}, {1, colour::tile1},      {2, colour::tile2},      {3, colour::tile3},
    {4, colour::lava},     {5, colour::backLeft},   {6, colour::backLeft},   {9, colour::backRight},
    {-1, colour::backRight}, {12, colour::backRight}, {300, colour::backRight}, {-32768, colour::backRight},
};

TEST(TilePictures, EachCodeDrawsItsTileOrNothing) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), {});
  std::string map;
  for (int n = 1; n <= 160; ++n) {
    const int column = (n - 1) % 16, row = (n - 1) / 16;
    const int index = column - 1;
    const int code = row == 4 && index >= 0 && index < static_cast<int>(std::size(tiles)) ? tiles[index].code : 0;
    map += (code < 0 ? "" : " ") + std::to_string(code) + " \r\n";
  }
  testing::writeFile(folder.path() / "ruxa" / "map" / "MAP1-1.MAP", map);
  GameFixture fixture(folder.path());
  Game& game = fixture.game();
  game.state = {20, 160, 1, 5, 0};
  EXPECT_EQ(enterScreen(game), State::IdleRight);

  const Screen& screen = fixture.services().screen();
  for (std::size_t i = 0; i < std::size(tiles); ++i) {
    const int cellX = 20 * (static_cast<int>(i) + 1), cellY = 80;
    int wrong = 0;
    for (int y = cellY; y < cellY + 20; ++y)
      for (int x = cellX; x < cellX + 20; ++x) wrong += screen.pixel(x, y) != tiles[i].shown;
    EXPECT_EQ(wrong, 0) << "code " << tiles[i].code << " at (" << cellX << ", " << cellY << ")";
  }
  // The cells of code 0 around them show the background too.
  EXPECT_EQ(screen.pixel(10, 70), colour::backLeft);
  EXPECT_EQ(screen.pixel(310, 110), colour::backRight);
}

}  // namespace
}  // namespace ruxa

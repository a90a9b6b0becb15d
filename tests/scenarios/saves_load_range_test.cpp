// A saved game holding values that play never gives is refused when loaded,
// as a short one is; values play can give, however odd, are played.
#include <gtest/gtest.h>

#include "scenarios/saves_scenario.h"
#include "services/text/cp437.h"

namespace ruxa {
namespace {

using namespace testing::saves;
using testing::stateFileBytes;
using testing::textAt;

struct RangeCase {
  const char* name;
  std::string saved;      // the five numbers of CAS.SAV
  bool refused;
  std::string stateFile;  // what play wrote, when it was played
};

class LoadedValues : public ::testing::TestWithParam<RangeCase> {};

TEST_P(LoadedValues, AreRefusedOrPlayed) {
  const RangeCase& c = GetParam();
  GameRun run(menuEntry(0.1, 1) + typedLine(1.5, "cas"), 4, [&](const fs::path& root) {
    writeTree(root, false);
    testing::writeFile(saveFolder(root) / "CAS.SAV", c.saved);
  });
  if (c.refused) {
    EXPECT_EQ(run.row(16), cp437("Dépassement de capacité")) << "the message under the prompt";
    EXPECT_EQ(textAt(run.frame(), 15, 12, 16), "Nom du fichier: ") << "the name is asked again";
    EXPECT_EQ(run.stateFile(), "") << "nothing was played";
  } else {
    EXPECT_EQ(run.stateFile(), c.stateFile);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SavedGames, LoadedValues,
    ::testing::Values(
        RangeCase{"x_wrapping_after_a_jump", stateFileBytes(32740, 160, 1, 5, 0), true, ""},
        RangeCase{"x_beyond_the_whole_map", stateFileBytes(3200, 160, 1, 5, 0), true, ""},
        RangeCase{"y_below_the_last_row", stateFileBytes(100, 180, 1, 5, 0), true, ""},
        RangeCase{"y_far_above", stateFileBytes(100, -3201, 1, 5, 0), true, ""},
        RangeCase{"negative_lives", stateFileBytes(100, 160, 2, -1, 0), true, ""},
        RangeCase{"a_sixth_life", stateFileBytes(100, 160, 2, 6, 0), true, ""},
        RangeCase{"screen_12", stateFileBytes(100, 160, 12, 5, 0), true, ""},
        // Left of the first screen the map drawn last is drawn again: there is none yet.
        RangeCase{"screen_0_before_any_screen", stateFileBytes(100, 160, 0, 5, 0), true, ""},
        RangeCase{"no_life_left_plays", stateFileBytes(100, 160, 2, 0, 0), false, stateFileBytes(100, 160, 2, 0, 0)},
        // Standing on the last row.
        RangeCase{"the_lowest_standing_place", stateFileBytes(100, 179, 2, 5, 0), false,
                  stateFileBytes(100, 179, 2, 5, 0)},
        // Up there the ground test reads no cell: the last value read (the
        // screen's last cell, ground) holds the hero, unseen.
        RangeCase{"the_farthest_place", stateFileBytes(-3200, -3200, 2, 5, 0), false,
                  stateFileBytes(-3200, -3200, 2, 5, 0)},
        // Any facing but 1 is right, and the idle loop writes it as 0.
        RangeCase{"facing_7_is_right", stateFileBytes(100, 160, 2, 4, 7), false, stateFileBytes(100, 160, 2, 4, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// Screen 11 is the won game: the closing text.
TEST(LoadedValues, Screen11ShowsTheClosingText) {
  GameRun run(menuEntry(0.1, 1) + typedLine(1.5, "cas"), 4, [](const fs::path& root) {
    writeTree(root, false);
    testing::writeFile(saveFolder(root) / "CAS.SAV", stateFileBytes(100, 160, 11, 5, 0));
  });
  EXPECT_EQ(textAt(run.frame(), 3, 7, 7), "Bravo !");
}

// Once a screen has been drawn, a game left of the first screen plays on it.
TEST(LoadedValues, Screen0PlaysOnceAScreenHasBeenDrawn) {
  GameRun run(menuEntry(0.1, 0) + "3 Esc\n" + menuEntry(3.5, 1) + typedLine(5, "cas"), 8, [](const fs::path& root) {
    writeTree(root, false);
    testing::writeFile(saveFolder(root) / "CAS.SAV", stateFileBytes(100, 160, 0, 5, 0));
  });
  EXPECT_EQ(run.stateFile(), stateFileBytes(100, 160, 0, 5, 0));
}

}  // namespace
}  // namespace ruxa

// A loaded game's five numbers are taken as they are read: the screen entry
// acts on them, and every saved game that play itself writes loads and plays.
#include <gtest/gtest.h>

#include "scenarios/saves_scenario.h"
#include "services/text/cp437.h"

namespace ruxa {
namespace {

using namespace testing::saves;
using testing::stateFileBytes;
using testing::textAt;

// A fresh run that loads CAS.SAV holding `saved`, on the flat mini tree.
GameRun loaded(const std::string& saved, double limit = 4) {
  return GameRun(menuEntry(0.1, 1) + typedLine(1.5, "cas"), limit, [&](const fs::path& root) {
    writeTree(root, false);
    testing::writeFile(saveFolder(root) / "CAS.SAV", saved);
  });
}

// Values play hardly gives, or never, are played as they stand: the idle
// loop writes them back.
TEST(LoadedValues, ArePlayedAsTheyAreRead) {
  struct Case {
    const char* name;
    std::string saved;
    std::string written;  // the state file once the hero stands
  };
  const Case cases[] = {
      {"nine lives", stateFileBytes(100, 160, 2, 9, 0), stateFileBytes(100, 160, 2, 9, 0)},
      {"no life left", stateFileBytes(100, 160, 2, 0, 0), stateFileBytes(100, 160, 2, 0, 0)},
      {"far off the top, over the screen's last cell (ground)", stateFileBytes(-3200, -3200, 2, 5, 0),
       stateFileBytes(-3200, -3200, 2, 5, 0)},
      {"a screen far left of the first", stateFileBytes(100, 160, -500, 5, 0), stateFileBytes(100, 160, -500, 5, 0)},
      // Any facing but 1 is right, and the idle loop writes it as 0.
      {"facing 7", stateFileBytes(100, 160, 2, 4, 7), stateFileBytes(100, 160, 2, 4, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run = loaded(c.saved);
    EXPECT_EQ(run.result.status, 124) << run.result.message;
    EXPECT_EQ(run.stateFile(), c.written);
  }
  EXPECT_EQ(textAt(loaded(stateFileBytes(100, 160, 2, 9, 0)).frame(), 2, 4, 4), "x 9 ") << "the count shown";
}

TEST(LoadedValues, FewerThanNoLivesEndTheProgramAtTheScreenEntry) {
  GameRun run = loaded(stateFileBytes(100, 160, 2, -1, 0));
  EXPECT_EQ(run.result.status, 0);
  EXPECT_LT(run.result.endedAt, seconds(3)) << "at the load, not at the time limit";
  EXPECT_EQ(run.stateFile(), "") << "as the start-up left it";
}

TEST(LoadedValues, AScreenPastTheTenthShowsTheClosingText) {
  for (int screen : {11, 12, 32767}) {
    SCOPED_TRACE(screen);
    GameRun run = loaded(stateFileBytes(100, 160, screen, 5, 0));
    EXPECT_EQ(textAt(run.frame(), 3, 7, 7), "Bravo !");
  }
}

// Play reaches screens left of the first only from the first: loaded before
// any screen was drawn, such a game is played on the first screen's map.
TEST(LoadedValues, Screen0FirstThingIsPlayedOnTheFirstMap) {
  static constexpr std::string_view marked = "0000030000000000";  // tile 3 at (100, 0)
  GameRun run(menuEntry(0.1, 1) + typedLine(1.5, "cas"), 4, [](const fs::path& root) {
    writeTree(root, false);
    testing::writeMap(root, 1, {marked, air, air, air, air, air, air, air, air, ground});
    testing::writeFile(saveFolder(root) / "CAS.SAV", stateFileBytes(100, 160, 0, 5, 0));
  });
  EXPECT_EQ(run.stateFile(), stateFileBytes(100, 160, 0, 5, 0));
  EXPECT_EQ(run.pixel(105, 5), testing::colour::tile3) << "map1-1.map drawn";
}

// Once a screen has been drawn, a game left of the first plays on its map.
TEST(LoadedValues, Screen0PlaysOnTheMapDrawnLast) {
  static constexpr std::string_view marked = "0000030000000000";
  GameRun run(menuEntry(0.1, 0) + "3 Esc\n" + menuEntry(3.5, 1) + typedLine(5, "cas"), 8, [](const fs::path& root) {
    writeTree(root, false);
    testing::writeMap(root, 1, {marked, air, air, air, air, air, air, air, air, ground});
    testing::writeFile(saveFolder(root) / "CAS.SAV", stateFileBytes(100, 160, 0, 5, 0));
  });
  EXPECT_EQ(run.stateFile(), stateFileBytes(100, 160, 0, 5, 0));
  EXPECT_EQ(run.pixel(105, 5), testing::colour::tile3);
}

// A number that no 16-bit value holds is the one refusal left.
TEST(LoadedValues, ANumberBeyond16BitsIsRefused) {
  GameRun run = loaded(" 100 \r\n 160 \r\n 2 \r\n 40000 \r\n 0 \r\n");
  EXPECT_EQ(run.row(16), cp437("Dépassement de capacité"));
  EXPECT_EQ(textAt(run.frame(), 15, 12, 16), "Nom du fichier: ") << "the name is asked again";
  EXPECT_EQ(run.stateFile(), "") << "nothing was played";
}

// Saved by play in one run, loaded in the next: the state the hero stood in
// comes back and play writes it again.
template <class Prepare>
void savedByPlayLoadsInTheNextRun(Prepare prepare, const std::string& playKeys, int saveAt, const std::string& saved) {
  testing::TempFolder folder;
  prepare(folder.path());
  const std::string save = at(saveAt) + "Esc\n" + menuEntry(saveAt + 0.5, 2) + typedLine(saveAt + 2, "jeu1") +
                           at(saveAt + 3) + "Space\n";
  testing::Scenario(folder.path(), menuEntry(0.1, 0) + playKeys + save).run(seconds(saveAt + 5));
  ASSERT_EQ(testing::readFile(saveFolder(folder.path()) / "JEU1.SAV"), saved) << "what play saved";

  testing::Scenario next(folder.path(), menuEntry(0.1, 1) + typedLine(1.5, "jeu1"));
  const testing::RunResult result = next.run(seconds(4));
  EXPECT_EQ(result.status, 124) << result.message;
  EXPECT_EQ(next.game().current, State::IdleRightWait) << "in play";
  EXPECT_EQ(testing::readFile(folder.path() / "JEU.JEU"), saved) << "written again by play";
}

// A map of 176 numbers whose eleventh row is ground: a new game's hero falls
// onto it and stands at y 180.
TEST(LoadedValues, AGameStandingOnAMapsEleventhRowLoads) {
  savedByPlayLoadsInTheNextRun(
      [](const fs::path& root) {
        testing::writeMiniTree(root, testing::allAir);
        std::string map;
        for (int cell = 1; cell <= 176; ++cell) map += cell > 160 ? " 1 \r\n" : " 0 \r\n";
        testing::writeFile(root / "ruxa" / "map" / "MAP1-1.MAP", map);
      },
      "", 5, stateFileBytes(20, 180, 1, 5, 0));
}

// A cell of code 6 over the new game's hero: its head test reads 6 and lets
// it jump; above the screen the ground test reads no cell and keeps the
// value read last, so the hero stands there, unseen, 43 pixels further
// right and 70 higher at each jump. Back in the next run, the screen's last
// cell (ground) holds it.
TEST(LoadedValues, AGameStandingFarAboveTheScreenLoads) {
  static constexpr std::string_view head = "0600000000000000", feet = "0100000000000000", corner = "0000000000000001";
  std::string jumps;
  for (int i = 0; i < 47; ++i) jumps += at(1 + 2.5 * i) + "Up\n";
  savedByPlayLoadsInTheNextRun(
      [&](const fs::path& root) {
        testing::writeMiniTree(root, {head, feet, air, air, air, air, air, air, air, corner});
      },
      jumps, 122, stateFileBytes(2041, -3290, 1, 5, 0));
}

}  // namespace
}  // namespace ruxa

// A headless run without --until plays its whole key script, however far
// apart the presses are, and ends by itself 60 s of game time after the
// last one.
#include <gtest/gtest.h>

#include "scenarios/saves_scenario.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;
using namespace testing::saves;

TEST(HeadlessEnd, WithoutUntilEveryPressIsPlayedThoughTheyAreMinutesApart) {
  testing::TempFolder folder;
  writeTree(folder.path(), false);
  // A new game, then two steps to the right 70 s and 140 s in.
  testing::writeFile(folder.path() / "far.keys", "0.1 Enter\n70 Right\n140 Right\n");
  const testing::CommandOutput run =
      testing::runCommand("cd " + testing::quoted(folder.path()) + " && timeout -s KILL 60 " +
                          testing::quoted(RUXA_BINARY) + " --headless --dir . --keys far.keys 2>&1");
  EXPECT_EQ(run.status, 124) << run.output;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(testing::readFile(folder.path() / "JEU.JEU"), " 40 \r\n 160 \r\n 1 \r\n 5 \r\n 0 \r\n");
}

}  // namespace
}  // namespace ruxa

// --record writes the keys that reached the game, at their virtual times, as
// a key script; --keys with that script plays the same game again.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scenarios/scenario.h"
#include "services/platform/key_script.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

// Pairs a press, written as {character, scan code}, with the name a key script gives it.
struct NamedPress {
  KeyPress key;
  const char* name;
};

class KeyScriptNames : public ::testing::TestWithParam<NamedPress> {};

// Round trip: the name is made, then parsed back from a one-line script. The scan code is compared
// only for presses without a character, because quoted text parses back with scan code 0. For
// example, {'a', 30} is named "a" in quotes and reads back as {'a', 0}.
TEST_P(KeyScriptNames, NameThePressAndReadBackAsIt) {
  const NamedPress& c = GetParam();
  EXPECT_EQ(keyScriptName(c.key), c.name);
  KeyScriptError error{};
  const auto keys = parseKeyScript("1 " + std::string(c.name) + "\n", &error);
  // The parser's message is printed, so a name it refuses shows why.
  ASSERT_EQ(keys.size(), 1u) << error.message;
  EXPECT_EQ(keys[0].key.character, c.key.character);
  if (c.key.character == 0) {
    EXPECT_EQ(keys[0].key.scanCode, c.key.scanCode);
  }
}

// Covers named keys, a Ctrl letter (character 1), a key with no name (Scan+104), and characters
// written as quoted text, where quotes and backslashes are escaped. The é and ç are code page 437
// bytes 0x82 and 0x87.
INSTANTIATE_TEST_SUITE_P(Cases, KeyScriptNames,
                         ::testing::Values(NamedPress{{0, 72}, "Up"}, NamedPress{{13, 28}, "Enter"},
                                           NamedPress{{27, 1}, "Esc"}, NamedPress{{32, 57}, "Space"},
                                           NamedPress{{0, 15}, "Shift+Tab"}, NamedPress{{0, 61}, "F3"},
                                           NamedPress{{0, 134}, "F12"}, NamedPress{{1, 0}, "Ctrl+A"},
                                           NamedPress{{0, 104}, "Scan+104"}, NamedPress{{'a', 30}, "\"a\""},
                                           NamedPress{{'"', 0}, "\"\\\"\""}, NamedPress{{'\\', 0}, "\"\\\\\""},
                                           NamedPress{{0x82, 0}, "\"é\""}, NamedPress{{0x87, 0}, "\"ç\""}));

using testing::quoted;

// Every run also writes a screenshot into the folder. Only the exit status is returned.
int runHeadless(const fs::path& folder, const std::string& options) {
  const std::string command = quoted(RUXA_BINARY) + " --headless --dir " + quoted(folder) +
                              " --screenshot " + quoted(folder / "screen.png") + " " + options;
  return testing::runCommand(command).status;
}

TEST(KeyRecording, ReplayingTheRecordingPlaysTheSameGame) {
  testing::TempFolder played, replayed, scripts;
  // Both folders start from the same copy of the game data, so any difference between them can
  // only come from the keys.
  for (const fs::path& folder : {played.path(), replayed.path()})
    fs::copy(fs::path(RUXA_DATA) / "ruxa", folder / "ruxa", fs::copy_options::recursive);
  // A new game, a walk and a jump, a save named with an accent, a key
  // without a name of its own, and a jump that the end cuts short, so the
  // last picture shows whether the last key came in time.
  testing::writeFile(scripts.path() / "drive.keys",
                     "1 Enter\n+1.5 Right\n+0.5 Up\n+1 Esc\n+0.5 Down\n+0.2 Down\n+0.2 Enter\n"
                     "+1 \"été1\"\n+0.5 Enter\n+1 Enter\n+1 Left\n+0.3 Scan+104\n+0.5 Right\n+1.037 Up\n");
  // Both runs use the same end time, so the final jump is cut at the same moment in each.
  const std::string end = " --until 10.29";
  const fs::path recording = scripts.path() / "recorded.keys";

  // ASSERT stops the test if the first run fails, rather than comparing against a missing
  // recording.
  ASSERT_EQ(runHeadless(played.path(), "--keys " + quoted(scripts.path() / "drive.keys") + " --record " +
                                           quoted(recording) + end),
            124);
  const std::string recorded = testing::readFile(recording);
  // The recording writes é as a quoted text of its own and the unnamed key as Scan+104, so both
  // forms are read back by the replay.
  EXPECT_NE(recorded.find(" \"é\"\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find(" Scan+104\n"), std::string::npos) << recorded;
  // The replay gets only the recording, never the hand-written script.
  ASSERT_EQ(runHeadless(replayed.path(), "--keys " + quoted(recording) + end), 124);

  // Compares, byte for byte, the score file, the save whose name has accents, and the last
  // screenshot, which shows whether the last key came in time.
  for (const char* file : {"JEU.JEU", "ruxa/save/ÉTÉ1.SAV", "screen.png"}) {
    ASSERT_TRUE(fs::exists(played.path() / file)) << file;
    EXPECT_EQ(testing::readFile(played.path() / file), testing::readFile(replayed.path() / file)) << file;
  }
}

TEST(KeyRecording, AFileThatCannotBeWrittenIsAUsageError) {
  testing::TempFolder folder;
  const std::string_view ground = "1111111111111111";
  // Ten identical rows of ground give the game a world to start in, so the only fault left is the
  // record path.
  testing::writeMiniTree(folder.path(), {ground, ground, ground, ground, ground, ground, ground, ground, ground, ground});
  // A missing folder in the --record path must give status 2 (the usage error) rather than a
  // started game.
  EXPECT_EQ(runHeadless(folder.path(), "--record " + quoted(folder.path() / "no" / "such" / "folder.keys") + " --until 1"), 2);
}

}  // namespace
}  // namespace ruxa

// The editor's stage: the game's own code draws the edited screen and plays
// it, with keys from a script, and the pack is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenarios/scenario.h"
#include "services/platform/headless/headless_platform.h"
#include "services/platform/key_script.h"
#include "tools/editing/map_editor.h"
#include "tools/editing/stage.h"

namespace ruxa::editing {
namespace {

namespace fs = std::filesystem;
using namespace ruxa::testing;

// Sixteen 1s, one per column, make a full row of ground.
constexpr std::string_view groundRow = "1111111111111111";
// Nine rows of air above one ground row: a flat floor on row 9 for the mini tree each test starts
// from.
constexpr MapRows groundFloor{airRow, airRow, airRow, airRow, airRow, airRow, airRow, airRow, airRow, groundRow};

// Presses at seconds after `from`, by name.
std::vector<ScriptedKey> keysAfter(VirtualTime from, const std::vector<std::pair<double, const char*>>& presses) {
  std::vector<ScriptedKey> keys;
  for (const auto& [at, name] : presses)
    keys.push_back({from + static_cast<VirtualTime>(at * 1e9), *keyByName(name)});
  return keys;
}

class StageTest : public ::testing::Test {
 protected:
  void SetUp() override { writeMiniTree(pack.path(), groundFloor); }

  PlayTestEnd play(MapEditor& editor, const std::vector<std::pair<double, const char*>>& presses) {
    // The key times are counted from the stage's own clock, so presses stay relative even when one
    // stage plays several tests in a row.
    HeadlessPlatform seat(pack.path(), keysAfter(stage->now(), presses));
    stage->stopAt(stage->now() + seconds(120));  // a test never waits for ever
    Platform& p = seat.platform();
    // Plays the editor's current cells, not the file on disk, through the headless platform's
    // display, keys, clock and bell.
    return stage->playTest(editor.screenNo(), editor.cells(), {p.display, p.keyInput, p.timeKeeper, p.bell});
  }

  TempFolder pack;
  // Each test builds the stage itself, after SetUp, so a picture can be removed before the stage
  // opens.
  std::unique_ptr<Stage> stage = nullptr;
};

TEST_F(StageTest, DrawsTheEditedScreenAsTheGameDoes) {
  stage = std::make_unique<Stage>(pack.path());
  MapEditor editor(pack.path(), 2);
  editor.paint(4, 3, 2);
  editor.paint(4, 4, 5);
  editor.paint(4, 5, 4);
  const Frame& frame = stage->draw(editor.screenNo(), editor.cells());
  auto at = [&](int x, int y) { return frame.pixels[y * screenWidth + x]; };
  EXPECT_EQ(at(5, 185), colour::tile1);
  EXPECT_EQ(at(319, 199), colour::tile1);
  EXPECT_EQ(at(65, 85), colour::tile2);
  EXPECT_EQ(at(85, 85), colour::backLeft);  // 5 shows the background, as 0 does
  EXPECT_EQ(at(105, 99), colour::lava);
  EXPECT_EQ(at(200, 100), colour::backRight);
  EXPECT_EQ(at(0, 0), colour::life);
  // The palette file's 48 48 48 becomes 12 12 12: each value divided by 4 for six-bit colour.
  EXPECT_EQ(frame.palette[3], (Rgb6{12, 12, 12}));  // the pack's palette, 48 48 48 in its file
}

TEST_F(StageTest, EscGoesBackToTheEditorAndChangesNothing) {
  stage = std::make_unique<Stage>(pack.path());
  MapEditor editor(pack.path(), 2);
  editor.paint(8, 10, 3);  // unsaved: played as it stands
  const CellCodes before = editor.cells();
  const std::string onDisk = readFile(pack.path() / "ruxa" / "map" / "MAP2-1.MAP");
  const Frame drawn = stage->draw(editor.screenNo(), editor.cells());

  const PlayTestEnd end = play(editor, {{2, "Right"}, {2.2, "Right"}, {4, "Esc"}});
  EXPECT_EQ(end.kind, PlayTestEnd::Kind::Escaped);
  EXPECT_EQ(end.deaths, 0);
  // Nothing went wrong on the way: the error trap printed no number under the life count.
  const Frame& played = stage->frame();
  // The band x 0 to 63, y 16 to 31 lies under the life count, where the error trap would print in
  // colour 15.
  for (int y = 16; y < 32; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_NE(played.pixels[y * screenWidth + x], 15) << "at " << x << ", " << y;

  EXPECT_EQ(editor.cells().codes, before.codes);
  EXPECT_TRUE(editor.screen().modified);
  EXPECT_EQ(readFile(pack.path() / "ruxa" / "map" / "MAP2-1.MAP"), onDisk);
  EXPECT_FALSE(fs::exists(pack.path() / "jeu.jeu"));
  EXPECT_FALSE(fs::exists(pack.path() / "JEU.JEU"));
  EXPECT_EQ(stage->draw(editor.screenNo(), editor.cells()).pixels, drawn.pixels);
}

TEST_F(StageTest, PlaysTheEditedMapNotTheSavedOne) {
  stage = std::make_unique<Stage>(pack.path());
  MapEditor editor(pack.path(), 2);
  std::vector<std::pair<double, const char*>> walk;
  // Forty Right presses, every half second from 2 to 21.5 seconds, walk the flat floor off the
  // right edge.
  for (int i = 0; i < 40; ++i) walk.push_back({2 + 0.5 * i, "Right"});
  EXPECT_EQ(play(editor, walk).kind, PlayTestEnd::Kind::CrossedRight);

  editor.chooseCode(4);
  editor.beginStroke();
  // Painting all sixteen cells of row 9 with lava removes the floor. Each Enter then restarts into
  // lava until the five deaths use up the lives.
  for (int column = 0; column < 16; ++column) editor.paint(9, column);
  editor.endStroke();
  const PlayTestEnd end = play(editor, {{5, "Enter"}, {10, "Enter"}, {15, "Enter"}, {20, "Enter"}, {25, "Enter"}});
  EXPECT_EQ(end.kind, PlayTestEnd::Kind::NoLivesLeft);
  EXPECT_EQ(end.deaths, 5);
}

TEST_F(StageTest, WalkingOffTheLeftEdgeEndsThePlayTest) {
  stage = std::make_unique<Stage>(pack.path());
  MapEditor editor(pack.path(), 2);
  const PlayTestEnd end = play(editor, {{2, "Left"}, {3, "Left"}});
  EXPECT_EQ(end.kind, PlayTestEnd::Kind::LeftToLeft);
}

TEST_F(StageTest, AMissingPictureIsSaidBeforeAnythingOpens) {
  // The removed file is named in upper case, yet the error reports its lower-case backslash path
  // with number 53.
  fs::remove(pack.path() / "ruxa" / "bsv" / "SOL2.BSV");
  try {
    Stage broken(pack.path());
    FAIL() << "the stage opened without its picture";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number, 53);
    EXPECT_EQ(error.subject, "ruxa\\bsv\\sol2.bsv");
  }
}

}  // namespace
}  // namespace ruxa::editing

// The README's pictures are the only whole-screen pictures of the title menu
// and of play that someone looked at: today's game must draw them exactly.
// A difference is reviewed before scripts/readme-pictures.sh remakes them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scenarios/scenario.h"
#include "services/platform/png/indexed_png.h"
#include "services/text/golden.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

using testing::quoted;

// As the script takes them: a fresh home, started in an empty folder, so the
// game plays from the player's folder over the checkout's data.
IndexedPicture screenshotAt(const testing::TempFolder& scratch, const std::string& options) {
  const fs::path shot = scratch.path() / "shot.png";
  const std::string command = "cd " + quoted(scratch.path()) + " && env -u XDG_DATA_HOME HOME=" +
                              quoted(scratch.path()) + " " + quoted(RUXA_BINARY) + " --headless " + options +
                              " --screenshot " + quoted(shot);
  EXPECT_EQ(testing::runCommand(command).status, 124) << command;
  std::string error;
  std::optional<IndexedPicture> picture = readIndexedPng(shot, &error);
  EXPECT_TRUE(picture) << error;
  return picture.value_or(IndexedPicture{});
}

TEST(ReadmePictures, AreTheGamesScreensOfToday) {
  const fs::path source = fs::path(RUXA_DATA).parent_path();
  const struct {
    const char* picture;
    std::string options;
  } cases[] = {
      {"title-menu.png", "--until 1"},
      {"play.png", "--keys " + quoted(source / "tests/fixtures/replays/winning.keys") + " --until 30"},
  };
  for (const auto& c : cases) {
    testing::TempFolder scratch;
    testing::expectReviewedPicture(screenshotAt(scratch, c.options), source / "docs/pictures" / c.picture,
                                   fs::path(c.picture).stem().string(),
                                   "scripts/readme-pictures.sh remakes both pictures; look at docs/pictures/");
  }
}

}  // namespace
}  // namespace ruxa

// The README's pictures are the game's own screenshots of today's game:
// scripts/readme-pictures.sh remakes them when the screen changes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scenarios/scenario.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// As the script takes them: a fresh home, started in an empty folder, so the
// game plays from the player's folder over the checkout's data.
std::string screenshotAt(const testing::TempFolder& scratch, const std::string& options) {
  const fs::path shot = scratch.path() / "shot.png";
  const std::string command = "cd " + quoted(scratch.path()) + " && env -u XDG_DATA_HOME HOME=" +
                              quoted(scratch.path()) + " " + quoted(RUXA_BINARY) + " --headless " + options +
                              " --screenshot " + quoted(shot);
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 124) << command;
  return testing::readFile(shot);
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
    EXPECT_TRUE(screenshotAt(scratch, c.options) == testing::readFile(source / "docs/pictures" / c.picture))
        << c.picture << " is out of date: run scripts/readme-pictures.sh";
  }
}

}  // namespace
}  // namespace ruxa

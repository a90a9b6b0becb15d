// The same game folder and key script give the same screen and the same files
// in a real window as headless. Runs the program itself, under Xvfb when there
// is no display.
#ifdef RUXA_WINDOW
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "scenarios/scenario.h"
#include "services/platform/png/indexed_png.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

using testing::quoted;

// A game folder: the shipped data tree when there is one (then true), else a
// small one.
bool layGameFolder(const fs::path& folder) {
  const fs::path shipped = fs::path(RUXA_DATA) / "ruxa";
  if (fs::is_directory(shipped)) {
    fs::copy(shipped, folder / "ruxa", fs::copy_options::recursive);
    return true;
  }
  const std::string_view air = "0000000000000000", ground = "1111111111111111";
  testing::writeMiniTree(folder, {air, air, air, air, air, air, air, air, air, ground});
  return false;
}

// The run lasts until the jump has landed and the state file has been
// written (at 5.1 s), and no longer.
int runGame(const std::string& prefix, const fs::path& folder, const std::string& options) {
  const std::string command = prefix + quoted(RUXA_BINARY) + " --dir " + quoted(folder) + " --keys " +
                              quoted(fs::path(RUXA_FIXTURES) / "platform" / "window_demo.keys") +
                              " --until 5.2 --screenshot " + quoted(folder / "screen.png") + " " + options;
  return testing::runCommand(command).status;
}

std::set<std::pair<std::string, std::string>> filesOf(const fs::path& folder) {
  std::set<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files.insert({fs::relative(entry.path(), folder).string(), testing::readFile(entry.path())});
  return files;
}

TEST(WindowMatchesHeadless, SameScreenshotAndFilesAfterTheSameKeys) {
  // The window's game runs ten times faster than real time: what is
  // compared is what it shows and writes, not its pace.
  // The window remembers itself outside both game folders, and not in the
  // tester's home.
  testing::TempFolder config;
  std::string prefix = "RUXA_TEST_SPEED=10 XDG_CONFIG_HOME=" + quoted(config.path()) + " ";
  if (!std::getenv("DISPLAY")) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no xvfb-run";
    prefix += "xvfb-run -a ";
  }
  testing::TempFolder headless, window;
  const bool shipped = layGameFolder(headless.path());
  layGameFolder(window.path());

  EXPECT_EQ(runGame("", headless.path(), "--headless"), 124);
  EXPECT_EQ(runGame(prefix, window.path(), "--scale 1"), 124);

  std::string error;
  const auto picture = readIndexedPng(headless.path() / "screen.png", &error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width, 320);
  EXPECT_EQ(picture->height, 200);
  EXPECT_GT(std::set<std::uint8_t>(picture->pixels.begin(), picture->pixels.end()).size(), 2u)
      << "the run should end in play, with a picture on the screen";
  const auto files = filesOf(headless.path());
  const auto state = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.first == "JEU.JEU"; });
  ASSERT_NE(state, files.end()) << "the hero stood still: the state file is written";
  // On the shipped first screen the jump lands on the step, at x 83, y 120.
  if (shipped) {
    EXPECT_TRUE(state->second.starts_with(" 83 \r\n 120 \r\n")) << state->second;
  }
  EXPECT_TRUE(files == filesOf(window.path())) << "the screenshots or the files differ";
}

}  // namespace
}  // namespace ruxa
#endif

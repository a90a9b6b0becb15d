// Closing the window at any moment ends the game with status 0 and nothing
// on stderr: during play, during a save, while the window is resized, in full
// screen. A wake of the window that reached the X server after the window's
// destruction once ended 2 closes in 44 with status 1 and "X Error of failed
// request: BadWindow". RUXA_WINDOW_CLOSES=N runs N closes instead of a few
// (scripts/measure-window-closes.sh runs 200).
#ifdef RUXA_WINDOW
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "services/platform/sdl/x_display.h"
#include "scenarios/scenario.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A new game, then a save under a name, then the same name again ("o":
// replace it), each save followed by the key it waits for.
constexpr std::string_view savingKeys =
    "0.1 Enter\n+0.8 Esc\n+0.2 Down\n+0.2 Down\n+0.2 Enter\n+0.3 \"ESSAI\"\n+0.2 Enter\n+0.3 Enter\n"
    "+0.6 Esc\n+0.2 Down\n+0.2 Down\n+0.2 Enter\n+0.3 \"ESSAI\"\n+0.2 Enter\n+0.3 \"o\"\n+0.3 Enter\n";

enum class Moment { Play, Save, Resize, FullScreen };
constexpr Moment moments[] = {Moment::Play, Moment::Save, Moment::Resize, Moment::FullScreen};

const char* nameOf(Moment moment) {
  switch (moment) {
    case Moment::Play: return "play";
    case Moment::Save: return "save";
    case Moment::Resize: return "resize";
    case Moment::FullScreen: return "full screen";
  }
  return "?";
}

TEST(WindowCloses, EveryCloseEndsWithStatusZeroAndNoError) {
  testing::XDisplay display;
  if (!display.usable()) GTEST_SKIP() << "no display and no Xvfb";
  const char* asked = std::getenv("RUXA_WINDOW_CLOSES");
  const int closes = asked ? std::max(1, std::atoi(asked)) : 8;

  testing::TempFolder folder, config;
  fs::copy(fs::path(RUXA_DATA) / "ruxa", folder.path() / "ruxa", fs::copy_options::recursive);
  testing::writeFile(folder.path() / "saving.keys", savingKeys);
  const fs::path playing = fs::path(RUXA_FIXTURES) / "platform" / "window_demo.keys";
  const fs::path errors = folder.path() / "errors.txt";

  std::mt19937 random(std::random_device{}());
  std::uniform_real_distribution<double> delay(0.0, 3.0);
  int failed = 0;
  for (int i = 0; i < closes; ++i) {
    const Moment moment = moments[i % 4];
    std::vector<std::string> arguments = {RUXA_BINARY, "--dir", folder.path().string(), "--keys",
                                          (moment == Moment::Save ? folder.path() / "saving.keys" : playing).string(),
                                          "--scale", "1"};
    if (moment == Moment::FullScreen) arguments.push_back("--fullscreen");
    const pid_t pid = testing::startProgram(arguments, {display.environment(), "XDG_CONFIG_HOME=" + config.path().string()}, errors);
    ASSERT_GT(pid, 0);
    const unsigned long window = display.windowOf(pid, 20);
    ASSERT_NE(window, 0u) << "close " << i << ": no window appeared";
    const double wait = delay(random);
    const auto closeAt = Clock::now() + std::chrono::duration<double>(wait);
    int size = 0;
    while (Clock::now() < closeAt) {
      if (moment == Moment::Resize) {
        display.resize(window, 320 + 40 * (size % 10), 240 + 30 * (size % 10));
        ++size;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(moment == Moment::Resize ? 15 : 50));
    }
    display.close(window);
    const int status = testing::statusWithin(pid, 20);
    const std::string stderrText = testing::readFile(errors);
    if (status != 0 || !stderrText.empty()) {
      ++failed;
      ADD_FAILURE() << "close " << i << " (" << nameOf(moment) << ", after " << wait << " s): status " << status
                    << ", " << stderrText;
    }
  }
  // The figure the measurement script reads.
  std::printf("window closes: %d, failed: %d\n", closes, failed);
}

}  // namespace
}  // namespace ruxa
#endif

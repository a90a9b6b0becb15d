// The window on a desktop: the game's icon, and a class that names the
// desktop entry (org.ruxa.ruxa), which also says so (StartupWMClass), so
// that docks and task bars tie the window to its launcher (read with xprop,
// as a desktop reads them); its size and full screen remembered from one
// game to the next; a screenshot key desktops leave alone, whose picture's
// place the title shows.
#ifdef RUXA_WINDOW
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "services/platform/sdl/x_display.h"
#include "scenarios/scenario.h"
#include "services/platform/window_settings.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

// A game in a window under the test's display, with its own configuration
// and data folders.
class DesktopGame {
 public:
  explicit DesktopGame(testing::XDisplay& display) : display_(display) {
    fs::copy(fs::path(RUXA_DATA) / "ruxa", folder_.path() / "ruxa", fs::copy_options::recursive);
  }
  // Starts the game; false when its window did not appear.
  bool start(const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {RUXA_BINARY, "--dir", folder_.path().string(), "--until", "30"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    pid_ = testing::startProgram(arguments,
                                 {display_.environment(), "XDG_CONFIG_HOME=" + (home_.path() / "config").string(),
                                  "XDG_DATA_HOME=" + (home_.path() / "data").string()},
                                 errors());
    window_ = pid_ > 0 ? display_.windowOf(pid_, 20) : 0;
    return window_ != 0;
  }
  // Closes the window; the exit status.
  int close() {
    display_.close(window_);
    return testing::statusWithin(pid_, 20);
  }
  std::string xprop(const std::string& properties) const {
    return testing::runCommand("env " + display_.environment() + " xprop -id " + std::to_string(window_) + " " +
                               properties + " 2>&1")
        .output;
  }
  unsigned long window() const { return window_; }
  fs::path errors() const { return folder_.path() / "errors.txt"; }
  fs::path config() const { return home_.path() / "config" / "ruxa" / "fenetre.conf"; }
  fs::path data() const { return home_.path() / "data"; }

 private:
  testing::XDisplay& display_;
  testing::TempFolder folder_, home_;
  pid_t pid_ = -1;
  unsigned long window_ = 0;
};

class WindowDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_.usable()) GTEST_SKIP() << "no display and no Xvfb";
    if (std::system("command -v xprop >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xprop (x11-utils)";
  }
  testing::XDisplay display_;
};

TEST_F(WindowDesktop, IconAndClassMatchTheDesktopEntry) {
  DesktopGame game(display_);
  ASSERT_TRUE(game.start({"--scale", "1"}));
  const std::string shown = game.xprop("WM_CLASS _NET_WM_ICON");
  EXPECT_EQ(game.close(), 0);

  EXPECT_NE(shown.find("WM_CLASS(STRING) = \"org.ruxa.ruxa\", \"org.ruxa.ruxa\""), std::string::npos) << shown;
  // The game's own 64-pixel icon (xprop draws it; a missing one is "not found").
  EXPECT_NE(shown.find("Icon (64 x 64)"), std::string::npos) << shown.substr(0, 300);
  const std::string entry = testing::readFile(fs::path(RUXA_DATA).parent_path() / "packaging" / "org.ruxa.ruxa.desktop");
  EXPECT_NE(entry.find("\nStartupWMClass=org.ruxa.ruxa\n"), std::string::npos);
}

TEST_F(WindowDesktop, TheWindowOpensAsItWasLeftUnlessTheCommandLineSaysOtherwise) {
  DesktopGame game(display_);
  ASSERT_TRUE(game.start({"--scale", "1"}));
  EXPECT_EQ(display_.size(game.window()), std::make_pair(320, 240));
  display_.resize(game.window(), 700, 500);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(game.close(), 0);
  std::string warning;
  EXPECT_EQ(readWindowSettings(game.config(), &warning), (WindowSettings{700, 500, false, 1})) << warning;

  ASSERT_TRUE(game.start({}));
  EXPECT_EQ(display_.size(game.window()), std::make_pair(700, 500)) << "the size it was left at";
  EXPECT_EQ(game.close(), 0);
  ASSERT_TRUE(game.start({"--scale", "2"}));
  EXPECT_EQ(display_.size(game.window()), std::make_pair(640, 480)) << "the command line's scale wins";
  EXPECT_EQ(game.close(), 0);
  EXPECT_EQ(testing::readFile(game.errors()), "");

  testing::writeFile(game.config(), "largeur = une fenêtre\n");
  ASSERT_TRUE(game.start({}));
  EXPECT_EQ(game.close(), 0);
  EXPECT_EQ(testing::readFile(game.errors()), "ruxa : réglages de la fenêtre ignorés (" + game.config().string() +
                                                  " : ligne 1 : largeur = une fenêtre)\n");
}

TEST_F(WindowDesktop, F12TakesAScreenshotIntoItsOwnFolderAndTheTitleSaysWhere) {
  DesktopGame game(display_);
  ASSERT_TRUE(game.start({"--scale", "1"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  display_.press(game.window(), "F12");
  const fs::path folder = game.data() / "ruxa" / "captures";
  std::string title;
  for (int i = 0; i < 100 && title.find("capture") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    title = game.xprop("_NET_WM_NAME");
  }
  EXPECT_EQ(game.close(), 0);
  ASSERT_TRUE(fs::is_directory(folder));
  const fs::path picture = fs::directory_iterator(folder)->path();
  EXPECT_EQ(picture.extension(), ".png");
  EXPECT_NE(title.find("\"Ruxa : capture d'écran " + picture.string() + "\""), std::string::npos) << title;
  EXPECT_EQ(testing::readFile(game.errors()), "");
}

}  // namespace
}  // namespace ruxa
#endif

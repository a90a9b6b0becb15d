// Without a display the window is refused at once with one line that asks
// for a graphical session, instead of running invisibly in SDL's stand-in
// drivers; a player who names a driver on purpose still gets it.
#ifdef RUXA_WINDOW
#include <gtest/gtest.h>

#include <string>

#include "scenarios/scenario.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

using Outcome = testing::CommandOutput;

// Runs the program with DISPLAY and WAYLAND_DISPLAY removed and `environment`
// added (VAR=value words), on a copy of the shipped data tree.
Outcome runWithout(const std::string& environment) {
  testing::TempFolder folder;
  fs::copy(fs::path(RUXA_DATA) / "ruxa", folder.path() / "ruxa", fs::copy_options::recursive);
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_CONFIG_HOME=" +
                              testing::quoted(folder.path() / "config") + " " + environment + " " +
                              testing::quoted(RUXA_BINARY) + " --dir " + testing::quoted(folder.path()) +
                              " --until 0.5 2>&1 </dev/null";
  return testing::runCommand(command);
}

TEST(NoDisplay, IsRefusedInOneLineThatAsksForAGraphicalSession) {
  const Outcome run = runWithout("");
  EXPECT_EQ(run.status, 1);
  // --headless shows nothing: it is named for scripted runs only.
  EXPECT_EQ(run.output,
            "ruxa : il faut une session graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini) : lancez le programme "
            "depuis votre bureau ; --headless ne sert qu'aux parties scriptées (--keys), sans fenêtre\n");
}

TEST(NoDisplay, ADriverNamedOnPurposeIsUsed) {
  // Its half second of play at ten times real time.
  const Outcome run = runWithout("SDL_VIDEODRIVER=dummy RUXA_TEST_SPEED=10");
  EXPECT_EQ(run.status, 124) << run.output;
}

TEST(NoDisplay, ADisplayThatDoesNotAnswerIsNamed) {
  const Outcome run = runWithout("DISPLAY=:4711");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("DISPLAY=:4711"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace ruxa
#endif

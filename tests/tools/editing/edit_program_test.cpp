// ruxa-edit as a level maker starts it: what it refuses, and how, before any
// window opens.
#ifdef RUXA_WINDOW
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenarios/scenario.h"

namespace ruxa::editing {
namespace {

namespace fs = std::filesystem;

// Runs the editor with no display named, in a
// folder holding a copy of the shipped tree as `pack` and an empty `bare`.
testing::CommandOutput runEditor(const std::string& arguments) {
  testing::TempFolder folder;
  fs::create_directories(folder.path() / "pack");
  fs::copy(fs::path(RUXA_DATA) / "ruxa", folder.path() / "pack" / "ruxa", fs::copy_options::recursive);
  fs::create_directories(folder.path() / "bare" / "ruxa" / "map");
  const std::string command = "cd " + testing::quoted(folder.path()) + " && env -u DISPLAY -u WAYLAND_DISPLAY -u " +
                              "SDL_VIDEODRIVER " + testing::quoted(RUXA_EDIT_BINARY) + " " + arguments +
                              " 2>&1 </dev/null";
  return testing::runCommand(command);
}

TEST(EditProgram, RefusesWhatItCannotOpen) {
  const std::string usage = "usage: ruxa-edit <dossier du jeu> [écran 1-10]\n";
  const struct {
    const char* arguments;
    int status;
    std::string output;
  } cases[] = {
      {"", 2, usage},
      {"pack 11", 2, usage},
      {"pack 0", 2, usage},
      {"pack 3x", 2, usage},
      {"pack 1 2", 2, usage},
      {"missing", 2, "ruxa-edit : le dossier du jeu n'existe pas : missing\n"},
      {"bare", 3, "ruxa-edit : ruxa\\bsv\\ruxad1.bsv : Chemin d'accès introuvable (erreur 76)\n"},
      {"pack 4", 1, "ruxa-edit : il faut une session graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini) : lancez le "
                 "programme depuis votre bureau\n"},
  };
  for (const auto& c : cases) {
    const testing::CommandOutput run = runEditor(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.output, c.output) << c.arguments;
  }
}

}  // namespace
}  // namespace ruxa::editing
#endif

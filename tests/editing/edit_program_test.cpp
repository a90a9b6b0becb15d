// ruxa-edit as a level maker starts it: what it refuses, and how, before any
// window opens.
#ifdef RUXA_WINDOW
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "scenarios/scenario.h"

namespace ruxa::editing {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs the editor with no display named (and `environment` added), in a
// folder holding a copy of the shipped tree as `pack` and an empty `bare`.
Outcome runEditor(const std::string& arguments, const std::string& environment = "") {
  testing::TempFolder folder;
  fs::create_directories(folder.path() / "pack");
  fs::copy(fs::path(RUXA_DATA) / "ruxa", folder.path() / "pack" / "ruxa", fs::copy_options::recursive);
  fs::create_directories(folder.path() / "bare" / "ruxa" / "map");
  const std::string command = "cd '" + folder.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u " +
                              "SDL_VIDEODRIVER " + environment + " '" + RUXA_EDIT_BINARY + "' " + arguments +
                              " 2>&1 </dev/null";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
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
      {"pack 4", 1, "ruxa-edit : aucun écran : ni DISPLAY ni WAYLAND_DISPLAY n'est défini\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = runEditor(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.output, c.output) << c.arguments;
  }
}

}  // namespace
}  // namespace ruxa::editing
#endif

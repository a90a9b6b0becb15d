// The map editor: a pack's screens drawn as the game draws them, painted
// cell by cell with the mouse, play-tested at once with the game's own play
// code, and saved in the game's format (docs/levels.md).
//
//   ruxa-edit <game folder> [screen 1-10]

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "services/errors/run_time_error.h"
#include "tools/editing_window/editor_loop.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: ruxa-edit <dossier du jeu> [écran 1-10]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return usage();
  const std::filesystem::path pack = argv[1];
  int screenNo = 1;
  if (argc == 3) {
    const std::string text = argv[2];
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return usage();
    screenNo = std::stoi(text);
    if (screenNo < 1 || screenNo > 10) return usage();
  }
  std::error_code error;
  if (!std::filesystem::is_directory(pack, error)) {
    std::fprintf(stderr, "ruxa-edit : le dossier du jeu n'existe pas : %s\n", pack.c_str());
    return 2;
  }
  try {
    return ruxa::editing::runEditor(pack, screenNo);
  } catch (const ruxa::RunTimeError& e) {
    std::fprintf(stderr, "ruxa-edit : %s\n", ruxa::failureMessage(e).c_str());
    return 3;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ruxa-edit : %s\n", e.what());
  }
  return 1;
}

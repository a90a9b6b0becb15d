#include "services/platform/folders/installed_data.h"

#include <system_error>

// Set by CMake for this file alone: the build folder, the checkout's data
// folder, the data folder and the window module as seen from the installed
// game's folder, and where they are installed (for a host without /proc).
#ifndef RUXA_BUILD_FOLDER
#define RUXA_BUILD_FOLDER ""
#endif
#ifndef RUXA_SOURCE_DATA
#define RUXA_SOURCE_DATA ""
#endif
#ifndef RUXA_INSTALLED_DATA
#define RUXA_INSTALLED_DATA "/usr/local/share/games/ruxa"
#endif
#ifndef RUXA_DATA_FROM_GAMES
#define RUXA_DATA_FROM_GAMES "../share/games/ruxa"
#endif
#ifndef RUXA_WINDOW_MODULE
#define RUXA_WINDOW_MODULE "ruxa-window.so"
#endif
#ifndef RUXA_INSTALLED_WINDOW_MODULE
#define RUXA_INSTALLED_WINDOW_MODULE "/usr/local/lib/games/ruxa/ruxa-window.so"
#endif
#ifndef RUXA_WINDOW_MODULE_FROM_GAMES
#define RUXA_WINDOW_MODULE_FROM_GAMES "../lib/games/ruxa/ruxa-window.so"
#endif

namespace ruxa {

namespace fs = std::filesystem;

namespace {

// What is installed with the game lies at a fixed place from the game's own
// folder (read from /proc, which no one but the system sets), or at the
// place fixed at build time without /proc; the game in the build tree uses
// the build's own.
fs::path besideProgram(const fs::path& fromGames, const fs::path& inBuildTree, const fs::path& installed) {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return installed;
  const fs::path folder = executable.parent_path();
  if (fs::equivalent(folder, fs::path(RUXA_BUILD_FOLDER), error)) return inBuildTree;
  return (folder / fromGames).lexically_normal();
}

}  // namespace

fs::path installedDataFolder() {
  return besideProgram(RUXA_DATA_FROM_GAMES, RUXA_SOURCE_DATA, RUXA_INSTALLED_DATA);
}

fs::path windowModuleFile() {
  return besideProgram(RUXA_WINDOW_MODULE_FROM_GAMES, fs::path(RUXA_BUILD_FOLDER) / RUXA_WINDOW_MODULE,
                       RUXA_INSTALLED_WINDOW_MODULE);
}

}  // namespace ruxa

#include "services/platform/folders/installed_data.h"

#include <system_error>

// Set by CMake for this file alone: the build folder, the checkout's data
// folder, the data folder as seen from the installed game's folder, and
// where it is installed (for a host without /proc).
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

namespace ruxa {

namespace fs = std::filesystem;

fs::path installedDataFolder() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::path(RUXA_INSTALLED_DATA);
  const fs::path folder = executable.parent_path();
  if (fs::equivalent(folder, fs::path(RUXA_BUILD_FOLDER), error)) return fs::path(RUXA_SOURCE_DATA);
  return (folder / RUXA_DATA_FROM_GAMES).lexically_normal();
}

}  // namespace ruxa

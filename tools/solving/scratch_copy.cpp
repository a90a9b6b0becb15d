/*
 * Makes a fresh folder under the temporary folder, which is removed when the object goes or when
 * an ending signal arrives, and copies a game folder into one. Ending signals stay held from
 * mkdtemp until the folder is registered for removal.
 */
#include "tools/solving/scratch_copy.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace ruxa::solving {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& prefix) {
  // Held until the constructor returns, so a signal that comes after mkdtemp arrives only once the
  // folder is registered.
  const EndingSignalsHeld held;
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
  path_ = pattern;
  removedOnSignal_ = std::make_unique<RemovedOnSignal>(fs::absolute(path_));
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;  // moved away
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

ScratchCopy::ScratchCopy(const fs::path& gameFolder) : folder_("ruxa-solver") {
  // A link in a stranger's folder is not followed out of it.
  fs::copy(gameFolder, path(), fs::copy_options::recursive | fs::copy_options::skip_symlinks);
}

}  // namespace ruxa::solving

#include "tools/solving/scratch_copy.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace ruxa::solving {

namespace fs = std::filesystem;

ScratchCopy::ScratchCopy(const fs::path& gameFolder) {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("ruxa-solver-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  // A link in a stranger's folder is not followed out of it.
  fs::copy(gameFolder, path_, fs::copy_options::recursive | fs::copy_options::skip_symlinks);
}

ScratchCopy::~ScratchCopy() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace ruxa::solving

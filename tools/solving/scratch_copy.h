#pragma once
#include <filesystem>

namespace ruxa::solving {

// A copy of a game folder under the system's temporary folder, removed with
// the object: play writes its state file into the folder it runs in, and the
// shipped tree must stay as it is.
class ScratchCopy {
 public:
  explicit ScratchCopy(const std::filesystem::path& gameFolder);
  ~ScratchCopy();
  ScratchCopy(const ScratchCopy&) = delete;
  ScratchCopy& operator=(const ScratchCopy&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace ruxa::solving

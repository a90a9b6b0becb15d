#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "tools/solving/removed_on_signal.h"

namespace ruxa::solving {

// An empty folder of our own under the system's temporary folder, made with
// mkdtemp (a fresh name nobody else can have laid a trap at) and removed
// with the object, or when a Ctrl-C, a kill or a closed terminal stops the
// program. The tools run the game's code there, where its state file and
// saved games concern nobody. Throws std::system_error when none can be
// made.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ScratchFolder(ScratchFolder&& other) noexcept
      : path_(std::exchange(other.path_, {})), removedOnSignal_(std::move(other.removedOnSignal_)) {}
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::unique_ptr<RemovedOnSignal> removedOnSignal_;
};

// A copy of a game folder in a scratch folder: play writes its state file
// into the folder it runs in, and the shipped tree must stay as it is.
class ScratchCopy {
 public:
  explicit ScratchCopy(const std::filesystem::path& gameFolder);
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  ScratchFolder folder_;
};

}  // namespace ruxa::solving

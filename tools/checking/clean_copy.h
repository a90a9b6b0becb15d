#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/checking/pack_check.h"
#include "tools/solving/scratch_copy.h"

namespace ruxa::checking {

// The files the game reads, copied out of a stranger's folder into a fresh
// folder of our own: each found as the game finds it (any letter case, never
// through a link, nothing outside the folder), at most maxFileBytes, and put
// under its plain name. The game's code then runs on the copy, whose state
// file and saved games concern nobody. Removed with the object.
class CleanCopy {
 public:
  // Notes a fault for every file that the game would not find or read.
  CleanCopy(const std::filesystem::path& folder, std::vector<Finding>& findings);

  const std::filesystem::path& path() const { return folder_.path(); }
  // Whether the game name was copied.
  bool has(const std::string& gameName) const;

 private:
  solving::ScratchFolder folder_;
  std::vector<std::string> copied_;
};

}  // namespace ruxa::checking

#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ruxa {

// The host file system as the game sees it: one folder that acts as the
// current directory. Game names use backslashes, 8 + 3 characters and no
// letter case; each part is matched against the host's names without regard
// to case. No name reaches outside the folder: an absolute path, a drive or a
// ".." part is an invalid name. Failures throw RunTimeError.
class GameFolder {
 public:
  explicit GameFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // The host path of a game file name. Folders must exist (76 otherwise); the
  // last part need not, and is then given its upper-case name. 64 for an
  // invalid name.
  std::filesystem::path locate(std::string_view name) const;

  // As locate, and the file must exist (53 otherwise).
  std::filesystem::path locateExisting(std::string_view name) const;

  // The files and folders that a pattern (wildcards "*" and "?" in its last
  // part) matches, in the order the host lists them, hidden ones left out.
  // 64 for an invalid pattern; an empty list when nothing matches or a
  // folder of the pattern is missing.
  std::vector<std::filesystem::directory_entry> match(std::string_view pattern) const;

  // The free space of the drive that holds the folder, in bytes.
  std::uintmax_t freeSpace() const;

 private:
  std::filesystem::path root_;
};

}  // namespace ruxa

#pragma once
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace ruxa {

// What the game was doing when the host refused: the same refusal means a
// different error to the game (no room at a create is 67, at a write 61).
enum class HostAction { Open, Create, Read, Write, Delete };

// The game's error number for a host error (an errno value). There are no
// locks on this host that a program could meet, so 70 never comes from here.
int runTimeErrorOf(int hostError, HostAction action);

// Which file a path or an open file is, whatever name reached it.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// One open host file. Reads and writes name their offset, so the game's
// position in a file never depends on the host's. Failures throw
// RunTimeError with the game's name of the file as subject.
class HostFile {
 public:
  // `flags` as for open(2). 75 when the path is a folder.
  HostFile(const std::filesystem::path& path, int flags, const std::string& subject);
  HostFile(HostFile&& other) noexcept;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  HostFile& operator=(HostFile&&) = delete;
  ~HostFile();

  FileIdentity identity() const { return identity_; }
  off_t size() const;
  // Up to `count` bytes from `offset`; fewer only at the end of the file.
  std::size_t readAt(off_t offset, char* to, std::size_t count) const;
  void writeAt(off_t offset, const char* from, std::size_t count) const;
  void truncate() const;

 private:
  int descriptor_ = -1;
  FileIdentity identity_;
  std::string subject_;
};

}  // namespace ruxa

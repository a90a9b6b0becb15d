#pragma once
#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>

namespace ruxa {

// What the game was doing when the host refused: the same refusal means a
// different error to the game (no room at a create is 67, at a write 61).
enum class HostAction { Open, Create, Read, Write, Delete };

// The game's error number for a host error (an errno value). There are no
// locks on this host that a program could meet, so 70 never comes from here.
int runTimeErrorOf(int hostError, HostAction action);

// Which file an open file is, whatever name reached it.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// A refusal the tests make the disk give at every write and flush (ENOSPC
// for a full disk, EDQUOT for a quota); 0 lets writes through. Shared by a
// game folder and every file opened in it.
using WriteFault = std::shared_ptr<const int>;

// One open host file, reached through its descriptor only. Reads and writes
// name their offset, so the game's position in a file never depends on the
// host's. Failures throw RunTimeError with the game's name of the file as
// subject.
class HostFile {
 public:
  // Takes the descriptor over.
  HostFile(int descriptor, FileIdentity identity, std::string subject, WriteFault fault = {});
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
  // Waits until what was written is on the disk itself.
  void sync() const;

 private:
  void failIfFaulted() const;

  int descriptor_ = -1;
  FileIdentity identity_;
  std::string subject_;
  WriteFault fault_;
};

}  // namespace ruxa

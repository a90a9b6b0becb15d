#pragma once
#include <sys/stat.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/files/host_file.h"

namespace ruxa {

// What a host entry is to the game. A link, a FIFO, a device or a socket is
// no file to it: such an entry is never followed, opened or listed.
enum class EntryKind { File, Folder, Other };

struct FolderEntry {
  std::string hostName;
  std::string gameName;  // its 8 + 3 upper-case name
  EntryKind kind;
};

// One host folder held open by its descriptor, with its listing as last read.
// Every name inside it is reached from the descriptor, one part at a time, so
// no link on the way can lead elsewhere. The listing is read again only when
// the folder's modification or change time moved (a file created, deleted or
// renamed in it, by the game or by anyone else), or when a name is not found.
class HostFolder {
 public:
  // Takes the descriptor over (opened with O_PATH | O_DIRECTORY).
  explicit HostFolder(int descriptor);
  HostFolder(const HostFolder&) = delete;
  HostFolder& operator=(const HostFolder&) = delete;
  ~HostFolder();

  int descriptor() const { return descriptor_; }
  FileIdentity identity() const { return identity_; }

  // Whether the folder changed since its listing was read (or moved, or was
  // removed): its times are looked at, one fstat.
  bool changed() const;
  // Whether the folder's times, as its listing was read, lie well before
  // `moment`: a change made within the same tick of the file system's
  // clock as the listing might have left them as they were.
  bool settledBefore(const timespec& moment) const;
  // Reads the listing again. 75 when the folder cannot be read.
  void reread(const std::string& subject);

  // The entry that stands for a game name part: the host name spelt in upper
  // case wins, then the one in lower case, then the smallest host name, so
  // the choice never depends on the order of the listing. A folder part
  // passes over files of its name.
  const FolderEntry* find(const std::string& gamePart, bool wantFolder) const;
  // Every entry with a game name, in the order the host lists them.
  const std::vector<FolderEntry>& entries() const { return entries_; }

 private:
  struct Stamp {
    timespec modified{}, changed{};
    nlink_t links = 0;
  };
  static std::optional<Stamp> stampOf(int descriptor);

  int descriptor_;
  FileIdentity identity_;
  Stamp stamp_;
  bool listed_ = false;
  std::vector<FolderEntry> entries_;
  std::unordered_map<std::string, std::vector<std::size_t>> byGameName_;
};

}  // namespace ruxa

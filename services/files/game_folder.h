#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "services/files/file_names.h"
#include "services/files/host_file.h"
#include "services/files/host_folder.h"
#include "services/files/new_contents.h"

namespace ruxa {

// Where a game name stands in the game folder, found without opening it.
struct Place {
  std::shared_ptr<HostFolder> folder;  // the host folder that holds it
  std::string path;                    // the whole game name, upper case: one per file ("RUXA\SAVE\A.SAV")
  std::string name;                    // its last part ("A.SAV")
  std::string hostName;                // the host entry's name, or the one a new file gets
  std::optional<EntryKind> kind;       // nothing when no entry has the name
  bool installed = false;              // found in the installed tree, which is never written
};

// The host file system as the game sees it: one folder that acts as the
// current directory, held open by its descriptor. Every name is reached from
// it one part at a time, and nothing outside it is ever read, created,
// changed or deleted:
// - game names use backslashes, 8 + 3 characters and no letter case; an
//   absolute path, a drive or a ".." part is an invalid name (64);
// - a symbolic link is never followed, wherever it points (even inside): as
//   a folder on the way or as the file itself it is refused with 75, like a
//   FIFO, a device or a socket, and none of them is listed;
// - a file's new contents are written beside it and put in its place whole
//   (see NewContents).
// Each folder's listing is kept and read again only when the folder changed
// or a name is not found in it, so that the many opens of play cost no walk
// of the folders and no failing stat. Failures throw RunTimeError.
//
// This is the one place that knows the host's folders, and the one that
// knows of the installed data tree beneath the player's own folder, when
// there is one: a name the player's folder lacks is looked for there, behind
// `find` and `match`, without the data files or the dialogs knowing. The
// names at the top of the folder (the state file) and in "RUXA\SAVE" are the
// player's alone and are never looked for in the installed tree; files found
// there carry `installed`, and nothing is created, written or deleted there.
class GameFolder {
 public:
  explicit GameFolder(std::filesystem::path root, std::optional<std::filesystem::path> installed = std::nullopt);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // Where a name stands: in the player's folder, else in the installed tree.
  // 64 for an invalid name, 76 when a folder on the way is missing (or is a
  // file) in both, 75 when it is a link or another entry that is no folder.
  Place find(std::string_view name) const;
  // Where a name stands in the player's folder alone: where a new file goes.
  Place findOwn(std::string_view name) const;
  // The files and folders that a pattern (wildcards "*" and "?" in its last
  // part) matches, in the order the host lists them, hidden ones left out;
  // then those of the installed tree that the player's folder does not hide.
  // 64 for an invalid pattern; an empty list when nothing matches or a
  // folder of the pattern is missing or is a link. 75 when the folder cannot
  // be read.
  std::vector<Place> match(std::string_view pattern) const;

  // An existing regular file, for reading (`flags` O_RDONLY) or writing where
  // it stands (O_RDWR). 53 when there is none, 75 for a folder, a link or
  // anything else that is no regular file: opened without following links
  // and without waiting (a FIFO never blocks).
  HostFile open(const Place& place, int flags, const std::string& subject) const;
  // The status of an existing entry, the entry itself (a link is not followed).
  std::optional<struct stat> statusOf(const Place& place) const;
  // A new, empty file beside the place, to become its contents at the close.
  // 75 when the place holds a folder, a link or anything but a regular file,
  // or lies in the installed tree.
  std::pair<HostFile, NewContents> writeBeside(const Place& place, const std::string& subject) const;
  // Deletes the regular file at the place (75 in the installed tree).
  void remove(const Place& place, const std::string& subject) const;
  // Makes the folder of that name in the player's folder when it is
  // missing; a failure is passed over (the open that follows then says what
  // is wrong).
  void makeFolder(std::string_view name) const;

  // The host path of a name (the upper-case name for a new file, in the
  // player's folder), for
  // messages, tests and tools: the game itself never opens by path.
  std::filesystem::path locate(std::string_view name) const;
  // As locate, and it must be an existing regular file (53, 75 otherwise): a
  // program that the player asked to run from the folder.
  std::filesystem::path locateExisting(std::string_view name) const;
  // The whole contents of a file (tools and tests).
  std::string readAll(std::string_view name) const;

  // The free space of the drive that holds the folder, in bytes.
  std::uintmax_t freeSpace() const;

  // Tests: every write and flush of a file opened from now on in a folder
  // (a game path, "" for the whole game folder, "RUXA\SAVE" for the saved
  // games) fails with this host error: ENOSPC for a full disk, EDQUOT for a
  // quota. 0 lets writes through again, files already open included.
  void failWritesWith(int hostError, std::string folder = {}) const {
    *fault_ = hostError;
    faultFolder_ = std::move(folder);
  }

 private:
  struct CachedFolder {
    std::shared_ptr<HostFolder> folder;
    std::string hostName;               // its entry in the folder above
    std::filesystem::path hostPath;     // from the game folder
  };

  Place findHere(const FileName& parsed, const std::string& subject) const;
  std::vector<Place> matchHere(const FileName& parsed, const std::string& subject) const;
  const CachedFolder* rootFolder() const;
  const CachedFolder& walk(const std::vector<std::string>& folders, const std::string& subject) const;
  const CachedFolder& enter(const CachedFolder& above, const std::string& key, const std::string& part,
                            const std::string& subject) const;
  const FolderEntry* lookUp(HostFolder& folder, const std::string& part, bool wantFolder,
                            const std::string& subject) const;
  Place placeOf(const CachedFolder& cached, const std::string& key, const std::string& part,
                const std::string& subject) const;

  std::filesystem::path root_;
  std::unique_ptr<GameFolder> installed_;  // the data tree beneath, read only
  std::shared_ptr<int> fault_;
  mutable std::string faultFolder_;
  WriteFault faultFor(const Place& place) const;
  // By upper-case game path: "" is the game folder itself, then "RUXA", "RUXA\MAP".
  mutable std::unordered_map<std::string, CachedFolder> folders_;
  // Folders a walk found missing, by game path: the folder above, and when.
  struct Lack {
    std::shared_ptr<HostFolder> above;
    timespec seenAt;
  };
  mutable std::unordered_map<std::string, Lack> lacking_;
  bool lacksFolderOf(const FileName& parsed) const;
};

}  // namespace ruxa

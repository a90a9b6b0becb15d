#include "services/files/game_folder.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <set>
#include <utility>

#include "services/errors/run_time_error.h"
#include "services/files/file_names.h"

namespace ruxa {

namespace fs = std::filesystem;

namespace {

std::string joined(const std::string& key, const std::string& part) { return key.empty() ? part : key + "\\" + part; }

// A folder entry held open without following it: a link (or anything else
// that turned up under the name since the listing) is refused.
int openFolder(int above, const std::string& hostName, const std::string& subject) {
  const int descriptor = ::openat(above, hostName.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return -errno;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISDIR(status.st_mode)) {
    ::close(descriptor);
    raise(errors::pathFileAccessError, subject);
  }
  return descriptor;
}

// The state file and anything else at the top of the folder, and the saved
// games, are the player's: never looked for in the installed tree, so no
// saved game is ever read from it or listed there.
bool playersOwn(const FileName& parsed) {
  return parsed.folders.empty() ||
         (parsed.folders.size() >= 2 && parsed.folders[0] == "RUXA" && parsed.folders[1] == "SAVE");
}

}  // namespace

GameFolder::GameFolder(fs::path root, std::optional<fs::path> installed)
    : root_(std::move(root)),
      installed_(installed ? std::make_unique<GameFolder>(std::move(*installed)) : nullptr),
      fault_(std::make_shared<int>(0)) {}

GameFolder::~GameFolder() = default;

// Held open from its first use on (a folder made after the object is found).
const GameFolder::CachedFolder* GameFolder::rootFolder() const {
  if (const auto root = folders_.find(""); root != folders_.end()) return &root->second;
  // The game folder itself is the player's choice: a link to it is followed.
  const int descriptor = ::open(root_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  return &(folders_[""] = {std::make_shared<HostFolder>(descriptor), {}, {}});
}

// `folder` has been checked for changes by the walk that reached it.
const FolderEntry* GameFolder::lookUp(HostFolder& folder, const std::string& part, bool wantFolder,
                                      const std::string& subject) const {
  if (const FolderEntry* entry = folder.find(part, wantFolder)) return entry;
  // Not there as last seen: made since, perhaps in the same instant as the
  // folder's last change, so the folder is read again before giving up.
  folder.reread(subject);
  return folder.find(part, wantFolder);
}

const GameFolder::CachedFolder& GameFolder::enter(const CachedFolder& above, const std::string& key,
                                                  const std::string& part, const std::string& subject) const {
  for (int attempt = 0;; ++attempt) {
    const FolderEntry* entry = lookUp(*above.folder, part, true, subject);
    if (!entry) {
      timespec now{};
      ::clock_gettime(CLOCK_REALTIME, &now);
      lacking_[key] = {above.folder, now};
      raise(errors::pathNotFound, subject);
    }
    if (entry->kind == EntryKind::Other) raise(errors::pathFileAccessError, subject);

    const auto cached = folders_.find(key);
    if (cached != folders_.end() && cached->second.hostName == entry->hostName) {
      HostFolder& folder = *cached->second.folder;
      if (!folder.changed()) return cached->second;
      // Changed: still the folder under that name (not one moved away and
      // another put there)? Then only its listing is out of date.
      struct stat status {};
      if (::fstatat(above.folder->descriptor(), entry->hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISDIR(status.st_mode) && FileIdentity{status.st_dev, status.st_ino} == folder.identity()) {
        folder.reread(subject);
        return cached->second;
      }
    }

    const int descriptor = openFolder(above.folder->descriptor(), entry->hostName, subject);
    if (descriptor == -ENOENT && attempt == 0) {
      above.folder->reread(subject);  // gone since the listing: look again once
      continue;
    }
    if (descriptor < 0) raise(runTimeErrorOf(-descriptor, HostAction::Open) == errors::fileNotFound
                                  ? errors::pathNotFound
                                  : errors::pathFileAccessError,
                              subject);
    CachedFolder& slot = folders_[key];
    slot = {std::make_shared<HostFolder>(descriptor), entry->hostName, above.hostPath / entry->hostName};
    slot.folder->reread(subject);
    return slot;
  }
}

const GameFolder::CachedFolder& GameFolder::walk(const std::vector<std::string>& folders,
                                                 const std::string& subject) const {
  const CachedFolder* current = rootFolder();
  if (!current) raise(errors::pathNotFound, subject);
  if (current->folder->changed()) current->folder->reread(subject);
  std::string key;
  for (const std::string& part : folders) {
    key = joined(key, part);
    current = &enter(*current, key, part, subject);
  }
  return *current;
}

Place GameFolder::placeOf(const CachedFolder& cached, const std::string& key, const std::string& part,
                          const std::string& subject) const {
  Place place{cached.folder, joined(key, part), part, hostNameOf(part), std::nullopt};
  if (const FolderEntry* entry = lookUp(*cached.folder, part, false, subject)) {
    place.hostName = entry->hostName;
    place.kind = entry->kind;
  }
  return place;
}

Place GameFolder::findHere(const FileName& parsed, const std::string& subject) const {
  const CachedFolder& folder = walk(parsed.folders, subject);
  std::string key;
  for (const std::string& part : parsed.folders) key = joined(key, part);
  return placeOf(folder, key, parsed.last, subject);
}

Place GameFolder::findOwn(std::string_view name) const { return findHere(parseFileName(name), std::string(name)); }

// An installed game's player's folder has no pictures or maps: once a walk
// found it without a folder of the name, and the folder above has not
// changed since (and had not changed just before), the name goes to the
// installed tree for one fstat instead of a failed walk.
bool GameFolder::lacksFolderOf(const FileName& parsed) const {
  std::string key;
  for (const std::string& part : parsed.folders) {
    key = joined(key, part);
    if (const auto lack = lacking_.find(key); lack != lacking_.end())
      return !lack->second.above->changed() && lack->second.above->settledBefore(lack->second.seenAt);
  }
  return false;
}

Place GameFolder::find(std::string_view name) const {
  const std::string subject(name);
  const FileName parsed = parseFileName(name);
  if (!installed_ || playersOwn(parsed)) return findHere(parsed, subject);
  // Whatever the player's folder holds under the name wins, a link or a
  // folder too (which the open then refuses): it is never looked past.
  std::optional<Place> own;
  if (!lacksFolderOf(parsed)) try {
      own = findHere(parsed, subject);
      if (own->kind) return *own;
    } catch (const RunTimeError& error) {
      if (error.number != errors::pathNotFound) throw;
    }
  Place below;
  try {
    below = installed_->findHere(parsed, subject);
  } catch (const RunTimeError&) {
    if (!own) throw;
    return *own;
  }
  // With the folder in the installed tree alone, a missing file is missing
  // there (53 for a read); a write goes to the player's folder (findOwn).
  if (below.kind || !own) {
    below.installed = true;
    return below;
  }
  return *own;
}

std::vector<Place> GameFolder::match(std::string_view pattern) const {
  const std::string subject(pattern);
  const FileName parsed = parsePattern(pattern);
  std::vector<Place> found = matchHere(parsed, subject);
  if (!installed_ || playersOwn(parsed)) return found;
  std::set<std::string> hidden;
  for (const Place& place : found) hidden.insert(place.name);
  for (Place& place : installed_->matchHere(parsed, subject)) {
    if (hidden.count(place.name)) continue;
    place.installed = true;
    found.push_back(std::move(place));
  }
  return found;
}

std::vector<Place> GameFolder::matchHere(const FileName& parsed, const std::string& subject) const {
  std::vector<Place> found;
  const CachedFolder* folder = nullptr;
  try {
    folder = &walk(parsed.folders, subject);
  } catch (const RunTimeError& error) {
    // A folder of the pattern missing, or a link or other entry in its place:
    // there is nothing to match there.
    if (error.number == errors::pathNotFound || error.number == errors::pathFileAccessError) return found;
    throw;
  }
  HostFolder& host = *folder->folder;
  host.reread(subject);  // a listing shown to the player is always read afresh
  std::string key;
  for (const std::string& part : parsed.folders) key = joined(key, part);
  for (const FolderEntry& entry : host.entries()) {
    if (entry.kind == EntryKind::Other || !matchesPattern(parsed.last, entry.gameName)) continue;
    found.push_back({folder->folder, joined(key, entry.gameName), entry.gameName, entry.hostName, entry.kind});
  }
  return found;
}

HostFile GameFolder::open(const Place& given, int flags, const std::string& subject) const {
  Place place = given;
  for (int attempt = 0;; ++attempt) {
    if (!place.kind) raise(errors::fileNotFound, subject);
    if (*place.kind != EntryKind::File) raise(errors::pathFileAccessError, subject);
    // O_NONBLOCK: should a FIFO have taken the file's place since the
    // listing, the open returns at once and the type test below refuses it.
    const int descriptor = ::openat(place.folder->descriptor(), place.hostName.c_str(),
                                    flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0 && errno == ENOENT && attempt == 0) {
      // Deleted or renamed since the listing: the folder is read again once.
      place.folder->reread(subject);
      const FolderEntry* entry = place.folder->find(place.name, false);
      place.kind = entry ? std::optional(entry->kind) : std::nullopt;
      if (entry) place.hostName = entry->hostName;
      continue;
    }
    if (descriptor < 0) raise(runTimeErrorOf(errno, HostAction::Open), subject);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(descriptor);
      raise(errors::pathFileAccessError, subject);
    }
    // O_NONBLOCK has no effect on a regular file: no call needed to clear it.
    return HostFile(descriptor, {status.st_dev, status.st_ino}, subject, faultFor(place));
  }
}

std::optional<struct stat> GameFolder::statusOf(const Place& place) const {
  struct stat status {};
  if (!place.kind ||
      ::fstatat(place.folder->descriptor(), place.hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
    return std::nullopt;
  return status;
}

std::pair<HostFile, NewContents> GameFolder::writeBeside(const Place& place, const std::string& subject) const {
  if (place.installed || (place.kind && *place.kind != EntryKind::File)) raise(errors::pathFileAccessError, subject);
  const int folder = place.folder->descriptor();
  const std::string hidden = NewContents::hiddenNameOf(place.hostName);
  constexpr int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  int descriptor = ::openat(folder, hidden.c_str(), flags, 0666);
  if (descriptor < 0 && errno == EEXIST) {
    // Left by a run that ended in the middle of a write: the old contents
    // never depended on it.
    ::unlinkat(folder, hidden.c_str(), 0);
    descriptor = ::openat(folder, hidden.c_str(), flags, 0666);
  }
  if (descriptor < 0) raise(runTimeErrorOf(errno, HostAction::Create), subject);
  struct stat status {};
  ::fstat(descriptor, &status);
  return {HostFile(descriptor, {status.st_dev, status.st_ino}, subject, faultFor(place)),
          NewContents(place.folder, place.hostName, hidden)};
}

WriteFault GameFolder::faultFor(const Place& place) const {
  const bool under = faultFolder_.empty() || place.path.starts_with(faultFolder_ + "\\");
  return under ? WriteFault(fault_) : WriteFault();
}

void GameFolder::remove(const Place& place, const std::string& subject) const {
  if (place.installed) raise(errors::pathFileAccessError, subject);
  // unlinkat removes the entry itself: a link put there since is removed,
  // never what it points to.
  if (::unlinkat(place.folder->descriptor(), place.hostName.c_str(), 0) != 0 && errno != ENOENT)
    raise(runTimeErrorOf(errno, HostAction::Delete), subject);
}

void GameFolder::makeFolder(std::string_view name) const {
  try {
    const Place place = findOwn(name);
    if (place.kind) return;
    ::mkdirat(place.folder->descriptor(), place.hostName.c_str(), 0777);
  } catch (const RunTimeError&) {
  }
}

fs::path GameFolder::locate(std::string_view name) const {
  if (installed_) {
    const Place place = find(name);
    if (place.installed && place.kind) return installed_->locate(name);
  }
  const std::string subject(name);
  const FileName parsed = parseFileName(name);
  const CachedFolder& folder = walk(parsed.folders, subject);
  std::string key;
  for (const std::string& part : parsed.folders) key = joined(key, part);
  return root_ / folder.hostPath / placeOf(folder, key, parsed.last, subject).hostName;
}

fs::path GameFolder::locateExisting(std::string_view name) const {
  const std::string subject(name);
  const Place place = find(name);
  if (!place.kind) raise(errors::fileNotFound, subject);
  if (*place.kind != EntryKind::File) raise(errors::pathFileAccessError, subject);
  return locate(name);
}

std::string GameFolder::readAll(std::string_view name) const {
  const std::string subject(name);
  const HostFile file = open(find(name), O_RDONLY, subject);
  std::string bytes(static_cast<std::size_t>(file.size()), '\0');
  bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
  return bytes;
}

std::uintmax_t GameFolder::freeSpace() const {
  const CachedFolder* root = rootFolder();
  struct statvfs space {};
  if (!root || ::fstatvfs(root->folder->descriptor(), &space) != 0) return 0;
  return static_cast<std::uintmax_t>(space.f_bavail) * space.f_frsize;
}

}  // namespace ruxa

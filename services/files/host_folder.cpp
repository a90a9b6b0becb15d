#include "services/files/host_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "services/errors/run_time_error.h"
#include "services/files/file_names.h"

namespace ruxa {

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

EntryKind kindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  return EntryKind::Other;
}

// The kind from the listing itself where the host gives it, so that a listing
// costs no stat per entry.
EntryKind kindOf(int folder, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG: return EntryKind::File;
    case DT_DIR: return EntryKind::Folder;
    case DT_UNKNOWN: break;
    default: return EntryKind::Other;
  }
  struct stat status {};
  if (::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::Other;
  return kindOfMode(status.st_mode);
}

std::string asciiLowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

HostFolder::HostFolder(int descriptor) : descriptor_(descriptor) {
  struct stat status {};
  if (::fstat(descriptor_, &status) == 0) identity_ = {status.st_dev, status.st_ino};
}

HostFolder::~HostFolder() { ::close(descriptor_); }

std::optional<HostFolder::Stamp> HostFolder::stampOf(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return std::nullopt;
  return Stamp{status.st_mtim, status.st_ctim, status.st_nlink};
}

bool HostFolder::changed() const {
  const std::optional<Stamp> now = stampOf(descriptor_);
  // A folder removed keeps its descriptor but has no links left; one moved
  // elsewhere has a new change time.
  return !listed_ || !now || now->links == 0 || !sameTime(now->modified, stamp_.modified) ||
         !sameTime(now->changed, stamp_.changed);
}

bool HostFolder::settledBefore(const timespec& moment) const {
  // Far longer than a tick of the file systems' coarse clock (4 to 10 ms).
  constexpr long long margin = 100'000'000;  // ns
  const auto nanoseconds = [](const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; };
  const long long latest = std::max(nanoseconds(stamp_.modified), nanoseconds(stamp_.changed));
  return listed_ && nanoseconds(moment) - latest > margin;
}

void HostFolder::reread(const std::string& subject) {
  // The times are taken before the listing, so that a change made while it
  // is read is seen at the next look.
  const std::optional<Stamp> stamp = stampOf(descriptor_);
  const int listing = ::openat(descriptor_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (!stamp || listing < 0) raise(errors::pathFileAccessError, subject);
  DIR* folder = ::fdopendir(listing);
  if (!folder) {
    ::close(listing);
    raise(errors::pathFileAccessError, subject);
  }
  entries_.clear();
  byGameName_.clear();
  while (const dirent* entry = ::readdir(folder)) {
    const std::string hostName = entry->d_name;
    // Hidden entries ("." and "..", and the game's own files being written)
    // stand for no game name.
    if (hostName.starts_with('.')) continue;
    std::optional<std::string> gameName = gameNameOfHost(hostName);
    if (!gameName) continue;
    byGameName_[*gameName].push_back(entries_.size());
    entries_.push_back({hostName, std::move(*gameName), kindOf(listing, *entry)});
  }
  ::closedir(folder);
  stamp_ = *stamp;
  listed_ = true;
}

const FolderEntry* HostFolder::find(const std::string& gamePart, bool wantFolder) const {
  const auto found = byGameName_.find(gamePart);
  if (found == byGameName_.end()) return nullptr;
  const std::string upper = hostNameOf(gamePart);
  const std::string lower = asciiLowerCase(upper);
  const FolderEntry* best = nullptr;
  auto rank = [&](const FolderEntry& e) { return e.hostName == upper ? 0 : e.hostName == lower ? 1 : 2; };
  for (std::size_t index : found->second) {
    const FolderEntry& entry = entries_[index];
    if (wantFolder && entry.kind == EntryKind::File) continue;
    if (!best || rank(entry) < rank(*best) || (rank(entry) == rank(*best) && entry.hostName < best->hostName))
      best = &entry;
  }
  return best;
}

}  // namespace ruxa

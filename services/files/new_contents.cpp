#include "services/files/new_contents.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "services/errors/run_time_error.h"

namespace ruxa {

namespace {

// Swaps two names of a folder in one step, where the system can (not in a
// browser's file system, which has only the plain rename).
int exchangeNames(int folder, const char* one, const char* other) {
#ifdef RENAME_EXCHANGE
  return ::renameat2(folder, one, folder, other, RENAME_EXCHANGE);
#else
  (void)folder, (void)one, (void)other;
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace

NewContents::NewContents(std::shared_ptr<HostFolder> folder, std::string targetHostName, std::string hiddenHostName)
    : folder_(std::move(folder)), target_(std::move(targetHostName)), hidden_(std::move(hiddenHostName)) {}

NewContents::NewContents(NewContents&& other) noexcept
    : folder_(std::move(other.folder_)),
      target_(std::move(other.target_)),
      hidden_(std::move(other.hidden_)),
      pending_(other.pending_) {
  other.pending_ = false;
}

NewContents::~NewContents() {
  if (pending_) ::unlinkat(folder_->descriptor(), hidden_.c_str(), 0);
}

void NewContents::putInPlace(const HostFile& written, Durability durability, const std::string& subject) {
  const int folder = folder_->descriptor();
  if (durability == Durability::Synced) written.sync();
  // Exchanged with the old file, which is then removed: the same one step for
  // the reader as a rename over it, without the flush that some file systems
  // force on a rename over a file (a state file rewritten at every idle
  // cycle would wait for the disk each time).
  if (exchangeNames(folder, hidden_.c_str(), target_.c_str()) == 0) {
    ::unlinkat(folder, hidden_.c_str(), 0);
  } else if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) {
    raise(runTimeErrorOf(errno, HostAction::Write), subject);
  } else if (::renameat(folder, hidden_.c_str(), folder, target_.c_str()) != 0) {
    // No old file, or a file system that cannot exchange: a plain rename.
    raise(runTimeErrorOf(errno, HostAction::Write), subject);
  }
  pending_ = false;
  if (durability == Durability::Synced) {
    // The rename itself reaches the disk with the folder.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing >= 0) {
      ::fsync(listing);
      ::close(listing);
    }
  }
}

}  // namespace ruxa

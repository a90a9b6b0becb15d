/*
 * Maps host errors to the game's error numbers and wraps one open host file descriptor. A HostFile
 * owns its descriptor: a move hands it over and the destructor closes it. Every read and write
 * names its own offset and retries when a signal interrupts it. Writes and syncs first check a
 * fault shared with the game folder, which tests use to make the disk refuse.
 */
#include "services/files/host_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "services/errors/run_time_error.h"

namespace ruxa {

// The same errno depends on the action: ENOENT at Open or Delete means the file is missing,
// elsewhere a folder on the way; ENOSPC at Create gives tooManyFiles, at Write diskFull.
int runTimeErrorOf(int hostError, HostAction action) {
  switch (hostError) {
    case ENOENT:
      return action == HostAction::Open || action == HostAction::Delete ? errors::fileNotFound : errors::pathNotFound;
    case ENOTDIR: return errors::pathNotFound;
    case ENAMETOOLONG: return errors::badFileName;
    case EMFILE:
    case ENFILE: return errors::tooManyFiles;
    case ENOSPC:
    case EDQUOT: return action == HostAction::Write ? errors::diskFull : errors::tooManyFiles;
    default: return errors::pathFileAccessError;  // EACCES, EPERM, EROFS, EISDIR, ELOOP and the rest
  }
}

HostFile::HostFile(int descriptor, FileIdentity identity, std::string subject, WriteFault fault)
    : descriptor_(descriptor), identity_(identity), subject_(std::move(subject)), fault_(std::move(fault)) {}

HostFile::HostFile(HostFile&& other) noexcept
    : descriptor_(other.descriptor_),
      identity_(other.identity_),
      subject_(std::move(other.subject_)),
      fault_(std::move(other.fault_)) {
  // The moved-from file holds -1, so its destructor closes nothing and the descriptor is closed
  // once.
  other.descriptor_ = -1;
}

HostFile::~HostFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

off_t HostFile::size() const {
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) raise(runTimeErrorOf(errno, HostAction::Read), subject_);
  return status.st_size;
}

std::size_t HostFile::readAt(off_t offset, char* to, std::size_t count) const {
  // One request: a regular file gives fewer bytes only at its end.
  for (;;) {
    const ssize_t got = ::pread(descriptor_, to, count, offset);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) raise(runTimeErrorOf(errno, HostAction::Read), subject_);
  }
}

void HostFile::failIfFaulted() const {
  // The shared value is read at each call, so setting it back to 0 lets files already open write
  // again.
  if (fault_ && *fault_ != 0) raise(runTimeErrorOf(*fault_, HostAction::Write), subject_);
}

void HostFile::writeAt(off_t offset, const char* from, std::size_t count) const {
  failIfFaulted();
  std::size_t done = 0;
  while (done < count) {
    // pwrite may take fewer bytes: with count 10 and put 4, the next call writes 6 bytes at offset
    // + 4.
    const ssize_t put = ::pwrite(descriptor_, from + done, count - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) raise(runTimeErrorOf(errno, HostAction::Write), subject_);
    // A write that takes nothing and says nothing: the disk is full.
    if (put == 0) raise(errors::diskFull, subject_);
    done += static_cast<std::size_t>(put);
  }
}

void HostFile::sync() const {
  failIfFaulted();
  if (::fsync(descriptor_) != 0) raise(runTimeErrorOf(errno, HostAction::Write), subject_);
}

}  // namespace ruxa

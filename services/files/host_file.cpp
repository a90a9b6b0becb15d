#include "services/files/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "services/errors/run_time_error.h"

namespace ruxa {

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
    default: return errors::pathFileAccessError;  // EACCES, EPERM, EROFS, EISDIR and the rest
  }
}

HostFile::HostFile(const std::filesystem::path& path, int flags, const std::string& subject) : subject_(subject) {
  const HostAction action = (flags & O_CREAT) ? HostAction::Create : HostAction::Open;
  descriptor_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (descriptor_ < 0) raise(runTimeErrorOf(errno, action), subject_);
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) {
    const int error = errno;
    ::close(descriptor_);
    raise(runTimeErrorOf(error, action), subject_);
  }
  // A folder opens for reading on this host; for the game it is no file.
  if (S_ISDIR(status.st_mode)) {
    ::close(descriptor_);
    raise(errors::pathFileAccessError, subject_);
  }
  identity_ = {status.st_dev, status.st_ino};
}

HostFile::HostFile(HostFile&& other) noexcept
    : descriptor_(other.descriptor_), identity_(other.identity_), subject_(std::move(other.subject_)) {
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

void HostFile::writeAt(off_t offset, const char* from, std::size_t count) const {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::pwrite(descriptor_, from + done, count - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) raise(runTimeErrorOf(errno, HostAction::Write), subject_);
    // A write that takes nothing and says nothing: the disk is full.
    if (put == 0) raise(errors::diskFull, subject_);
    done += static_cast<std::size_t>(put);
  }
}

void HostFile::truncate() const {
  if (::ftruncate(descriptor_, 0) != 0) raise(runTimeErrorOf(errno, HostAction::Write), subject_);
}

}  // namespace ruxa

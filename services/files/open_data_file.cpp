#include "services/files/open_data_file.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace ruxa {

OpenDataFile::OpenDataFile(std::string name, DataFileMode mode, std::string place,
                           std::optional<FileIdentity> target, std::optional<HostFile> file,
                           std::optional<NewContents> newContents, off_t start)
    : name(std::move(name)),
      mode(mode),
      place(std::move(place)),
      target(target),
      file(std::move(file)),
      newContents(std::move(newContents)),
      bufferStart_(start),
      position_(start) {}

int OpenDataFile::peekBeyondBuffer() {
  if (limit_ >= 0 && position_ >= limit_) return endOfText;
  const off_t end = bufferStart_ + static_cast<off_t>(bufferLength_);
  const bool inBuffer = loaded_ && position_ >= bufferStart_ && position_ < end;
  // A buffer that came back short ends at the end of the file: no need to
  // ask the host again at every read that meets it.
  const bool knownEnd = loaded_ && position_ == end && bufferLength_ < bufferSize;
  if (!inBuffer && !knownEnd) refill();
  if (position_ >= bufferStart_ + static_cast<off_t>(bufferLength_)) return endOfText;
  const auto byte = static_cast<unsigned char>(buffer_[position_ - bufferStart_]);
  return byte == endOfFileMark ? endOfText : byte;
}

void OpenDataFile::refill() {
  loaded_ = false;
  bufferStart_ = position_;
  bufferLength_ = file ? file->readAt(position_, buffer_.data(), bufferSize) : 0;
  loaded_ = true;
}

void OpenDataFile::write(std::string_view bytes) {
  assert(bytes.size() <= bufferSize);  // so at most one flush: a failed one undoes this write alone
  const std::size_t before = bufferLength_;
  while (!bytes.empty()) {
    const std::size_t room = bufferSize - bufferLength_;
    const std::size_t now = std::min(room, bytes.size());
    std::copy_n(bytes.data(), now, buffer_.data() + bufferLength_);
    bufferLength_ += now;
    bytes.remove_prefix(now);
    if (bufferLength_ < bufferSize) break;
    try {
      flush();
    } catch (...) {
      // The bytes stay where they were in the file: a second attempt writes
      // the same buffer at the same offset again.
      bufferLength_ = before;
      throw;
    }
  }
}

void OpenDataFile::flush() {
  // The buffer of a file opened for reading holds what was read ahead.
  if (mode != DataFileMode::Output && mode != DataFileMode::Append) return;
  if (bufferLength_ == 0 || !file) return;
  file->writeAt(bufferStart_, buffer_.data(), bufferLength_);
  bufferStart_ += static_cast<off_t>(bufferLength_);
  bufferLength_ = 0;
}

}  // namespace ruxa

#pragma once
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "services/files/data_file_mode.h"
#include "services/files/host_file.h"
#include "services/files/new_contents.h"

namespace ruxa {

// One open data file: its mode, its host file and its 512-byte buffer. The
// buffer holds what was read ahead (Input) or what waits to be written
// (Output, Append); the host sees one request per buffer, not per character.
struct OpenDataFile {
  static constexpr std::size_t bufferSize = 512;
  static constexpr int endOfText = -1;
  static constexpr unsigned char endOfFileMark = 26;  // Ctrl-Z ends a text file

  // `file`: what reads and writes reach (none for a Binary open of a missing
  // file); `newContents`: set when `file` is written beside the game's file,
  // to be put in its place at the close. `start`: where reading or writing
  // begins.
  OpenDataFile(std::string name, DataFileMode mode, std::string place, std::optional<FileIdentity> target,
               std::optional<HostFile> file, std::optional<NewContents> newContents, off_t start);

  // Reading. The next byte without taking it, so that the character that
  // ends one item is there again as the start of the next; endOfText at
  // the end of the file, in front of a byte 26 and at the read's limit,
  // however often asked.
  int peek() {
    // The common case, a byte already in the buffer, without a call.
    if (loaded_ && position_ >= bufferStart_ && position_ - bufferStart_ < static_cast<off_t>(bufferLength_) &&
        (limit_ < 0 || position_ < limit_)) {
      const auto byte = static_cast<unsigned char>(buffer_[position_ - bufferStart_]);
      return byte == endOfFileMark ? endOfText : byte;
    }
    return peekBeyondBuffer();
  }
  // The bytes from the next one to the end of what is buffered or to the
  // read's limit, as the disk gave them (a byte 26 included); empty when
  // the next byte is not buffered yet.
  std::string_view buffered() const {
    if (!loaded_ || position_ < bufferStart_) return {};
    off_t end = bufferStart_ + static_cast<off_t>(bufferLength_);
    if (limit_ >= 0 && limit_ < end) end = limit_;
    if (position_ >= end) return {};
    return {buffer_.data() + (position_ - bufferStart_), static_cast<std::size_t>(end - position_)};
  }
  void take() { ++position_; }
  void take(std::size_t count) { position_ += static_cast<off_t>(count); }
  off_t position() const { return position_; }
  void moveTo(off_t position) { position_ = position; }  // back to where a failed read began
  // Reading stops at this offset as at the end of the file (until lifted).
  void limitReadsTo(off_t end) { limit_ = end; }
  void liftReadLimit() { limit_ = -1; }

  // Writing, at most one buffer's worth at a time. A full buffer goes to the
  // disk at once; a write the disk cannot take throws and leaves the file as
  // if the bytes had never been given.
  void write(std::string_view bytes);
  // Sends what is buffered to the disk (at the close, and before a length
  // is taken).
  void flush();
  // The length of the file as the game sees it.
  off_t size() const { return file ? file->size() : 0; }

  std::string name;  // as the game gave it
  DataFileMode mode;
  std::string place;                     // the game's whole upper-case name of the file
  std::optional<FileIdentity> target;    // the file as it stood at the open, when it existed
  std::optional<HostFile> file;
  std::optional<NewContents> newContents;
  Durability durability = Durability::Synced;  // of the new contents

 private:
  int peekBeyondBuffer();
  void refill();

  std::array<char, bufferSize> buffer_{};
  off_t bufferStart_;         // the file offset of buffer_[0]
  std::size_t bufferLength_ = 0;
  bool loaded_ = false;       // whether buffer_ holds what the disk gave at bufferStart_
  off_t position_;            // reading: the next byte to take
  off_t limit_ = -1;
};

}  // namespace ruxa

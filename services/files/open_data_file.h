#pragma once
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "services/files/data_file_mode.h"
#include "services/files/host_file.h"

namespace ruxa {

// One open data file: its mode, its host file and its 512-byte buffer. The
// buffer holds what was read ahead (Input) or what waits to be written
// (Output, Append); the host sees one request per buffer, not per character.
struct OpenDataFile {
  static constexpr std::size_t bufferSize = 512;
  static constexpr int endOfText = -1;

  // `start`: where reading or writing begins. `discardPending`: an Output
  // file whose old contents go at the first write that reaches the disk.
  OpenDataFile(std::string name, DataFileMode mode, HostFile file, off_t start, bool discardPending);

  // Reading. The next byte without taking it, so that the character that
  // ends one item is there again as the start of the next; endOfText at
  // the end of the file and in front of a byte 26, however often asked.
  int peek();
  void take() { ++position_; }
  off_t position() const { return position_; }
  void moveTo(off_t position) { position_ = position; }  // back to where a failed read began

  // Writing, at most one buffer's worth at a time. A full buffer goes to the
  // disk at once; a write the disk cannot take throws and leaves the file as
  // if the bytes had never been given.
  void write(std::string_view bytes);
  // Sends what is buffered to the disk (at the close, and before a length
  // is taken), and with it the discarding of old contents still to come.
  void flush();

  std::string name;  // as the game gave it
  DataFileMode mode;
  HostFile file;

 private:
  void refill();

  std::array<char, bufferSize> buffer_{};
  off_t bufferStart_;         // the file offset of buffer_[0]
  std::size_t bufferLength_ = 0;
  bool loaded_ = false;       // whether buffer_ holds what the disk gave at bufferStart_
  off_t position_;            // reading: the next byte to take
  bool discardPending_;
};

}  // namespace ruxa

#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/clock/virtual_clock.h"
#include "services/files/data_file_mode.h"
#include "services/files/game_folder.h"
#include "services/files/new_contents.h"

namespace ruxa {

struct OpenDataFile;  // one open file: its mode, host file, 512-byte buffer, position

// Text data files opened under numbers 1 to 255. Failures throw RunTimeError
// whose subject is the file's name as the game gave it (for a number with no
// open file: the name last tried under that number, if any).
//
// Only a close changes a file for good. An Output file, and an Append file
// that did not exist, are written beside the game's file and put in its
// place whole at the close; an Append to an existing file adds to it where
// it stands. A file still open when the files are closed all at once (the
// error trap) or when the program ends is abandoned: the old contents stay.
class DataFiles {
 public:
  DataFiles(const GameFolder& folder, VirtualClock& clock);
  ~DataFiles();

  void open(std::string_view name, int number, DataFileMode mode, Durability durability = Durability::Synced);
  void close(int number);  // a number with no open file is passed over
  // Abandons every open file (see above) and never fails with a
  // RunTimeError: the error trap calls it while a failure is being handled.
  void closeAll();
  int freeFileNumber() const;
  // The name of the file opened last among those still open ("" with none
  // open): a failure that names nothing, such as a rounding, met while a file
  // is being read is that file's failure.
  std::string fileBeingRead() const;

  std::int16_t readNumber(int number);
  std::string readItem(int number);
  std::string readLine(int number);
  void writeNumber(int number, std::int16_t value);
  void deleteFile(std::string_view name);
  // Raises what deleteFile would raise, and deletes nothing: the old
  // contents of a replaced file go only when the new ones are in place.
  void checkDeletable(std::string_view name);
  std::int32_t fileLength(int number);

 private:
  std::vector<Place> doomedBy(std::string_view name);  // the files a delete takes, or its refusal
  OpenDataFile& fileUnder(int number);  // 52 when none is open under it
  OpenDataFile& readableFile(int number);
  bool isOpen(const std::string& place, std::optional<FileIdentity> identity) const;
  template <class Read>
  auto boundedRead(int number, Read read);

  const GameFolder& folder_;
  VirtualClock& clock_;
  std::array<std::unique_ptr<OpenDataFile>, 256> files_;
  std::array<std::string, 256> lastNames_;
  std::array<std::uint64_t, 256> openedAt_{};  // when each open file was opened, counted in opens
  std::uint64_t opens_ = 0;
};

}  // namespace ruxa

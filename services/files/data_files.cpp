#include "services/files/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "services/clock/costs.h"
#include "services/errors/run_time_error.h"
#include "services/files/data_file_items.h"
#include "services/files/host_file.h"
#include "services/files/number_text.h"
#include "services/files/open_data_file.h"

namespace ruxa {

namespace {

constexpr int highestNumber = 255;
constexpr off_t appendLookBack = 128;
constexpr std::string_view lineEnd = "\r\n";
// The most one read takes: a screen's worth of text many times over. A
// longer item or line ends there, and the rest of it is the next read's, so
// that no file (a huge one, or one of NUL bytes, which every reader drops)
// holds a read for ever.
constexpr off_t longestRead = 65'536;

bool inRange(int number) { return number >= 1 && number <= highestNumber; }

void checkNumber(int number, const std::string& subject) {
  if (!inRange(number)) raise(errors::badFileNumber, subject);
}

// The host's stand-in for the read-only attribute: no write permission for
// the owner. Tested by hand, as the host lets a privileged user write anyway.
bool isReadOnly(const struct stat& status) { return (status.st_mode & S_IWUSR) == 0; }

bool hasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Appending starts on the first byte 26 among the last 128 bytes, so that
// the new text replaces the end-of-file mark instead of hiding behind it.
off_t appendStart(const HostFile& file) {
  const off_t size = file.size();
  const off_t tail = std::min(size, appendLookBack);
  char bytes[appendLookBack];
  const std::size_t got = file.readAt(size - tail, bytes, static_cast<std::size_t>(tail));
  const char* mark = std::find(bytes, bytes + got, '\x1A');
  return mark == bytes + got ? size : size - tail + (mark - bytes);
}

}  // namespace

DataFiles::DataFiles(const GameFolder& folder, VirtualClock& clock) : folder_(folder), clock_(clock) {}

// The program's end: what the game did not close is abandoned.
DataFiles::~DataFiles() = default;

bool DataFiles::isOpen(const std::string& place, std::optional<FileIdentity> identity) const {
  return std::any_of(files_.begin(), files_.end(), [&](const auto& file) {
    if (!file) return false;
    if (file->place == place) return true;
    return identity && ((file->target && *file->target == *identity) ||
                        (file->file && file->file->identity() == *identity));
  });
}

void DataFiles::open(std::string_view name, int number, DataFileMode mode, Durability durability) {
  clock_.charge(costs::fileOpen);
  const std::string subject(name);
  checkNumber(number, subject);
  if (files_[number]) raise(errors::fileAlreadyOpen, subject);
  lastNames_[number] = subject;

  Place place = folder_.find(name);
  std::optional<FileIdentity> target;
  const bool writing = mode == DataFileMode::Output || mode == DataFileMode::Append;
  if (writing && place.installed) {
    // The installed tree is never written: its files are read-only files to
    // the game, and a new file is made in the player's folder.
    if (place.kind) raise(errors::pathFileAccessError, subject);
    place = folder_.findOwn(name);
  }
  if (writing && place.kind) {
    if (*place.kind != EntryKind::File) raise(errors::pathFileAccessError, subject);
    if (const std::optional<struct stat> status = folder_.statusOf(place)) {
      target = FileIdentity{status->st_dev, status->st_ino};
      if (isReadOnly(*status)) raise(errors::pathFileAccessError, subject);
    }
  }
  if (writing && isOpen(place.path, target)) raise(errors::fileAlreadyOpen, subject);

  std::optional<HostFile> file;
  std::optional<NewContents> newContents;
  off_t start = 0;
  if (mode == DataFileMode::Input) {
    file.emplace(folder_.open(place, O_RDONLY, subject));
  } else if (mode == DataFileMode::Binary) {
    // Binary only takes a file's length: a missing file has length 0, and
    // nothing is made on the disk for it.
    if (place.kind) file.emplace(folder_.open(place, O_RDONLY, subject));
  } else if (mode == DataFileMode::Append && place.kind) {
    file.emplace(folder_.open(place, O_RDWR, subject));
    start = appendStart(*file);
  } else {
    auto [beside, contents] = folder_.writeBeside(place, subject);
    file.emplace(std::move(beside));
    newContents.emplace(std::move(contents));
  }
  if (file && !newContents) target = file->identity();
  files_[number] = std::make_unique<OpenDataFile>(subject, mode, place.path, target, std::move(file),
                                                  std::move(newContents), start);
  files_[number]->durability = durability;
  openedAt_[number] = ++opens_;
}

void DataFiles::close(int number) {
  checkNumber(number, {});
  if (!files_[number]) return;
  clock_.charge(costs::fileClose);
  OpenDataFile& file = *files_[number];
  // A write the disk refuses leaves the file open with its data, for a retry.
  file.flush();
  if (file.newContents) file.newContents->putInPlace(*file.file, file.durability, file.name);
  files_[number].reset();
}

void DataFiles::closeAll() {
  int closed = 0;
  for (auto& file : files_) {
    if (!file) continue;
    file.reset();
    ++closed;
  }
  // Charged once all are closed: the clock's turn may end the program.
  if (closed > 0) clock_.charge(costs::fileClose * closed);
}

int DataFiles::freeFileNumber() const {
  for (int number = 1; number <= highestNumber; ++number)
    if (!files_[number]) return number;
  raise(errors::tooManyFiles);
}

std::string DataFiles::fileBeingRead() const {
  int latest = 0;
  for (int number = 1; number <= highestNumber; ++number)
    if (files_[number] && (latest == 0 || openedAt_[number] > openedAt_[latest])) latest = number;
  return latest == 0 ? std::string() : files_[latest]->name;
}

OpenDataFile& DataFiles::fileUnder(int number) {
  checkNumber(number, {});
  // With nothing open, the name last tried here says which file is missing.
  if (!files_[number]) raise(errors::badFileNumber, lastNames_[number]);
  return *files_[number];
}

OpenDataFile& DataFiles::readableFile(int number) {
  OpenDataFile& file = fileUnder(number);
  if (file.mode == DataFileMode::Binary) raise(errors::badFileMode, file.name);
  if (file.mode != DataFileMode::Input) raise(errors::inputPastEnd, file.name);
  return file;
}

// One read, stopped at longestRead bytes. The time it takes grows with what
// it goes through: each further buffer's worth costs another read, so that a
// long stretch of bytes that give nothing (NUL bytes) still moves the clock.
template <class Read>
auto DataFiles::boundedRead(int number, Read read) {
  clock_.charge(costs::fileRead);
  OpenDataFile& file = readableFile(number);
  const off_t start = file.position();
  file.limitReadsTo(start + longestRead);
  auto settle = [&] {
    file.liftReadLimit();
    const off_t buffers = (file.position() - start) / static_cast<off_t>(OpenDataFile::bufferSize);
    clock_.charge(costs::fileRead * buffers);
  };
  try {
    auto result = read(file, start);
    settle();
    return result;
  } catch (const RunTimeError&) {
    settle();
    throw;
  }
}

std::int16_t DataFiles::readNumber(int number) {
  return boundedRead(number, [](OpenDataFile& file, off_t start) -> std::int16_t {
    if (const std::optional<std::int16_t> quick = bufferedWholeNumber(file)) return *quick;
    const std::string item = numberItem(file);
    try {
      return roundToInteger(textToNumber(item));
    } catch (const RunTimeError& error) {
      // A failed read has had no effect: the same read fails again.
      file.moveTo(start);
      raise(error.number, file.name);
    }
  });
}

std::string DataFiles::readItem(int number) {
  return boundedRead(number, [](OpenDataFile& file, off_t) { return textItem(file); });
}

std::string DataFiles::readLine(int number) {
  return boundedRead(number, [](OpenDataFile& file, off_t) { return lineItem(file); });
}

void DataFiles::writeNumber(int number, std::int16_t value) {
  clock_.charge(costs::fileWrite);
  OpenDataFile& file = fileUnder(number);
  if (file.mode == DataFileMode::Input || file.mode == DataFileMode::Binary) raise(errors::badFileMode, file.name);
  file.write(numberText(value) + std::string(lineEnd));
}

void DataFiles::deleteFile(std::string_view name) {
  for (const Place& place : doomedBy(name)) folder_.remove(place, std::string(name));
}

void DataFiles::checkDeletable(std::string_view name) { doomedBy(name); }

std::vector<Place> DataFiles::doomedBy(std::string_view name) {
  clock_.charge(costs::fileDelete);
  const std::string subject(name);
  // A plain name is looked up alone; only a pattern lists its folder.
  std::vector<Place> doomed;
  if (hasWildcards(name)) {
    for (Place& place : folder_.match(name))
      if (place.kind == EntryKind::File) doomed.push_back(std::move(place));
  } else {
    Place place;
    try {
      place = folder_.find(name);
    } catch (const RunTimeError& error) {
      // As for a pattern: nothing to delete where there is no folder.
      if (error.number != errors::pathNotFound) throw;
      raise(errors::fileNotFound, subject);
    }
    if (place.kind == EntryKind::Other) raise(errors::pathFileAccessError, subject);
    if (place.kind == EntryKind::File) doomed.push_back(std::move(place));
  }
  if (doomed.empty()) raise(errors::fileNotFound, subject);

  // Every refusal is found before anything is deleted.
  for (const Place& place : doomed) {
    if (place.installed) raise(errors::pathFileAccessError, subject);  // read-only to the game
    const std::optional<struct stat> status = folder_.statusOf(place);
    if (!status) continue;
    if (isOpen(place.path, FileIdentity{status->st_dev, status->st_ino})) raise(errors::fileAlreadyOpen, subject);
    if (isReadOnly(*status)) raise(errors::pathFileAccessError, subject);
  }
  return doomed;
}

std::int32_t DataFiles::fileLength(int number) {
  clock_.charge(costs::fileLength);
  OpenDataFile& file = fileUnder(number);
  file.flush();
  const off_t size = file.size();
  return static_cast<std::int32_t>(std::min<off_t>(size, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace ruxa

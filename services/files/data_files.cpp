#include "services/files/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

namespace fs = std::filesystem;

namespace {

constexpr int highestNumber = 255;
constexpr off_t appendLookBack = 128;
constexpr std::string_view lineEnd = "\r\n";

bool inRange(int number) { return number >= 1 && number <= highestNumber; }

void checkNumber(int number, const std::string& subject) {
  if (!inRange(number)) raise(errors::badFileNumber, subject);
}

// The host's stand-in for the read-only attribute: no write permission for
// the owner. Tested by hand, as the host lets a privileged user write anyway.
bool isReadOnly(const struct stat& status) { return (status.st_mode & S_IWUSR) == 0; }

template <class Files>
bool isOpen(const Files& files, FileIdentity identity) {
  return std::any_of(files.begin(), files.end(), [&](const auto& file) {
    return file && file->file.identity() == identity;
  });
}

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

int openFlags(DataFileMode mode, bool exists) {
  switch (mode) {
    case DataFileMode::Input: return O_RDONLY;
    case DataFileMode::Output: return O_WRONLY | O_CREAT;
    case DataFileMode::Append: return O_RDWR | O_CREAT;
    case DataFileMode::Binary: break;
  }
  // Binary only creates a missing file and takes its length: an existing
  // one, read-only or not, is opened for reading alone.
  return exists ? O_RDONLY : O_RDWR | O_CREAT;
}

}  // namespace

DataFiles::DataFiles(const GameFolder& folder, VirtualClock& clock) : folder_(folder), clock_(clock) {}

DataFiles::~DataFiles() {
  // The program's end: whatever can still be written is written.
  for (auto& file : files_) {
    if (!file) continue;
    try {
      file->flush();
    } catch (const RunTimeError&) {
    }
    file.reset();
  }
}

void DataFiles::open(std::string_view name, int number, DataFileMode mode) {
  clock_.charge(costs::fileOpen);
  const std::string subject(name);
  checkNumber(number, subject);
  if (files_[number]) raise(errors::fileAlreadyOpen, subject);
  lastNames_[number] = subject;

  const fs::path path = folder_.locate(name);
  struct stat status {};
  const bool exists = ::stat(path.c_str(), &status) == 0;
  if (exists && (mode == DataFileMode::Output || mode == DataFileMode::Append)) {
    if (isOpen(files_, {status.st_dev, status.st_ino})) raise(errors::fileAlreadyOpen, subject);
    if (isReadOnly(status) && !S_ISDIR(status.st_mode)) raise(errors::pathFileAccessError, subject);
  }

  HostFile file(path, openFlags(mode, exists), subject);
  const off_t start = mode == DataFileMode::Append ? appendStart(file) : 0;
  // The old contents of an Output file go at its first write to the disk.
  const bool discardPending = mode == DataFileMode::Output && file.size() > 0;
  files_[number] = std::make_unique<OpenDataFile>(subject, mode, std::move(file), start, discardPending);
  openedAt_[number] = ++opens_;
}

void DataFiles::close(int number) {
  checkNumber(number, {});
  if (!files_[number]) return;
  clock_.charge(costs::fileClose);
  // A write the disk refuses leaves the file open with its data, for a retry.
  files_[number]->flush();
  files_[number].reset();
}

void DataFiles::closeAll() {
  std::optional<RunTimeError> first;
  for (auto& file : files_) {
    if (!file) continue;
    clock_.charge(costs::fileClose);
    try {
      file->flush();
    } catch (const RunTimeError& error) {
      if (!first) first = error;
    }
    file.reset();
  }
  if (first) throw *first;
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

std::int16_t DataFiles::readNumber(int number) {
  clock_.charge(costs::fileRead);
  OpenDataFile& file = readableFile(number);
  const off_t start = file.position();
  const std::string item = numberItem(file);
  try {
    return roundToInteger(textToNumber(item));
  } catch (const RunTimeError& error) {
    // A failed read has had no effect: the same read fails again.
    file.moveTo(start);
    raise(error.number, file.name);
  }
}

std::string DataFiles::readItem(int number) {
  clock_.charge(costs::fileRead);
  return textItem(readableFile(number));
}

std::string DataFiles::readLine(int number) {
  clock_.charge(costs::fileRead);
  return lineItem(readableFile(number));
}

void DataFiles::writeNumber(int number, std::int16_t value) {
  clock_.charge(costs::fileWrite);
  OpenDataFile& file = fileUnder(number);
  if (file.mode == DataFileMode::Input || file.mode == DataFileMode::Binary) raise(errors::badFileMode, file.name);
  file.write(numberText(value) + std::string(lineEnd));
}

void DataFiles::deleteFile(std::string_view name) {
  clock_.charge(costs::fileDelete);
  const std::string subject(name);
  std::vector<fs::path> doomed;
  for (const fs::directory_entry& entry : folder_.match(name)) {
    std::error_code error;
    if (!entry.is_directory(error)) doomed.push_back(entry.path());
  }
  if (doomed.empty()) raise(errors::fileNotFound, subject);

  // Every refusal is found before anything is deleted.
  for (const fs::path& path : doomed) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) continue;
    if (isOpen(files_, {status.st_dev, status.st_ino})) raise(errors::fileAlreadyOpen, subject);
    if (isReadOnly(status)) raise(errors::pathFileAccessError, subject);
  }
  for (const fs::path& path : doomed)
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) raise(runTimeErrorOf(errno, HostAction::Delete), subject);
}

std::int32_t DataFiles::fileLength(int number) {
  clock_.charge(costs::fileLength);
  OpenDataFile& file = fileUnder(number);
  file.flush();
  const off_t size = file.file.size();
  return static_cast<std::int32_t>(std::min<off_t>(size, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace ruxa

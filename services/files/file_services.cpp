#include "services/clock/costs.h"
#include "services/errors/run_time_error.h"
#include "services/files/number_text.h"
#include "services/services.h"

namespace ruxa {

void Services::openDataFile(std::string_view name, int number, DataFileMode mode, Durability durability) {
  guardedCall([&] { files_.open(name, number, mode, durability); });
}

void Services::replaceDataFile(std::string_view name, int number, Durability durability) {
  // The delete's refusals reach the trap as a delete's would (53 when the
  // file is missing); the new contents start empty, as after the delete.
  guardedCall([&] { files_.checkDeletable(name); });
  guardedCall([&] { files_.open(name, number, DataFileMode::Output, durability); });
}

void Services::closeDataFile(int number) {
  guardedCall([&] { files_.close(number); });
}

int Services::freeFileNumber() {
  return guarded([&] { return files_.freeFileNumber(); });
}

std::int16_t Services::readNumber(int number) {
  return guarded([&] { return files_.readNumber(number); });
}

std::string Services::readItem(int number) {
  return guarded([&] { return files_.readItem(number); });
}

std::string Services::readLine(int number) {
  return guarded([&] { return files_.readLine(number); });
}

void Services::writeNumber(int number, int value) {
  guardedCall([&] {
    // The number text holds a 16-bit integer, as the file's readers expect.
    if (value < -32768 || value > 32767) raise(errors::overflow);
    files_.writeNumber(number, static_cast<std::int16_t>(value));
  });
}

void Services::deleteFile(std::string_view name) {
  guardedCall([&] { files_.deleteFile(name); });
}

std::int32_t Services::fileLength(int number) {
  return guarded([&] { return files_.fileLength(number); });
}

std::int16_t Services::roundToInteger(double value) {
  return guarded([&] { return ruxa::roundToInteger(value); });
}

}  // namespace ruxa

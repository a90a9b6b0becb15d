#include "services/files/data_file_items.h"

#include "services/errors/run_time_error.h"

namespace ruxa {

namespace {

constexpr int end = OpenDataFile::endOfText;
constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';

void skipBlanks(OpenDataFile& file) {
  while (file.peek() == ' ') file.take();
}

// A CR ends a line and takes the LF right after it along.
void takeLineEnd(OpenDataFile& file) {
  file.take();
  if (file.peek() == lineFeed) file.take();
}

// After an item: a comma, or a line end, is used up; anything else is left
// for the next read.
void takeSeparator(OpenDataFile& file) {
  if (file.peek() == ',') file.take();
  else if (file.peek() == carriageReturn) takeLineEnd(file);
}

void failAtEnd(OpenDataFile& file) {
  if (file.peek() == end) raise(errors::inputPastEnd, file.name);
}

std::string quotedItem(OpenDataFile& file) {
  file.take();
  std::string item;
  for (int c = file.peek(); c != end && c != '"'; c = file.peek()) {
    file.take();
    if (c != 0) item += static_cast<char>(c);
  }
  if (file.peek() == '"') file.take();
  skipBlanks(file);
  takeSeparator(file);
  return item;
}

std::string plainItem(OpenDataFile& file) {
  std::string item;
  for (int c = file.peek(); c != end; c = file.peek()) {
    if (c == ',' || c == carriageReturn) {
      takeSeparator(file);
      break;
    }
    file.take();
    if (c != 0 && c != lineFeed) item += static_cast<char>(c);
  }
  const std::size_t first = item.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return item.substr(first, item.find_last_not_of(' ') + 1 - first);
}

}  // namespace

std::optional<std::int16_t> bufferedWholeNumber(OpenDataFile& file) {
  const std::string_view ahead = file.buffered();
  std::size_t i = ahead.size() > 0 && ahead[0] == '-' ? 1 : 0;
  const std::size_t first = i;
  int value = 0;
  for (; i < ahead.size() && i - first < 4 && ahead[i] >= '0' && ahead[i] <= '9'; ++i) value = 10 * value + (ahead[i] - '0');
  // The separator must be in view, and so must the byte after a CR, which
  // may be its LF.
  if (i == first || i + 1 >= ahead.size()) return std::nullopt;
  const char ending = ahead[i];
  if (ending != ',' && ending != carriageReturn) return std::nullopt;
  file.take(i + 1);
  if (ending == carriageReturn && ahead[i + 1] == lineFeed) file.take();
  return static_cast<std::int16_t>(first == 1 ? -value : value);
}

std::string numberItem(OpenDataFile& file) {
  skipBlanks(file);
  failAtEnd(file);
  std::string item;
  for (int c = file.peek(); c != end && c != ' '; c = file.peek()) {
    if (c == ',' || c == carriageReturn) {
      takeSeparator(file);
      return item;
    }
    file.take();
    if (c != 0) item += static_cast<char>(c);
  }
  // Ended by a blank or the end of the file: the separator may still follow.
  skipBlanks(file);
  takeSeparator(file);
  return item;
}

std::string textItem(OpenDataFile& file) {
  skipBlanks(file);
  failAtEnd(file);
  return file.peek() == '"' ? quotedItem(file) : plainItem(file);
}

std::string lineItem(OpenDataFile& file) {
  failAtEnd(file);
  std::string line;
  int previous = end;
  for (int c = file.peek(); c != end; c = file.peek()) {
    file.take();
    // A CR right after an LF is no line end: an LF CR pair stays in the line.
    if (c == carriageReturn && previous != lineFeed) {
      if (file.peek() == lineFeed) file.take();
      break;
    }
    if (c != 0) line += static_cast<char>(c);
    previous = c;
  }
  return line;
}

}  // namespace ruxa

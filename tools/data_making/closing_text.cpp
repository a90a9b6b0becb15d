/*
 * Turns the closing text's UTF-8 source into the game's file. linesOf splits the source into
 * lines, and closingTextBytes checks the end marker and the line count, then converts each line to
 * code page 437 and checks it before joining all lines with CR LF.
 */
#include "tools/data_making/closing_text.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "services/text/cp437.h"

namespace ruxa {

namespace {

// A final LF does not add an empty line, because the loop stops once start reaches the end; an
// empty text gives no lines at all.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string closingTextBytes(std::string_view utf8, const std::string& what) {
  const std::vector<std::string> lines = linesOf(utf8);
  // The marker check comes first, so an empty source fails here.
  if (lines.empty() || lines.back() != closingTextMarker)
    throw std::runtime_error(what + ": the last line must be the marker \"....\"");
  // The count includes the marker, so 21 lines of text plus the marker is the most allowed.
  if (static_cast<int>(lines.size()) > closingTextMostLines)
    throw std::runtime_error(what + ": more than 22 lines with the marker");
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = what + " line " + std::to_string(i + 1);
    const std::string bytes = cp437(lines[i]);
    // More '?' after conversion than in the source is taken as a character the code page lacks.
    if (std::count(bytes.begin(), bytes.end(), '?') != std::count(lines[i].begin(), lines[i].end(), '?'))
      throw std::runtime_error(where + ": a character that code page 437 lacks");
    if (static_cast<int>(bytes.size()) > closingTextMostCharacters)
      throw std::runtime_error(where + ": longer than 31 characters");
    // The last line is already known to be the marker, so only earlier lines are tested.
    if (i + 1 < lines.size() && bytes == closingTextMarker)
      throw std::runtime_error(where + ": the marker would end the text early");
    // Every line, the marker included, ends with CR LF.
    out += bytes + "\r\n";
  }
  return out;
}

}  // namespace ruxa

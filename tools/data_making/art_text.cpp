/*
 * Parses text made of directives and art blocks, line by line. A line whose first word is in
 * blockWords opens a block, and the lines after it become its rows until a blank line or the end
 * of the text closes it through finish. Outside a block, empty lines and lines starting with '#'
 * are skipped, and every other line becomes a directive split into words, with its line number.
 */
#include "tools/data_making/art_text.h"

#include <sstream>
#include <stdexcept>

namespace ruxa {

namespace {

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

void finish(ArtBlock& block, const std::string& what) {
  const std::string where = what + " line " + std::to_string(block.line);
  if (block.rows.empty()) throw std::runtime_error(where + ": the block has no rows");
  // Every row must be as long as the first.
  for (const std::string& row : block.rows)
    if (row.size() != block.rows.front().size()) throw std::runtime_error(where + ": the rows differ in length");
}

}  // namespace

ArtText parseArtText(std::string_view text, const std::set<std::string>& blockWords, const std::string& what) {
  ArtText art;
  std::istringstream in{std::string(text)};
  bool inBlock = false;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // A trailing carriage return is dropped, so files with CRLF line ends give the same rows and
    // row lengths.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (inBlock) {
      if (!line.empty()) {
        art.blocks.back().rows.push_back(line);
        continue;
      }
      finish(art.blocks.back(), what);
      inBlock = false;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    if (blockWords.count(w[0])) {
      art.blocks.push_back({lineNumber, std::move(w), {}});
      inBlock = true;
    } else {
      art.directives.push_back({lineNumber, std::move(w)});
    }
  }
  if (inBlock) finish(art.blocks.back(), what);
  return art;
}

}  // namespace ruxa

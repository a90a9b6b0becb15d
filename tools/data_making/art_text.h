#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ruxa {

// The text form shared by the hand-drawn sources: directive lines of words,
// comment lines starting with "#", and blocks of pixel rows. A block starts
// with a directive whose first word is one of the block words ("picture
// hero", "glyph a") and runs to the next empty line; inside it every line is
// a row, "#" included.
struct ArtDirective {
  int line = 0;
  std::vector<std::string> words;
};

struct ArtBlock {
  int line = 0;
  std::vector<std::string> words;  // the directive that opened the block
  std::vector<std::string> rows;
};

struct ArtText {
  std::vector<ArtDirective> directives;
  std::vector<ArtBlock> blocks;
};

// Throws std::runtime_error naming the line of a block with rows of unequal
// length or no rows; `what` names the source in the message.
ArtText parseArtText(std::string_view text, const std::set<std::string>& blockWords, const std::string& what);

}  // namespace ruxa

// The shipped closing text against its screen: one line per text row from
// row 3, from column 7, the hero pictures at both edges.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shipped_data.h"

namespace ruxa {
namespace {

// The French letters of code page 437, the only bytes above 127 that a
// French text needs; anything else would be a character lost on the way.
const std::set<int> frenchLetters = {128, 129, 130, 131, 133, 135, 136, 137, 138, 139, 140, 144, 147, 150, 151};

TEST(ShippedClosingText, FitsItsScreenAndEndsWithTheMarker) {
  const std::vector<std::uint8_t> bytes = testing::shippedBytes("ruxa/ruxa.tim");
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "a CR without its LF";
      lines.push_back(line);
      line.clear();
      ++i;
      continue;
    }
    ASSERT_GE(bytes[i], 32) << "a control byte in line " << lines.size() + 1;
    if (bytes[i] > 127) {
      EXPECT_TRUE(frenchLetters.count(bytes[i])) << "byte " << int{bytes[i]};
    }
    line += static_cast<char>(bytes[i]);
  }
  ASSERT_TRUE(line.empty()) << "the last line has no CR LF";

  // Line n is printed on text row n + 2; from row 24 on it scrolls the screen.
  ASSERT_FALSE(lines.empty());
  EXPECT_LE(lines.size(), 22u);
  EXPECT_EQ(lines.back(), "....");
  for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
    EXPECT_NE(lines[n], "....") << "line " << n + 1 << " would end the text early";
    // From column 7, a line of 32 characters reaches the pictures at x 300.
    EXPECT_LE(lines[n].size(), 31u) << "line " << n + 1;
  }
}

TEST(ShippedClosingText, IsWrittenInFrench) {
  const std::vector<std::uint8_t> bytes = testing::shippedBytes("ruxa/ruxa.tim");
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("\x82"), std::string::npos) << "no \"é\" (byte 130) in the text";
}

}  // namespace
}  // namespace ruxa

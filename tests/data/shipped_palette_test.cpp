// The shipped palette file as the game's loader reads it: items read line
// by line, each colour split at its first and second blank, each component
// scaled to 6 bits by round(v x 63 / 255).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "shipped_data.h"

namespace ruxa {
namespace {

struct Rgb6 {
  int red, green, blue;
};

// The value of the number at the start of a text, blanks ignored, as the
// game's conversion reads the components: "12 " is 12, " " is 0.
int leadingNumber(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

int sixBits(int v) { return static_cast<int>(std::lround(v * 63.0 / 255.0)); }

std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  EXPECT_EQ(at, text.size()) << "the file ends without CR LF";
  return lines;
}

TEST(ShippedPalette, TheGamesLoaderReads256ColoursWithBlackAndWhiteForText) {
  const std::vector<std::uint8_t> bytes = testing::shippedBytes("ruxa/ruxa.pal");
  const std::vector<std::string> lines = crlfLines(std::string(bytes.begin(), bytes.end()));
  ASSERT_EQ(lines.size(), 259u);
  EXPECT_EQ(lines[0], "JASC-PAL");
  EXPECT_EQ(leadingNumber(lines[2]), 256);

  std::array<Rgb6, 256> palette{};
  for (int i = 0; i < 256; ++i) {
    const std::string& line = lines[3 + i];
    SCOPED_TRACE("colour line " + std::to_string(i) + ": \"" + line + "\"");
    // An item stops at a comma or a quote, and loses its outer blanks; the
    // split needs exactly one blank between the numbers.
    ASSERT_EQ(line.find_first_not_of("0123456789 "), std::string::npos);
    ASSERT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ' || line.find("  ") != std::string::npos);
    const std::size_t first = line.find(' '), second = line.find(' ', first + 1);
    ASSERT_NE(second, std::string::npos);
    ASSERT_EQ(line.find(' ', second + 1), std::string::npos);
    const int red = leadingNumber(line.substr(0, first + 1));
    const int green = leadingNumber(line.substr(first + 1, second - first));
    const int blue = leadingNumber(line.substr(second + 1));
    for (int component : {red, green, blue}) ASSERT_LE(component, 255);
    palette[i] = {sixBits(red), sixBits(green), sixBits(blue)};
  }
  EXPECT_EQ(palette[0].red + palette[0].green + palette[0].blue, 0) << "entry 0, behind text, is black";
  EXPECT_TRUE(palette[15].red == 63 && palette[15].green == 63 && palette[15].blue == 63)
      << "entry 15, the text colour, is white";
}

}  // namespace
}  // namespace ruxa

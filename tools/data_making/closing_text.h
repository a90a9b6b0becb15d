#pragma once
#include <string>
#include <string_view>

namespace ruxa {

// The closing text's lines fit its screen: at most 22 lines with the end
// marker, so that nothing scrolls the hero pictures away, and at most 31
// characters each, so that no line reaches the pictures at the right edge.
constexpr int closingTextMostLines = 22;
constexpr int closingTextMostCharacters = 31;
constexpr std::string_view closingTextMarker = "....";

// The closing text file from its source: UTF-8 lines (LF or CR LF) whose
// last is the marker "....", turned into code page 437 with CR LF line ends.
// Throws std::runtime_error for a text that breaks the limits above or holds
// a character the code page lacks.
std::string closingTextBytes(std::string_view utf8, const std::string& what);

}  // namespace ruxa

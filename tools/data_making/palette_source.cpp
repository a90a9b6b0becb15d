/*
 * Turns the palette source into 256 colours and named ramps, and writes and reads the game's
 * JASC-PAL text. PaletteSource::parse fills colours_ and ramps_ line by line, blending each ramp's
 * entries between its colour stops, and refuses any entry set twice or left unset. index, rampSize
 * and rampFirst then answer from ramps_ alone. jascPalText writes the layout readJascPal accepts,
 * and both rely on wholeNumber's range check.
 */
#include "tools/data_making/palette_source.h"

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace ruxa {

namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  // Splits at any whitespace, so blanks and tabs between words count the same.
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

int wholeNumber(const std::string& word, int low, int high, const std::string& where) {
  int value = 0;
  const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be a number in [low, high], so "12x", an empty word, or "-1" with low 0
  // are all refused.
  if (problem != std::errc() || end != word.data() + word.size() || value < low || value > high)
    throw std::runtime_error(where + ": \"" + word + "\" is not a number from " + std::to_string(low) + " to " +
                             std::to_string(high));
  return value;
}

std::uint8_t blend(std::uint8_t a, std::uint8_t b, double t) {
  // Rounds to nearest by adding 0.5 before truncating: blend(0, 255, 0.5) is 127.5 + 0.5, so 128.
  // The result lies between a and b, so it is never negative.
  return static_cast<std::uint8_t>(a + (b - a) * t + 0.5);
}

}  // namespace

PaletteSource PaletteSource::parse(std::string_view text) {
  PaletteSource source;
  std::array<bool, 256> set{};
  std::istringstream in{std::string(text)};
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    const std::string where = "palette line " + std::to_string(lineNumber);
    // Text after "#" is dropped first, so a line holding only a comment is skipped as empty.
    line = line.substr(0, line.find('#'));
    const std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    // Three leading words and at least one stop of three numbers make 6, 9, 12 and so on words.
    if (w.size() < 6 || (w.size() - 3) % 3 != 0)
      throw std::runtime_error(where + ": expected \"first count name\" and colour stops of three numbers");
    const int first = wholeNumber(w[0], 0, 255, where);
    // The upper bound keeps the ramp inside the palette, so first 250 allows a count of at most 6.
    const int count = wholeNumber(w[1], 1, 256 - first, where);
    const std::string& name = w[2];
    if (source.ramps_.count(name)) throw std::runtime_error(where + ": the name " + name + " is used twice");
    std::vector<Rgb8> stops;
    for (std::size_t i = 3; i < w.size(); i += 3)
      stops.push_back({static_cast<std::uint8_t>(wholeNumber(w[i], 0, 255, where)),
                       static_cast<std::uint8_t>(wholeNumber(w[i + 1], 0, 255, where)),
                       static_cast<std::uint8_t>(wholeNumber(w[i + 2], 0, 255, where))});
    for (int k = 0; k < count; ++k) {
      if (set[first + k]) throw std::runtime_error(where + ": entry " + std::to_string(first + k) + " is set twice");
      set[first + k] = true;
      // Entry k sits at an even fraction along the stops. With 3 stops and count 5 the positions
      // are 0, 0.5, 1, 1.5 and 2, so k = 3 blends stops 1 and 2 at t = 0.5. k = 4 gets s = 2 after
      // the clamp and t = 0, which is the last stop exactly. One stop, or count 1, gives position
      // 0 and a flat colour.
      const double position = count == 1 ? 0.0 : static_cast<double>(k) * (stops.size() - 1) / (count - 1);
      const std::size_t s = std::min(static_cast<std::size_t>(position), stops.size() - 1);
      const Rgb8 a = stops[s], b = stops[std::min(s + 1, stops.size() - 1)];
      const double t = position - s;
      source.colours_[first + k] = {blend(a.red, b.red, t), blend(a.green, b.green, t), blend(a.blue, b.blue, t)};
    }
    source.ramps_[name] = {first, count};
  }
  // The palette is checked whole only after every line is read, and the first unset entry is
  // named.
  for (int i = 0; i < 256; ++i)
    if (!set[i]) throw std::runtime_error("the palette leaves entry " + std::to_string(i) + " unset");
  return source;
}

const PaletteSource::Ramp& PaletteSource::ramp(std::string_view name) const {
  const auto found = ramps_.find(name);
  if (found == ramps_.end()) throw std::runtime_error("the palette has no colour named " + std::string(name));
  return found->second;
}

std::uint8_t PaletteSource::index(std::string_view reference) const {
  const std::size_t dot = reference.find('.');
  const Ramp& r = ramp(reference.substr(0, dot));
  // With no dot the reference names the ramp's first entry. "name.3" on a ramp starting at 32
  // gives 35, and k must be below the ramp's count.
  if (dot == std::string_view::npos) return static_cast<std::uint8_t>(r.first);
  const std::string k(reference.substr(dot + 1));
  return static_cast<std::uint8_t>(r.first + wholeNumber(k, 0, r.count - 1, "colour " + std::string(reference)));
}

int PaletteSource::rampSize(std::string_view name) const { return ramp(name).count; }
std::uint8_t PaletteSource::rampFirst(std::string_view name) const {
  return static_cast<std::uint8_t>(ramp(name).first);
}

std::string jascPalText(const Colours& colours) {
  std::string out = "JASC-PAL\r\n0100\r\n256\r\n";
  for (const Rgb8& c : colours)
    out += std::to_string(c.red) + ' ' + std::to_string(c.green) + ' ' + std::to_string(c.blue) + "\r\n";
  return out;
}

Colours readJascPal(std::string_view text) {
  std::vector<std::string_view> lines;
  // Lines are cut only at CR LF, and any text after the last CR LF is refused with its line
  // number.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) throw std::runtime_error("palette line " + std::to_string(lines.size() + 1) +
                                                                " does not end with CR LF");
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  // Exactly 259 lines are allowed, the three header lines and 256 colours, so nothing may follow
  // the last colour.
  if (lines.size() != 259 || lines[0] != "JASC-PAL" || lines[1] != "0100" || lines[2] != "256")
    throw std::runtime_error("not a JASC-PAL file of 256 colours");
  Colours colours{};
  for (int i = 0; i < 256; ++i) {
    // Colour i sits on file line i + 4, after the three header lines.
    const std::string where = "palette line " + std::to_string(i + 4);
    const std::string line(lines[i + 3]);
    const std::size_t a = line.find(' '), b = line.find(' ', a + 1);
    // A doubled, leading or trailing blank gives a third blank or an empty number, and is refused
    // here or by wholeNumber.
    if (a == std::string::npos || b == std::string::npos || line.find(' ', b + 1) != std::string::npos)
      throw std::runtime_error(where + ": expected three numbers with one blank between them");
    colours[i] = {static_cast<std::uint8_t>(wholeNumber(line.substr(0, a), 0, 255, where)),
                  static_cast<std::uint8_t>(wholeNumber(line.substr(a + 1, b - a - 1), 0, 255, where)),
                  static_cast<std::uint8_t>(wholeNumber(line.substr(b + 1), 0, 255, where))};
  }
  return colours;
}

}  // namespace ruxa

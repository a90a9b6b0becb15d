#include "services/files/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <optional>
#include <string>

#include "services/errors/run_time_error.h"

namespace ruxa {

namespace {

// Blanks, tabs and line ends mean nothing inside a number text: "1 2" is 12.
bool isIgnored(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Walks a text, stepping over the characters a number text ignores.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) { skipIgnored(); }

  char next() const { return i_ < text_.size() ? text_[i_] : '\0'; }
  void take() {
    ++i_;
    skipIgnored();
  }
  bool takeIf(bool wanted) {
    if (wanted) take();
    return wanted;
  }
  // Appends the digits that follow to `out`; whether there was any.
  bool takeDigits(std::string& out) {
    const std::size_t before = out.size();
    while (isDigit(next())) {
      out += next();
      take();
    }
    return out.size() > before;
  }

 private:
  void skipIgnored() {
    while (i_ < text_.size() && isIgnored(text_[i_])) ++i_;
  }

  std::string_view text_;
  std::size_t i_ = 0;
};

// The common item, every map code among them: blanks, a sign, up to 15
// digits and blanks. Such a whole number is exact in a double and needs no
// general conversion.
std::optional<double> plainWholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t first = i;
  long long value = 0;
  while (i < text.size() && isDigit(text[i]) && i - first < 15) value = value * 10 + (text[i++] - '0');
  if (i == first) return std::nullopt;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return std::nullopt;
  const auto magnitude = static_cast<double>(value);
  return negative ? -magnitude : magnitude;
}

}  // namespace

std::string numberText(int value) {
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  return (value < 0 ? "-" : " ") + std::to_string(magnitude) + " ";
}

double textToNumber(std::string_view text) {
  if (const std::optional<double> whole = plainWholeNumber(text)) return *whole;
  NumberScanner scan(text);
  std::string number;
  if (scan.next() == '-' || scan.next() == '+') {
    number += scan.next();
    scan.take();
  }
  bool digits = scan.takeDigits(number);
  if (scan.takeIf(scan.next() == '.')) {
    number += '.';
    digits = scan.takeDigits(number) || digits;
  }
  if (!digits) return 0.0;

  const char e = scan.next();
  if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
    scan.take();
    std::string exponent = "e";
    if (scan.next() == '-' || scan.next() == '+') {
      exponent += scan.next();
      scan.take();
    }
    // An exponent mark without digits adds nothing.
    if (scan.takeDigits(exponent)) number += exponent;
  }
  // The point is the decimal point whatever the host's locale says.
  static const locale_t plainNumbers = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
  return strtod_l(number.c_str(), nullptr, plainNumbers);
}

std::int16_t roundToInteger(double value) {
  // A whole number in range, the common case, is itself.
  if (value >= -32768.0 && value <= 32767.0) {
    const auto whole = static_cast<std::int16_t>(value);
    if (whole == value) return whole;
  }
  const double below = std::floor(value);
  const double fraction = value - below;
  double nearest = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) nearest = below + 1.0;
  // A NaN fails both comparisons of the range test, so it is tested alone.
  if (std::isnan(value) || nearest < -32768.0 || nearest > 32767.0) raise(errors::overflow);
  return static_cast<std::int16_t>(nearest);
}

double integerPart(double value) { return std::floor(value); }

}  // namespace ruxa

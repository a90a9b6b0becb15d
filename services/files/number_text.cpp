#include "services/files/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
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

}  // namespace

std::string numberText(int value) {
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  return (value < 0 ? "-" : " ") + std::to_string(magnitude) + " ";
}

double textToNumber(std::string_view text) {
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

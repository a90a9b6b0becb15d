/*
 * Table-driven checks of four numeric helpers. numberText formats an int with a sign slot and one
 * trailing blank, and textToNumber reads the number at the start of a text. roundToInteger rounds
 * exact halves to even or raises an overflow, and integerPart floors. Each test loops over its own
 * table, so no state passes between tests.
 */
#include "services/files/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "tests/services/files/files_on_disk.h"

namespace ruxa {
namespace {

TEST(NumberText, SignDigitsAndOneBlank) {
  // A non-negative value takes a blank where the minus sign would go, so every result is sign
  // slot, digits, one blank: 20 gives " 20 " and -5 gives "-5 ".
  const std::pair<int, const char*> cases[] = {
      {20, " 20 "}, {0, " 0 "}, {-5, "-5 "}, {32767, " 32767 "}, {-32768, "-32768 "}, {100, " 100 "},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(numberText(value), text) << value;
}

TEST(NumberText, TextToNumberReadsTheNumberAtTheStart) {
  // Blanks, tabs and line breaks inside the number are skipped, so "1 2" reads 12 and "- 5" reads
  // -5. Reading stops at the first other character ("12abc" gives 12, "1,5" gives 1). D works as
  // an exponent mark like E, an exponent with no digits is dropped ("1E-" gives 1), text with no
  // digits gives 0, and "1E400" comes out as HUGE_VAL.
  const std::pair<const char*, double> cases[] = {
      {"", 0},          {"   ", 0},        {"abc", 0},       {"-", 0},           {".", 0},
      {"E5", 0},        {"12abc", 12},     {"1 2", 12},      {"255 ", 255},      {" \t\r\n42", 42},
      {"12\n34", 1234}, {"-7", -7},        {"+7", 7},        {"- 5", -5},        {"1.5", 1.5},
      {".5", 0.5},      {"-.5", -0.5},     {"1.2.3", 1.2},   {"1,5", 1},         {"1E2", 100},
      {"1e2", 100},     {"1D2", 100},      {"1d-2", 0.01},   {"2.5E+1", 25},     {"1 e 2", 100},
      {"1E", 1},        {"1E-", 1},        {"3x1E2", 3},     {"0100", 100},      {"1E400", HUGE_VAL},
      // Whole numbers short and long: up to 15 digits and beyond.
      {"-32768", -32768}, {"999999999999999", 999999999999999.0}, {"0000000000000000000007", 7},
      {"12345678901234567890", 12345678901234567890.0}, {"-1 000 000 000 000 000 000", -1e18},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(textToNumber(text), value) << '"' << text << '"';
}

TEST(NumberText, RoundToIntegerTakesExactHalvesToEven) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // An empty optional means the call must raise errors::overflow. 32767.5 rounds to even 32768,
  // which is out of range, while -32768.5 rounds to even -32768 and fits. NaN and both infinities
  // are refused the same way.
  const std::pair<double, std::optional<int>> cases[] = {
      {31.62, 32},        {0.494, 0},         {2.5, 2},          {3.5, 4},          {-2.5, -2},
      {-3.5, -4},         {0.5, 0},           {1.5, 2},          {-0.5, 0},         {-0.51, -1},
      {32767.4, 32767},   {-32768.5, -32768}, {32767.5, {}},     {-32768.6, {}},    {40000, {}},
      {nan, {}},          {infinity, {}},     {-infinity, {}},
  };
  for (const auto& [value, rounded] : cases) {
    SCOPED_TRACE(value);
    // failureOf runs the call and hands back the RunTimeError it raised, with number 0 when none
    // was raised. value is re-bound by an init-capture since structured bindings could not be
    // named in a lambda capture before C++20.
    const RunTimeError error = testing::failureOf([&, value = value] { roundToInteger(value); });
    if (rounded) {
      EXPECT_EQ(error.number, 0);
      // The value is read only when the first call raised nothing, so an unexpected error is
      // reported once instead of escaping the test.
      if (!error.number) {
        EXPECT_EQ(roundToInteger(value), *rounded);
      }
    } else {
      EXPECT_EQ(error.number, errors::overflow);
    }
  }
}

TEST(NumberText, IntegerPartRoundsTowardMinusInfinity) {
  // Floor, not truncation: -0.05 goes to -1 and -5.5 to -6, while whole values such as -5 stay as
  // they are.
  const std::pair<double, double> cases[] = {{3.9, 3}, {-0.05, -1}, {-1.0 / 20, -1}, {5, 5}, {-5, -5}, {-5.5, -6}};
  for (const auto& [value, part] : cases) EXPECT_EQ(integerPart(value), part) << value;
}

}  // namespace
}  // namespace ruxa

#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ruxa {

// An integer as the game writes it: a sign character (blank or "-"), the
// digits, one blank. " 20 ", " 0 ", "-5 ".
std::string numberText(int value);

// The value of the number at the start of a text; 0 when there is none.
double textToNumber(std::string_view text);

// Nearest integer, an exact half to the even one; 6 outside -32768..32767.
std::int16_t roundToInteger(double value);

// The largest whole number not above the value (toward minus infinity).
double integerPart(double value);

}  // namespace ruxa

#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "services/files/open_data_file.h"

namespace ruxa {

// The three ways of reading text from a data file, each taking what it uses
// up and leaving the character after it for the next read. Each fails with
// 62 when only the end of the file remains (blanks skipped first, except for
// a whole line).

// The text of one number item: up to a comma, a blank or a line end. NUL
// bytes are dropped; an LF stays in it, so 12 LF 34 is the one item "12\n34".
std::string numberItem(OpenDataFile& file);

// The common number read at once from what is buffered: up to four digits,
// perhaps after a minus, then a comma or a line end, taken as numberItem
// would take them, with the value they give. Nothing (and nothing taken)
// when the item needs numberItem's byte-by-byte rules.
std::optional<std::int16_t> bufferedWholeNumber(OpenDataFile& file);

// One text item: a quoted text (quotes removed; commas and line ends kept),
// or the text up to a comma or a line end, trimmed.
std::string textItem(OpenDataFile& file);

// The rest of the line, blanks, commas and quotes included.
std::string lineItem(OpenDataFile& file);

}  // namespace ruxa

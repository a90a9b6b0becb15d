#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ruxa {

// The game's texts are code page 437 bytes; the host speaks Unicode.

// The code page 437 byte of a Unicode code point, if it has one.
std::optional<std::uint8_t> cp437FromCodePoint(char32_t codePoint);

// The code points of a UTF-8 text; a malformed sequence gives U+FFFD.
std::u32string codePoints(std::string_view utf8);
// The code point of the UTF-8 sequence at utf8[i], moving i past it (U+FFFD
// when malformed): a long text read one character at a time.
char32_t decodeUtf8(std::string_view utf8, std::size_t& i);

// A UTF-8 text as code page 437; a character the code page lacks becomes "?".
std::string cp437(std::string_view utf8);

// A code page 437 text as UTF-8, for the host's terminal.
std::string utf8FromCp437(std::string_view text);

}  // namespace ruxa

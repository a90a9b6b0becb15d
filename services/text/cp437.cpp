/*
 * Converts between UTF-8 and code page 437. Codes below 128 pass through unchanged, and a
 * 128-entry table gives the Unicode code point of each upper code. decode reads one UTF-8 sequence
 * and moves the caller's index past it, so codePoints, cp437 and decodeUtf8 walk a text by calling
 * it repeatedly. utf8FromCp437 turns each byte back into UTF-8 through encode.
 */
#include "services/text/cp437.h"

#include <array>

namespace ruxa {

namespace {

// Codes 128 to 255.
constexpr std::array<char16_t, 128> upperHalf{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Decodes one UTF-8 sequence at text[i], moving i past it; U+FFFD when malformed.
char32_t decode(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  // The lead byte fixes the count of continuation bytes: 0xC3 gives one. A lone continuation byte
  // (0x80 to 0xBF) gives -1 and becomes U+FFFD.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload bits. For "é", bytes C3 A9: 0xC3 & 0x1F = 3, then (3 <<
  // 6) | 0x29 = 0xE9.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // On a bad or missing continuation byte, i stays on it, so the next call starts decoding
    // there.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

void encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::optional<std::uint8_t> cp437FromCodePoint(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
  // A linear scan: the entry at index i is byte 128 + i.
  for (std::size_t i = 0; i < upperHalf.size(); ++i)
    if (upperHalf[i] == codePoint) return static_cast<std::uint8_t>(128 + i);
  return std::nullopt;
}

char32_t decodeUtf8(std::string_view utf8, std::size_t& i) { return decode(utf8, i); }

std::u32string codePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) out += decode(utf8, i);
  return out;
}

std::string cp437(std::string_view utf8) {
  std::string out;
  // A code point the table lacks, U+FFFD from malformed input included, becomes '?'.
  for (std::size_t i = 0; i < utf8.size();) out += static_cast<char>(cp437FromCodePoint(decode(utf8, i)).value_or('?'));
  return out;
}

std::string utf8FromCp437(std::string_view text) {
  std::string out;
  // Every table entry is below 0x10000, so encode's three-byte branch covers the whole upper half.
  for (unsigned char c : text) encode(c < 0x80 ? char32_t{c} : char32_t{upperHalf[c - 128]}, out);
  return out;
}

}  // namespace ruxa

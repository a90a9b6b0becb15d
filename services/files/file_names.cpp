#include "services/files/file_names.h"

#include <algorithm>
#include <array>

#include "services/errors/run_time_error.h"
#include "services/text/cp437.h"

namespace ruxa {

namespace {

constexpr std::size_t baseLength = 8;
constexpr std::size_t extensionLength = 3;
constexpr std::string_view refused = "\"+,:;<=>[]|";

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isRefused(char c, bool wildcards) {
  const auto code = static_cast<unsigned char>(c);
  if (code < 32 || refused.find(c) != std::string_view::npos) return true;
  return !wildcards && (c == '*' || c == '?');
}

// Upper case in code page 437: the ASCII letters, and the accented small
// letters whose capital the code page holds (é and É, ç and Ç...), so that a
// saved game typed "été1" is found as "ÉTÉ1". A letter without a capital
// there (è, à, ù...) stays as it is: mapping it to a plain letter would make
// "père" and "pere" one file.
char upper(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  switch (static_cast<unsigned char>(c)) {
    case 0x87: return '\x80';  // ç Ç
    case 0x81: return '\x9A';  // ü Ü
    case 0x82: return '\x90';  // é É
    case 0x84: return '\x8E';  // ä Ä
    case 0x86: return '\x8F';  // å Å
    case 0x91: return '\x92';  // æ Æ
    case 0x94: return '\x99';  // ö Ö
    case 0xA4: return '\xA5';  // ñ Ñ
    default: return c;
  }
}

// Blanks at the end of either field are the padding of the 8 + 3 form, so
// "RUXA.PAL " and "RUXA.PAL" are one name.
std::string withoutPadding(std::string_view field) {
  std::size_t end = field.size();
  while (end > 0 && field[end - 1] == ' ') --end;
  std::string out;
  for (std::size_t i = 0; i < end; ++i) out += upper(field[i]);
  return out;
}

FileName parse(std::string_view name, bool wildcards) {
  const std::string subject(name);
  FileName result;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = start;
    while (end < name.size() && !isSeparator(name[end])) ++end;
    const bool last = end == name.size();
    // Wildcards are meaningful in the last part only.
    const std::optional<std::string> part = namePart(name.substr(start, end - start), wildcards && last);
    if (!part) raise(errors::badFileName, subject);
    if (last) {
      result.last = *part;
      return result;
    }
    result.folders.push_back(*part);
    start = end + 1;
  }
}

// One field of the blank-padded 8 + 3 form, "*" turned into "?" to its end.
template <std::size_t N>
std::array<char, N> field(std::string_view text) {
  std::array<char, N> out;
  out.fill(' ');
  for (std::size_t i = 0; i < text.size() && i < N; ++i) {
    if (text[i] == '*') {
      for (std::size_t k = i; k < N; ++k) out[k] = '?';
      break;
    }
    out[i] = text[i];
  }
  return out;
}

struct Fields {
  std::array<char, baseLength> base;
  std::array<char, extensionLength> extension;
};

Fields fields(std::string_view part) {
  const std::size_t dot = part.find('.');
  if (dot == std::string_view::npos) return {field<baseLength>(part), field<extensionLength>("")};
  return {field<baseLength>(part.substr(0, dot)), field<extensionLength>(part.substr(dot + 1))};
}

template <std::size_t N>
bool fieldMatches(const std::array<char, N>& pattern, const std::array<char, N>& name) {
  for (std::size_t i = 0; i < N; ++i)
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  return true;
}

}  // namespace

std::optional<std::string> namePart(std::string_view part, bool wildcards) {
  for (char c : part)
    if (isRefused(c, wildcards)) return std::nullopt;

  std::string_view base = part;
  std::string_view extension;
  if (const std::size_t dot = part.find('.'); dot != std::string_view::npos) {
    base = part.substr(0, dot);
    extension = part.substr(dot + 1);
    // A long base would get a dot of its own after its eighth character; the
    // dot already there is then a second one.
    if (base.size() > baseLength || extension.find('.') != std::string_view::npos) return std::nullopt;
  } else if (base.size() > baseLength) {
    extension = base.substr(baseLength);
    base = base.substr(0, baseLength);
  }
  // Extension characters beyond the third are dropped without notice.
  extension = extension.substr(0, std::min(extension.size(), extensionLength));

  std::string out = withoutPadding(base);
  // An empty base covers "", "." and "..": no part may stand for the folder
  // itself or climb out of it.
  if (out.empty()) return std::nullopt;
  if (const std::string ext = withoutPadding(extension); !ext.empty()) out += "." + ext;
  return out;
}

FileName parseFileName(std::string_view name) { return parse(name, false); }

FileName parsePattern(std::string_view pattern) { return parse(pattern, true); }

std::optional<std::string> gameNameOfHost(std::string_view hostName) {
  // A character outside code page 437 becomes "?", which no name may hold.
  const std::string asGame = cp437(hostName);
  std::optional<std::string> part = namePart(asGame, false);
  if (!part) return std::nullopt;
  std::string upperHost;
  for (char c : asGame) upperHost += upper(c);
  // Only a name already in its 8 + 3 form counts: "ruxa.pal " or
  // "abcdefghij" on the host would otherwise shadow "RUXA.PAL" or "ABCDEFGH.IJ".
  if (*part != upperHost) return std::nullopt;
  return part;
}

std::string hostNameOf(std::string_view gamePart) { return utf8FromCp437(gamePart); }

bool matchesPattern(std::string_view patternPart, std::string_view gamePart) {
  const Fields pattern = fields(patternPart);
  const Fields name = fields(gamePart);
  return fieldMatches(pattern.base, name.base) && fieldMatches(pattern.extension, name.extension);
}

}  // namespace ruxa

#include "services/platform/key_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "services/text/cp437.h"

namespace ruxa {

namespace {

struct NamedKey {
  std::string_view name;
  KeyPress key;
};

constexpr std::array<NamedKey, 25> namedKeys{{
    {"Up", {0, 72}},        {"Down", {0, 80}},         {"Left", {0, 75}},        {"Right", {0, 77}},
    {"Enter", {13, 28}},    {"Esc", {27, 1}},          {"Backspace", {8, 14}},   {"Tab", {9, 15}},
    {"Space", {32, 57}},    {"Insert", {0, 82}},       {"Delete", {0, 83}},      {"Home", {0, 71}},
    {"End", {0, 79}},       {"PageUp", {0, 73}},       {"PageDown", {0, 81}},    {"F11", {0, 133}},
    {"F12", {0, 134}},      {"Ctrl+Left", {0, 115}},   {"Ctrl+Right", {0, 116}}, {"Ctrl+End", {0, 117}},
    {"Ctrl+Home", {0, 119}}, {"Ctrl+PageUp", {0, 132}}, {"Ctrl+PageDown", {0, 118}}, {"Shift+Tab", {0, 15}},
    {"Ctrl+2", {0, 3}},
}};

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A quoted text: each character one press, handed to `press` as it is read
// (a text of millions of characters is never copied). Returns false when
// malformed.
template <typename Press>
bool parseQuoted(std::string_view text, Press&& press) {
  std::size_t i = 1;
  while (i < text.size() && text[i] != '"') {
    char32_t character = 0;
    if (text[i] == '\\') {
      if (++i == text.size() || (text[i] != '"' && text[i] != '\\')) return false;
      character = static_cast<unsigned char>(text[i++]);
    } else {
      // A UTF-8 sequence never takes a quote or a backslash as one of its
      // bytes, so it ends where the escapes would have it end.
      character = decodeUtf8(text, i);
    }
    // A character the code page lacks (or a malformed sequence): no
    // keyboard types it.
    const std::optional<std::uint8_t> code = cp437FromCodePoint(character);
    if (!code) return false;
    press(KeyPress{*code, 0});
  }
  return i == text.size() - 1;  // else no closing quote, or text after it
}

}  // namespace

std::optional<VirtualTime> parseSeconds(std::string_view text) {
  if (text.empty()) return std::nullopt;
  VirtualTime whole = 0, fraction = 0, scale = 1'000'000'000;
  std::size_t i = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true) {
    whole = whole * 10 + (text[i] - '0');
    if (whole > 1'000'000'000) return std::nullopt;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true) {
      if (scale > 1) {
        scale /= 10;
        fraction += (text[i] - '0') * scale;
      }
    }
  }
  if (!digits || i != text.size()) return std::nullopt;
  return whole * 1'000'000'000 + fraction;
}

// Key names are taken in any case ("enter", "ESC", "ctrl+a"): a player
// writing a script by hand should not have to guess the capitals.
std::optional<KeyPress> keyByName(std::string_view typed) {
  std::string name(typed);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const NamedKey& k : namedKeys)
    if (std::equal(k.name.begin(), k.name.end(), name.begin(), name.end(),
                   [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b; }))
      return k.key;
  if (name.size() == 6 && name.starts_with("CTRL+") && name[5] >= 'A' && name[5] <= 'Z')
    return KeyPress{static_cast<std::uint8_t>(name[5] - 'A' + 1), 0};
  if (name.size() > 5 && name.starts_with("SCAN+")) {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data() + 5, name.data() + name.size(), n);
    if (ec == std::errc{} && end == name.data() + name.size() && n >= 1 && n <= 255)
      return KeyPress{0, static_cast<std::uint8_t>(n)};
  }
  if (name.size() >= 2 && name[0] == 'F') {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (ec == std::errc{} && end == name.data() + name.size() && n >= 1 && n <= 10)
      return KeyPress{0, static_cast<std::uint8_t>(58 + n)};
  }
  return std::nullopt;
}

std::string keyScriptName(KeyPress key) {
  for (const NamedKey& k : namedKeys)
    if (k.key.character == key.character && (key.character != 0 || k.key.scanCode == key.scanCode))
      return std::string(k.name);
  if (key.character >= 1 && key.character <= 26) return "Ctrl+" + std::string(1, static_cast<char>('@' + key.character));
  if (key.character == 0) {
    if (key.scanCode >= 59 && key.scanCode <= 68) return "F" + std::to_string(key.scanCode - 58);
    return "Scan+" + std::to_string(key.scanCode);
  }
  std::string text = "\"";
  for (char c : utf8FromCp437(std::string(1, static_cast<char>(key.character)))) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text + "\"";
}

namespace {

// Reads the script line by line and hands each press to `press` with its
// time; false with the error at the first malformed line.
template <typename Press>
bool readScript(std::string_view text, KeyScriptError* error, Press&& press) {
  // A byte-order mark, which some editors put at the start of a UTF-8 file.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  VirtualTime previous = 0;
  int lineNumber = 0;
  const auto fail = [&](std::string message) {
    if (error) *error = {lineNumber, std::move(message)};
    return false;
  };
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

    // A "#" outside quotes starts a comment.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && quoted) ++i;
      else if (line[i] == '"') quoted = !quoted;
      else if (line[i] == '#' && !quoted) { line = line.substr(0, i); break; }
    }
    line = trim(line);
    if (line.empty()) continue;

    const std::size_t gap = line.find_first_of(" \t");
    if (gap == std::string_view::npos) return fail("un temps et une touche sont attendus");
    std::string_view when = line.substr(0, gap);
    const std::string_view what = trim(line.substr(gap));
    const bool relative = when.front() == '+';
    if (relative) when.remove_prefix(1);
    const auto time = parseSeconds(when);
    if (!time) return fail("temps illisible : " + std::string(when));
    // Each part is at most 10^9 s, so the sum cannot overflow before this check.
    const VirtualTime at = relative ? previous + *time : *time;
    if (at > seconds(1'000'000'000)) return fail("temps trop grand : " + std::string(when));
    if (at < previous) return fail("les temps doivent aller croissant");
    previous = at;

    if (what.front() == '"') {
      if (!parseQuoted(what, [&](KeyPress key) { press(at, key); }))
        return fail("texte entre guillemets mal formé, ou caractère absent de la page de codes 437");
    } else if (auto key = keyByName(what)) {
      press(at, *key);
    } else {
      return fail("touche inconnue : " + std::string(what));
    }
  }
  return true;
}

}  // namespace

KeyScript::KeyScript(const std::vector<ScriptedKey>& keys) {
  for (const ScriptedKey& k : keys) add(k.at, k.key);
}

void KeyScript::add(VirtualTime at, KeyPress key) {
  if (times_.empty() || times_.back() != at) {
    times_.push_back(at);
    ends_.push_back(ends_.empty() ? 0 : ends_.back());
  }
  presses_.push_back(key);
  ++ends_.back();
}

void KeyScript::reserve(std::size_t runs, std::size_t presses) {
  times_.reserve(runs);
  ends_.reserve(runs);
  presses_.reserve(presses);
}

ScriptedKey KeyScript::operator[](std::size_t i) const {
  const std::size_t run = static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), i) - ends_.begin());
  return {times_[run], presses_[i]};
}

KeyScript::operator std::vector<ScriptedKey>() const {
  std::vector<ScriptedKey> keys;
  keys.reserve(size());
  for (std::size_t run = 0, i = 0; run < runs(); ++run)
    for (; i < ends_[run]; ++i) keys.push_back({times_[run], presses_[i]});
  return keys;
}

// Read twice: once to count, once to keep, so that the script is held in
// exactly the room it needs (a growing list would take up to three times
// as much while it grows).
KeyScript parseKeyScript(std::string_view text, KeyScriptError* error) {
  std::size_t runs = 0, presses = 0;
  VirtualTime last = -1;
  if (!readScript(text, error, [&](VirtualTime at, KeyPress) {
        runs += at != last;
        last = at;
        ++presses;
      }))
    return {};
  KeyScript script;
  script.reserve(runs, presses);
  readScript(text, error, [&](VirtualTime at, KeyPress key) { script.add(at, key); });
  return script;
}

}  // namespace ruxa

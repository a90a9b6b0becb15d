/*
 * Reads and writes the pack manifest's "key : value" lines through one table of member pointers,
 * so the parser and the writer agree on the keys. parseManifest checks the whole text with
 * isManifestText before splitting it at LF. manifestText writes the fields in table order, one
 * output line for each line of a value.
 */
#include "services/platform/packs/pack_manifest.h"

#include <array>
#include <utility>

namespace ruxa {

namespace {

struct Field {
  std::string_view key;
  std::string PackManifest::*value;
};

// Table order is write order, and an entry added here is both read and written with no other
// change.
constexpr std::array<Field, 5> fields{{{"titre", &PackManifest::title},
                                       {"auteur", &PackManifest::author},
                                       {"description", &PackManifest::description},
                                       {"version", &PackManifest::version},
                                       {"licence", &PackManifest::licence}}};

// A CR is stripped only at the end, so CR LF lines read like LF lines.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool isManifestText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7f) return false;
      ++i;
      continue;
    }
    // The lead byte says how many continuation bytes follow; overlong forms,
    // surrogates and values past U+10FFFF are not UTF-8.
    int more = 0;
    unsigned value = 0;
    if (byte >= 0xc2 && byte <= 0xdf) more = 1, value = byte & 0x1f;
    else if (byte >= 0xe0 && byte <= 0xef) more = 2, value = byte & 0x0f;
    else if (byte >= 0xf0 && byte <= 0xf4) more = 3, value = byte & 0x07;
    else return false;
    // A sequence cut off by the end of the text fails.
    if (i + more >= text.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      value = (value << 6) | (next & 0x3f);
    }
    // The 0xc2 lower bound on the lead already rules out two-byte overlong forms, so only three-
    // and four-byte values are range-checked.
    if ((more == 2 && (value < 0x800 || (value >= 0xd800 && value <= 0xdfff))) ||
        (more == 3 && (value < 0x10000 || value > 0x10ffff)))
      return false;
    i += more + 1;
  }
  return true;
}

std::optional<PackManifest> parseManifest(std::string_view text, std::string* error) {
  const auto fail = [&](std::string message) -> std::optional<PackManifest> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  if (!isManifestText(text)) return fail("le manifeste n'est pas un texte UTF-8");
  PackManifest manifest;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty()) continue;
    // Only the first colon splits: "description : a : b" gives the value "a : b".
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
      return fail("manifeste, ligne " + std::to_string(number) + " : « clé : valeur » attendu");
    const std::string_view key = trimmed(line.substr(0, colon));
    const std::string_view value = trimmed(line.substr(colon + 1));
    // An unknown key matches no entry and is skipped. A repeated key appends after an LF, which is
    // how a multi-line description comes back together.
    for (const Field& field : fields) {
      if (key != field.key) continue;
      std::string& target = manifest.*field.value;
      if (!target.empty()) target += "\n";
      target += value;
    }
  }
  return manifest;
}

std::string manifestText(const PackManifest& manifest) {
  std::string text;
  for (const Field& field : fields) {
    std::string_view value = manifest.*field.value;
    // Each line of a long description becomes a line of its own.
    do {
      const std::size_t end = value.find('\n');
      text += std::string(field.key) + " : " + std::string(trimmed(value.substr(0, end))) + "\r\n";
      value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
    } while (!value.empty());
  }
  return text;
}

}  // namespace ruxa

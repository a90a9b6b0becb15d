#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ruxa {

// A pack's manifest: a small UTF-8 text beside its ruxa/ tree that says
// what the pack is. The game's rules never read it; the tools write and
// show it. One field a line, "clé : valeur", in any order; the description
// may take several lines, each starting "description :".
inline constexpr std::string_view manifestName = "manifeste.txt";

struct PackManifest {
  std::string title;        // titre
  std::string author;       // auteur
  std::string description;  // description
  std::string version;      // version
  std::string licence;      // licence
};

// Whether `text` is well-formed UTF-8 without control characters other
// than tab, CR and LF.
bool isManifestText(std::string_view text);

// Reads a manifest; unknown keys are kept out, a line without ":" or a
// text that is no UTF-8 gives nothing and a French `error`.
std::optional<PackManifest> parseManifest(std::string_view text, std::string* error);

// The manifest's text, lines ending CR LF.
std::string manifestText(const PackManifest& manifest);

}  // namespace ruxa

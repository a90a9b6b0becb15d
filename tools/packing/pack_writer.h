#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "services/platform/packs/pack_manifest.h"
#include "tools/checking/pack_check.h"

namespace ruxa::packing {

// A clean pack file made from a game folder: only the files the game reads,
// found as the game finds them and stored under the names the game gives
// them (ruxa/map/map1-1.map), maps with CR LF line ends (a map with LF alone
// reads otherwise than it looks), and the manifest. The checker judges the
// tree exactly as the archive will hold it, before anything is written.
struct PackRequest {
  std::filesystem::path folder;   // a game folder: it holds ruxa/
  std::filesystem::path archive;  // the pack file to write (NAME.ruxa)
  PackManifest manifest;          // fields left empty come from the folder's own manifeste.txt
  bool evenIfUnplayable = false;  // write a pack the checker finds unplayable
  checking::CheckOptions check;
};

struct PackOutcome {
  checking::PackReport report;  // the checker's findings on the clean tree
  bool written = false;
  std::string error;  // why nothing was written, when it was not
};

// Writes the archive beside its place and renames it over, so a pack file
// is always whole: the old one, or the new one.
PackOutcome writePack(const PackRequest& request);

// Writes `tree` (a folder holding ruxa/ and perhaps the manifest) as a zip
// archive at `archive`, entries in name order with one fixed time, so the
// same tree always gives the same bytes; written beside and renamed over.
// Returns an error text, or "".
std::string zipTree(const std::filesystem::path& tree, const std::filesystem::path& archive);

}  // namespace ruxa::packing

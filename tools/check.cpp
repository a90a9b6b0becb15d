// Checks a whole game folder, as a level maker hands it over, before anyone
// plays it: every file the game reads, every map's rules, and a search with
// the game's own play code that proves the game can be won.
//
//   ruxa-check [--write-keys <key script>] [--places <n>] <game folder | pack.ruxa>
//
// Prints one line per finding (file, screen, row, column, fault or warning)
// and a summary. Exit status: 0 when the pack is playable, 1 when it is not
// (or the search gave up before a proof), 2 for a usage error, 3 when the
// folder cannot be read or holds no data tree (as the game refuses it). With --write-keys the winning run is written
// as a key script: ruxa --dir <game folder> --keys <key script> replays it.
// A pack file is checked and unpacked as the game does (a hostile archive
// gets the game's own refusal, status 3), and its tree checked.

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "services/platform/folders/game_folders.h"
#include "services/platform/packs/pack_file.h"
#include "tools/checking/pack_check.h"

namespace {

using namespace ruxa::checking;

constexpr int playableStatus = 0, notPlayableStatus = 1, usageStatus = 2, unreadableStatus = 3;

int usage() {
  std::fprintf(stderr,
               "usage: ruxa-check [--write-keys <key script>] [--places <n>] <game folder | pack.ruxa>\n"
               "  --write-keys FILE  write the winning run as a key script (ruxa --keys FILE)\n"
               "  --places N         standing places the search may try per screen (default %ld)\n",
               CheckOptions{}.placeLimit);
  return usageStatus;
}

bool readableFolder(const char* path) {
  DIR* folder = ::opendir(path);
  if (!folder) return false;
  ::closedir(folder);
  return true;
}

const char* proofText(Proof proof) {
  switch (proof) {
    case Proof::Won: return "the game can be won: every screen crossed from a new game without losing a life";
    case Proof::NotCrossed: return "the game cannot be won";
    case Proof::GaveUp: return "no proof either way: the search gave up";
    case Proof::NotSearched: return "not searched: mend the faults first";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  CheckOptions options;
  const char* keysFile = nullptr;
  const char* folder = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--write-keys" && i + 1 < argc) {
      keysFile = argv[++i];
    } else if (arg == "--places" && i + 1 < argc) {
      char* end = nullptr;
      options.placeLimit = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || options.placeLimit < 1) return usage();
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return playableStatus;
    } else if (!arg.empty() && arg[0] != '-' && !folder) {
      folder = argv[i];
    } else {
      return usage();
    }
  }
  if (!folder) return usage();
  // A pack file: the game's own check and unpacking, then its tree.
  std::optional<ruxa::UnpackedPack> unpacked;
  const char* given = folder;
  std::error_code code;
  if (std::filesystem::exists(folder, code) && !std::filesystem::is_directory(folder, code)) {
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path scratch = tmp && std::filesystem::path(tmp).is_absolute() ? tmp : "/tmp";
    std::string error;
    unpacked = ruxa::unpackPack(folder, scratch, &error);
    if (!unpacked) {
      std::fprintf(stderr, "ruxa-check: %s\n", error.c_str());
      return unreadableStatus;
    }
    folder = unpacked->folder().c_str();
  }
  if (!readableFolder(folder)) {
    std::fprintf(stderr, "ruxa-check: %s: not a folder that can be read: %s\n", folder, std::strerror(errno));
    return unreadableStatus;
  }
  if (!ruxa::holdsDataTree(folder)) {
    std::fprintf(stderr, "ruxa-check: %s holds no data tree (a folder ruxa/ with bsv/, map/, ruxa.pal...): "
                 "not a game folder\n", folder);
    return unreadableStatus;
  }
  options.keyScript = keysFile != nullptr;
  try {
    const PackReport report = checkPack(folder, options);
    int faults = 0, warnings = 0;
    for (const Finding& finding : report.findings) {
      std::printf("%s\n", findingLine(finding).c_str());
      ++(finding.severity == Severity::Fault ? faults : warnings);
    }
    std::printf("%d fault%s, %d warning%s; %s\n", faults, faults == 1 ? "" : "s", warnings,
                warnings == 1 ? "" : "s", proofText(report.proof));
    if (keysFile && !report.keyScript.empty()) {
      std::ofstream out(keysFile, std::ios::binary | std::ios::trunc);
      out << report.keyScript;
      if (!out.flush()) {
        std::fprintf(stderr, "ruxa-check: cannot write %s\n", keysFile);
        return notPlayableStatus;
      }
      if (unpacked)
        std::printf("the winning run written to %s: ruxa --keys %s %s\n", keysFile, keysFile, given);
      else
        std::printf("the winning run written to %s: ruxa --dir %s --keys %s\n", keysFile, folder, keysFile);
    }
    return report.playable() ? playableStatus : notPlayableStatus;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ruxa-check: %s\n", e.what());
  }
  return notPlayableStatus;
}

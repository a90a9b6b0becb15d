/*
 * Copies each file the game reads out of the given folder into a new scratch folder, so the later
 * checks and the game's services read only the copy. The constructor first makes the fixed
 * subfolder tree. It then opens each game name through GameFolder, reads the file whole and writes
 * it under its lowercased, slash-separated name. A file that cannot be found or read, or that is
 * too large, becomes a Fault finding and is left out. copied_ keeps the names in game form, and
 * has() looks a name up there by exact match.
 */
#include "tools/checking/clean_copy.h"

#include <fcntl.h>

#include <algorithm>
#include <fstream>

#include "services/errors/run_time_error.h"
#include "services/files/game_folder.h"
#include "tools/checking/game_files.h"

namespace ruxa::checking {

namespace {

namespace fs = std::filesystem;

std::string lowerPath(const std::string& gameName) {
  std::string path = gameName;
  // Backslashes become slashes and letters become lowercase, so "ruxa\map\map3-1.map" lands at
  // ruxa/map/map3-1.map, inside the folders the constructor makes.
  std::replace(path.begin(), path.end(), '\\', '/');
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
  return path;
}

std::string whyUnread(int error) {
  switch (error) {
    case errors::fileNotFound: return "missing: the game needs this file";
    case errors::pathNotFound: return "its folder is missing";
    case errors::pathFileAccessError:
      return "not a plain file the game may read (a link, a folder, a device or no permission to read)";
    default: return "cannot be read: " + std::string(errorMessage(error)) + " (error " + std::to_string(error) + ")";
  }
}

}  // namespace

CleanCopy::CleanCopy(const fs::path& folder, std::vector<Finding>& findings) : folder_("ruxa-check") {
  const fs::path& root = path();
  for (const char* sub : {"ruxa/bsv", "ruxa/mask", "ruxa/fond", "ruxa/map", "ruxa/save"})
    fs::create_directories(root / sub);

  const GameFolder game(folder);
  for (const std::string& name : filesTheGameReads()) {
    std::string bytes;
    try {
      const HostFile file = game.open(game.find(name), O_RDONLY, name);
      if (file.size() > maxFileBytes) {
        findings.push_back({Severity::Fault, 0, -1, -1, name,
                            "larger than " + std::to_string(maxFileBytes) + " bytes: no file of the game is"});
        continue;
      }
      bytes.resize(static_cast<std::size_t>(file.size()));
      // The first resize uses the reported size and this one the count readAt returns, so a
      // shorter read keeps only the bytes actually read.
      bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
    } catch (const RunTimeError& error) {
      findings.push_back({Severity::Fault, 0, -1, -1, name, whyUnread(error.number)});
      continue;
    }
    std::ofstream out(root / lowerPath(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed write is a failure of this tool and not of the pack, so it throws instead of adding
    // a finding.
    if (!out.flush()) throw std::runtime_error("cannot write the scratch copy in " + root.string());
    copied_.push_back(name);
  }
}

bool CleanCopy::has(const std::string& gameName) const {
  return std::find(copied_.begin(), copied_.end(), gameName) != copied_.end();
}

}  // namespace ruxa::checking

/*
 * Puts a made data tree on disk under a game folder, or compares the two. Both operations list the
 * files already under the "ruxa" folder, leaving out saved games. writeDataTree first removes
 * files the tree no longer holds and then writes every entry in full. differencesFrom reports
 * files that are missing or different, and then files that are left over.
 */
#include "tools/data_making/data_tree.h"

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace ruxa {

namespace {

namespace fs = std::filesystem;

// Saved games belong to the players: never written, removed or compared.
bool isSavedGame(const std::string& relative) {
  // rfind at position 0 is a prefix test. The ".keep" file is made by the tree, so it is written,
  // compared and removed like the others.
  return relative.rfind("ruxa/save/", 0) == 0 && relative != "ruxa/save/.keep";
}

std::set<std::string> filesUnderDataFolder(const fs::path& gameFolder) {
  std::set<std::string> found;
  if (!fs::is_directory(gameFolder / "ruxa")) return found;
  for (const auto& entry : fs::recursive_directory_iterator(gameFolder / "ruxa"))
    if (entry.is_regular_file()) {
      // generic_string uses "/" on every platform, so the result matches the tree's keys.
      const std::string relative = entry.path().lexically_relative(gameFolder).generic_string();
      if (!isSavedGame(relative)) found.insert(relative);
    }
  return found;
}

}  // namespace

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeDataTree(const DataTree& tree, const fs::path& gameFolder) {
  // Leftover files are removed before writing. Saved games never appear in this list.
  for (const std::string& old : filesUnderDataFolder(gameFolder))
    if (!tree.count(old)) fs::remove(gameFolder / old);
  for (const auto& [relative, bytes] : tree) {
    const fs::path path = gameFolder / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream is tested after the write, so a file that failed to open and a write that failed
    // both throw.
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
}

std::vector<std::string> differencesFrom(const DataTree& tree, const fs::path& gameFolder) {
  std::vector<std::string> lines;
  for (const auto& [relative, bytes] : tree) {
    const fs::path path = gameFolder / relative;
    // Anything that is not a regular file at the path, a folder for example, counts as missing.
    if (!fs::is_regular_file(path)) {
      lines.push_back(relative + ": missing");
    } else if (fileBytes(path) != bytes) {
      lines.push_back(relative + ": differs from what its sources make");
    }
  }
  for (const std::string& present : filesUnderDataFolder(gameFolder))
    if (!tree.count(present)) lines.push_back(present + ": made by no source");
  return lines;
}

}  // namespace ruxa

#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ruxa {

// The files of the game's data folder by their path under the game folder
// ("ruxa/bsv/ruxad1.bsv"), each with its exact bytes.
using DataTree = std::map<std::string, std::vector<std::uint8_t>>;

// Makes every file of the data folder from the sources in `assets`: the 22
// image files, the palette, the ten maps, the closing text and the empty
// saved-games folder (kept by a ".keep" file). Throws std::runtime_error,
// naming the source and line, for a source that is wrong or a picture that
// would not fit its buffer or its place on the screen.
DataTree makeDataTree(const std::filesystem::path& assets);

// Writes the tree under `gameFolder`, making folders as needed. Files of the
// data folder that the tree no longer holds are removed; saved games stay.
void writeDataTree(const DataTree& tree, const std::filesystem::path& gameFolder);

// How the files under `gameFolder` differ from the tree: one line per file
// that is missing, different or left over. Empty when they match byte for
// byte. Saved games are not compared.
std::vector<std::string> differencesFrom(const DataTree& tree, const std::filesystem::path& gameFolder);

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path);

}  // namespace ruxa

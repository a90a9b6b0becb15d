#pragma once
#include <filesystem>

namespace ruxa {

// The game folder installed with the game (it holds "ruxa/"), found from
// the game's own executable, so an installed tree moved under another root
// still finds its data. The game in the build tree uses the checkout's
// data/ instead.
std::filesystem::path installedDataFolder();

}  // namespace ruxa

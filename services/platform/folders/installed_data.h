#pragma once
#include <filesystem>

namespace ruxa {

// What is installed with the game is found from the game's own executable,
// so an installed tree moved under another root still finds it; the game in
// the build tree uses the checkout's data/ and the build's module instead.
// Never from the game folder, the current directory or the environment.

// The game folder installed with the game (it holds "ruxa/").
std::filesystem::path installedDataFolder();

// The window module, ruxa-window.so, in the game's private library folder.
std::filesystem::path windowModuleFile();

}  // namespace ruxa

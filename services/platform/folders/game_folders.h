#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace ruxa {

// Where a run finds its files. `own` is the game folder: it receives
// jeu.jeu and the saved games. `installed`, when set, is the data tree that
// came with the game, read where `own` has no file of the name and never
// written, deleted from or listed for saved games.
struct GameFolders {
  std::filesystem::path own;
  std::optional<std::filesystem::path> installed;
};

// What the choice depends on, gathered by the caller so that the choice
// itself reads nothing but the folders it names.
struct FolderSetting {
  std::optional<std::filesystem::path> dirOption;  // --dir
  std::filesystem::path currentDirectory;
  std::optional<std::string> xdgDataHome;          // $XDG_DATA_HOME
  std::optional<std::string> home;                 // $HOME
  std::filesystem::path installedData;             // see installedDataFolder()
};

// The player's own folder: $XDG_DATA_HOME/ruxa, or ~/.local/share/ruxa when
// XDG_DATA_HOME is unset, empty or relative (as the XDG rules say). Nothing
// without a usable home.
std::optional<std::filesystem::path> playersFolder(const FolderSetting& setting);

// In this order: the folder given with --dir; the current directory when it
// holds a folder "ruxa" (in any case); the player's own folder over the
// installed data tree. On failure returns nothing and sets `error` to a
// French message that names the folders searched and says how to point at
// one: the folder holds no data tree, or there is no home to put the
// player's folder in.
std::optional<GameFolders> chooseGameFolders(const FolderSetting& setting, std::string* error);

// Makes the player's own folder and its save folder ("ruxa/save"), so that
// a save never meets a missing folder. Returns an error text, or "".
std::string makePlayersFolder(const std::filesystem::path& own);

// Whether `folder` holds a folder named "ruxa" in any letter case.
bool holdsDataTree(const std::filesystem::path& folder);

}  // namespace ruxa

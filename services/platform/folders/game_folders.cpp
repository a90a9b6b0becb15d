/*
 * Chooses the folders a run uses from settings the caller gathered: the --dir folder, then the
 * current directory, then the player's folder with the installed data. A folder qualifies only if
 * it holds a "ruxa" directory, in any letter case, with at least one known data entry inside.
 * holdsEntry does the case-blind listing at both levels.
 */
#include "services/platform/folders/game_folders.h"

#include <initializer_list>
#include <string_view>
#include <system_error>

namespace ruxa {

namespace fs = std::filesystem;

namespace {

std::string quotedPath(const fs::path& path) { return "« " + path.string() + " »"; }

// Only ASCII letters change; other bytes, such as those of accented names, stay as they are.
std::string lowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Whether `folder` holds an entry, named one of `names` (lower case) in any
// letter case, for which `accept` holds.
template <typename Accept>
bool holdsEntry(const fs::path& folder, std::initializer_list<std::string_view> names, Accept accept) {
  // A folder that cannot be listed, or an error partway through the listing, ends the search as
  // false instead of throwing.
  std::error_code error;
  fs::directory_iterator it(folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string name = lowerCase(it->path().filename().string());
    for (std::string_view wanted : names)
      if (name == wanted && accept(*it)) return true;
  }
  return false;
}

}  // namespace

bool holdsDataTree(const fs::path& folder) {
  // A folder "ruxa" that holds none of the data tree's parts is something
  // else (a source checkout named ruxa, say), not the game's data.
  return holdsEntry(folder, {"ruxa"}, [](const fs::directory_entry& entry) {
    std::error_code error;
    // is_directory follows symlinks, so a link to a folder counts. The parts inside may be of any
    // type.
    return entry.is_directory(error) &&
           holdsEntry(entry.path(), {"bsv", "mask", "fond", "map", "ruxa.pal", "ruxa.tim"},
                      [](const fs::directory_entry&) { return true; });
  });
}

std::optional<fs::path> playersFolder(const FolderSetting& setting) {
  // A relative or empty XDG_DATA_HOME falls through to HOME, which must be absolute as well.
  if (setting.xdgDataHome && fs::path(*setting.xdgDataHome).is_absolute())
    return fs::path(*setting.xdgDataHome) / "ruxa";
  if (setting.home && fs::path(*setting.home).is_absolute())
    return fs::path(*setting.home) / ".local" / "share" / "ruxa";
  return std::nullopt;
}

std::optional<GameFolders> chooseGameFolders(const FolderSetting& setting, std::string* error) {
  const auto fail = [&](std::string message) -> std::optional<GameFolders> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  // A --dir folder without data is an error, and no other place is tried.
  if (setting.dirOption) {
    if (holdsDataTree(*setting.dirOption)) return GameFolders{*setting.dirOption, std::nullopt};
    return fail("le dossier " + quotedPath(*setting.dirOption) +
                " ne contient pas de dossier ruxa : donnez avec --dir le dossier qui contient ruxa/");
  }
  if (holdsDataTree(setting.currentDirectory)) return GameFolders{setting.currentDirectory, std::nullopt};

  const std::optional<fs::path> own = playersFolder(setting);
  if (!own)
    return fail("ni XDG_DATA_HOME ni HOME ne donnent de dossier pour les parties : "
                "donnez avec --dir le dossier qui contient ruxa/");
  // Installed data is paired with the player's folder even when that folder has its own data tree.
  // The player's tree alone is used only without installed data.
  if (holdsDataTree(setting.installedData)) return GameFolders{*own, setting.installedData};
  if (holdsDataTree(*own)) return GameFolders{*own, std::nullopt};
  return fail("aucun dossier ruxa dans " + quotedPath(setting.installedData) + " (les données installées), " +
              quotedPath(*own) + " (votre dossier) ni " + quotedPath(setting.currentDirectory) +
              " (le dossier courant) : donnez avec --dir le dossier qui contient ruxa/");
}

std::string makePlayersFolder(const fs::path& own) {
  std::error_code error;
  // An existing folder is no error, because create_directories makes only the missing levels.
  fs::create_directories(own / "ruxa" / "save", error);
  if (error) return "impossible de créer le dossier " + quotedPath(own / "ruxa" / "save") + " : " + error.message();
  return "";
}

}  // namespace ruxa

// The program: reads how the run is presented, builds the headless or window
// platform, runs the game and turns its end into the exit status.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "services/errors/error_trap.h"
#include "services/platform/command_line.h"
#include "services/platform/headless/headless_platform.h"
#include "services/platform/folders/game_folders.h"
#include "services/platform/folders/installed_data.h"
#include "services/platform/key_recording.h"
#include "services/platform/key_script.h"
#include "services/platform/option_files.h"
#ifndef RUXA_WEB
#include "services/platform/packs/pack_file.h"
#include "services/platform/png/indexed_png.h"
#endif
#include "services/services.h"
#include "shell/start_up.h"
#ifdef RUXA_WINDOW
#include "services/platform/window/window_module.h"
#endif
#ifdef RUXA_WEB
#include "services/platform/web/web_platform.h"
#endif

#ifndef RUXA_VERSION
#define RUXA_VERSION "?"
#endif

namespace ruxa {
namespace {

// A headless run with no time limit stops this long after its last scripted
// key, so that a replay never runs for ever.
[[maybe_unused]] constexpr VirtualTime headlessGrace = seconds(60);

int usageError(const std::string& message) {
  std::cerr << "ruxa : " << message << "\nEssayez « ruxa --help ».\n";
  return usageErrorStatus;
}

int fatal(const std::string& message) {
  std::cerr << "ruxa : " << message << "\n";
  return fatalStatus;
}

// Runs the game to its end, whatever that end is, and gives the exit status.
int runGame(Services& services) {
  try {
    startUp(services);
  } catch (const ProgramEnd& end) {
    if (!end.message.empty()) std::cerr << "ruxa : " << end.message << "\n";
    return end.status;
  } catch (const RunTimeError& error) {
    // A failure no trap took (none is installed outside the game's states):
    // said as the trap says a lasting one, with its status.
    std::cerr << "ruxa : " << failureMessage(error) << "\n";
    return lastingFailureStatus;
  } catch (const std::exception& failure) {
    fatal(failure.what());
  }
  return fatalStatus;
}

// Writes the screenshot however the run ended; a run that would have ended
// with 0 ends with 1 when it cannot be written. A page has no PNG writer.
#ifndef RUXA_WEB
int withScreenshot(Services& services, const CommandLine& options, int status) {
  if (options.screenshot) {
    const std::string error = writeIndexedPng(*options.screenshot, pictureOfFrame(services.screen().frame()));
    if (!error.empty()) {
      fatal("capture d'écran impossible : " + error);
      if (status == 0) status = fatalStatus;
    }
  }
  return status;
}
#endif

// The platform as the game sees it: with --record, its keys pass through
// the recording on their way to the game.
class Recorded {
 public:
  Recorded(Platform& platform, const CommandLine& options) : platform_(platform) {
    if (!options.record) return;
    recording_ = std::make_unique<KeyRecording>(platform.keyInput, *options.record);
    recorded_.emplace(Platform{platform.display, *recording_, platform.timeKeeper, platform.bell,
                               platform.commandShell, platform.gameFolder, platform.installedData,
                               platform.companionAllowed});
  }
  std::string error() const {
    return recording_ && !recording_->error().empty() ? "impossible d'écrire l'enregistrement : " + recording_->error()
                                                      : "";
  }
  Platform& platform() { return recorded_ ? *recorded_ : platform_; }

 private:
  Platform& platform_;
  std::unique_ptr<KeyRecording> recording_;
  std::optional<Platform> recorded_;
};

FolderSetting folderSetting(const CommandLine& options) {
  FolderSetting setting;
  if (options.folderGiven) setting.dirOption = options.gameFolder;
  std::error_code error;
  setting.currentDirectory = std::filesystem::current_path(error);
  if (error) setting.currentDirectory = ".";
  if (const char* value = std::getenv("XDG_DATA_HOME")) setting.xdgDataHome = value;
  if (const char* value = std::getenv("HOME")) setting.home = value;
  setting.installedData = installedDataFolder();
  return setting;
}

// The game folder of the run, and the installed data beneath it; a folder
// without a data tree is refused before start-up, with status 3.
std::optional<GameFolders> chosenFolders(const CommandLine& options, int* status) {
  std::error_code code;
  if (options.folderGiven && !std::filesystem::is_directory(options.gameFolder, code)) {
    *status = usageError("le dossier du jeu n'existe pas : " + options.gameFolder.string());
    return std::nullopt;
  }
  std::string error;
  std::optional<GameFolders> folders = chooseGameFolders(folderSetting(options), &error);
  if (folders && folders->installed) error = makePlayersFolder(folders->own);
  if (!error.empty()) {
    std::cerr << "ruxa : " << error << "\n";
    *status = dataMissingStatus;
    return std::nullopt;
  }
  return folders;
}

#ifndef RUXA_WEB
// Where a pack file is unpacked for the run: the player's runtime folder,
// private to them and emptied at logout, else the temporary folder.
std::filesystem::path unpackingFolder() {
  for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = std::getenv(variable);
    if (value && std::filesystem::path(value).is_absolute()) return value;
  }
  return "/tmp";
}

// A pack file's folders: its own saves folder, under the player's, over the
// pack unpacked into a fresh private folder, which `unpacked` keeps for the
// run and removes after it. A refused pack leaves nothing behind.
std::optional<GameFolders> packFolders(const CommandLine& options, std::optional<UnpackedPack>& unpacked, int* status) {
  const auto refuse = [&](const std::string& message) -> std::optional<GameFolders> {
    std::cerr << "ruxa : " << message << "\n";
    *status = dataMissingStatus;
    return std::nullopt;
  };
  const std::optional<std::filesystem::path> own = playersFolder(folderSetting(options));
  if (!own) return refuse("ni XDG_DATA_HOME ni HOME ne donnent de dossier pour les parties du paquet");
  std::string error;
  unpacked = unpackPack(*options.pack, unpackingFolder(), &error);
  if (!unpacked) return refuse(error);
  const std::filesystem::path saves = packSavesFolder(*own, *options.pack);
  if (error = makePlayersFolder(saves); !error.empty()) return refuse(error);
  return GameFolders{saves, unpacked->folder()};
}
#endif

int run(CommandLine options) {
#ifdef RUXA_WEB
  const GameFolders folders{options.gameFolder, std::nullopt};
#else
  // A folder given where a pack file goes is played as --dir plays it.
  std::error_code code;
  if (options.pack && std::filesystem::is_directory(*options.pack, code)) {
    options.gameFolder = *options.pack;
    options.folderGiven = true;
    options.pack.reset();
  }
  int refused = 0;
  std::optional<UnpackedPack> unpacked;
  const std::optional<GameFolders> chosen =
      options.pack ? packFolders(options, unpacked, &refused) : chosenFolders(options, &refused);
  if (!chosen) return refused;
  const GameFolders& folders = *chosen;
#endif

  KeyScript keys;
  if (options.keyScript) {
    std::string reason;
    const std::optional<std::string> text = readOptionFile(*options.keyScript, largestKeyScript, &reason);
    if (!text) return usageError("impossible de lire le script de touches " + options.keyScript->string() + " : " + reason);
    KeyScriptError error{};
    keys = parseKeyScript(*text, &error);
    if (error.line > 0)
      return usageError(options.keyScript->string() + ", ligne " + std::to_string(error.line) + " : " + error.message);
  }

#ifdef RUXA_WEB
  // In a page, --headless runs a replay unpaced; the canvas still shows it.
  WebPlatform web(folders.own, std::move(keys), !options.headless);
  Services services(web.platform());
  if (options.until) services.stopAt(*options.until);
  const int status = runGame(services);
  web.finish(services.screen().frame(), status);
  return status;
#else
  if (options.headless) {
    std::optional<VirtualTime> stopAt = options.until;
    if (!stopAt) stopAt = (keys.empty() ? 0 : keys.back().at) + headlessGrace;
    HeadlessPlatform headless(folders.own, std::move(keys));
    headless.platform().installedData = folders.installed;
    headless.platform().companionAllowed = options.companion;
    Recorded recorded(headless.platform(), options);
    if (!recorded.error().empty()) return usageError(recorded.error());
    Services services(recorded.platform());
    services.stopAt(*stopAt);
    return withScreenshot(services, options, runGame(services));
  }
#ifdef RUXA_WINDOW
  // The window's libraries are loaded only now: a headless run never maps them.
  std::string error;
  const std::unique_ptr<Window> window = openWindow(
      windowModuleFile(), WindowRequest{folders.own, std::move(keys), {options.fullscreen, options.scale}}, &error);
  if (!window) return fatal(error);
  window->platform().installedData = folders.installed;
  window->platform().companionAllowed = options.companion;
  Recorded recorded(window->platform(), options);
  if (!recorded.error().empty()) return usageError(recorded.error());
  Services services(recorded.platform());
  if (options.until) services.stopAt(*options.until);
  int status = fatalStatus;
  // The game runs on a thread of its own, so that a slow present never holds
  // it up; this thread keeps the window until the game has ended.
  try {
    window->run([&] { status = runGame(services); });
  } catch (const std::exception& failure) {
    fatal(failure.what());
    status = fatalStatus;
  }
  return withScreenshot(services, options, status);
#else
  return fatal("cette version a été construite sans fenêtre ; lancez-la avec --headless");
#endif
#endif
}

}  // namespace
}  // namespace ruxa

int main(int argc, char** argv) {
  using namespace ruxa;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  std::string error;
  const std::optional<CommandLine> options = parseCommandLine(arguments, &error);
  if (!options) return usageError(error);
  if (options->help) {
    std::cout << helpText();
    const std::optional<std::filesystem::path> own = playersFolder(folderSetting(*options));
    std::cout << "\nLe dossier du jeu : celui de --dir, sinon le dossier courant s'il contient ruxa/,\n"
                 "sinon votre dossier, "
              << (own ? own->string() : std::string("$XDG_DATA_HOME/ruxa")) << ", qui reçoit jeu.jeu et les\n"
              << "parties, au-dessus des données installées (" << installedDataFolder().string() << ").\n"
              << "Un paquet PAQUET.ruxa se joue sans être écrit ; ses parties vont dans "
              << (own ? (*own / "paquets").string() : std::string("$XDG_DATA_HOME/ruxa/paquets")) << "/.\n";
    return 0;
  }
  if (options->version) {
    std::cout << "ruxa " << RUXA_VERSION << "\n";
    return 0;
  }
  return run(*options);
}

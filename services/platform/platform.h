#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/clock/virtual_time.h"
#include "services/platform/frame.h"
#include "services/platform/key_queue.h"

namespace ruxa {

// The boundary between the game's services and the machine they run on.
// Each interface is small; a backend (headless, window) provides all of them.

// Shows the frame to the player. Called often, and only with a frame that
// has stood unchanged for a millisecond of game time (never one between a
// mask and its picture); the backend decides whether anything needs
// presenting (the frame's revision tells what changed).
class Display {
 public:
  virtual ~Display() = default;
  virtual void refresh(const Frame& frame) = 0;
};

// What the game reads keys for: a gamepad's button means Enter in the menus
// and dialogs and the jump in play.
enum class KeyContext { Menu, Play };

// Puts the key presses whose time has come into the game's queue.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  virtual void collect(VirtualTime now, KeyQueue& queue) = 0;
  // No press comes from collect before this time: a script knows its next
  // one. A live keyboard may give one at any time (0).
  virtual VirtualTime nextPressAt() const { return 0; }
  virtual void setContext(KeyContext) {}
};

// Lets real time follow virtual time: a window sleeps until it catches up,
// a headless run does nothing and goes as fast as the machine allows.
class TimeKeeper {
 public:
  virtual ~TimeKeeper() = default;
  virtual void reach(VirtualTime now) = 0;
};

class Bell {
 public:
  virtual ~Bell() = default;
  virtual void ring() = 0;
};

// Runs a program with an argument vector and waits for it to end. Never a
// host shell string: nothing the game passes can change what is run. While
// it waits it tells `waited` every few milliseconds how much real time has
// passed; `waited` may throw to end the game, and the program is then ended
// with everything it started.
class CommandShell {
 public:
  enum class Outcome { Ran, NotRunnable, OutOfMemory };
  using Waited = std::function<void(std::chrono::nanoseconds)>;
  virtual ~CommandShell() = default;
  virtual Outcome run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder, const Waited& waited) = 0;
};

// Everything a backend provides, handed to the services at start.
struct Platform {
  Display& display;
  KeyInput& keyInput;
  TimeKeeper& timeKeeper;
  Bell& bell;
  CommandShell& commandShell;
  std::filesystem::path gameFolder;  // the game's current directory; no name reaches outside it
  // The data tree installed with the game, read where the game folder has
  // no file of a name, and never written (docs/game-folder.md).
  std::optional<std::filesystem::path> installedData = std::nullopt;
  // The player asked (--companion) for the game folder's own "vamur.exe" to
  // be run by the built-in interpreter; otherwise it answers as for a
  // missing program, since a folder from elsewhere may hold any program.
  bool companionAllowed = false;
};

}  // namespace ruxa

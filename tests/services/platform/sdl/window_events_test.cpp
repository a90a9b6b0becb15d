// What the player does to the window itself, on the game's own window code
// (SDL's dummy driver): closing it ends the game at once with status 0 and
// leaves jeu.jeu as it was, even while the companion program runs; Alt+Enter
// toggles full screen.
#ifdef RUXA_WINDOW
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

#include "scenarios/saves_scenario.h"
#include "services/platform/sdl/sdl_platform.h"
#include "shell/start_up.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;
using namespace testing::saves;

// The game in a window on `folder`, with the key script, until it ends; the
// window's events come from `player`, on a thread of its own, which sees the
// window open. Gives the game's end status.
int playInAWindow(const fs::path& folder, std::string_view keys, bool companion,
                  const std::function<void(SDL_Window*)>& player) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("RUXA_TEST_SPEED", "10", 1);
  // What the window remembers goes to the game folder, not the tester's home.
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  KeyScriptError error{};
  SdlPlatform window(folder, parseKeyScript(keys, &error), WindowOptions{false, 1});
  window.platform().companionAllowed = companion;
  SDL_Window* shown = nullptr;
  for (Uint32 id = 1; id < 16 && !shown; ++id) shown = SDL_GetWindowFromID(id);
  Services services(window.platform());
  // A window that the close does not end is ended here, with 124, rather
  // than hang the test.
  services.stopAt(seconds(30));
  int status = -1;
  std::thread playing([&] { player(shown); });
  window.run([&] {
    try {
      startUp(services);
    } catch (const ProgramEnd& end) {
      status = end.status;
    }
  });
  playing.join();
  ::unsetenv("SDL_VIDEODRIVER");
  ::unsetenv("RUXA_TEST_SPEED");
  ::unsetenv("XDG_CONFIG_HOME");
  return status;
}

// Waits until `ready` holds, looking again as soon as the machine lets it.
void waitFor(const std::function<bool()>& ready) {
  while (!ready()) std::this_thread::yield();
}

void push(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

TEST(WindowEvents, ClosingTheWindowEndsTheGameAtOnceAndLeavesTheStateFile) {
  const struct {
    const char* when;
    bool companion;
    std::string keys;
    std::string stateFile;  // what it holds when the window is closed, and after
  } cases[] = {
      {"in play", false, "0.1 Enter\n", landed},
      // The start-up waits for the companion before it empties the state file.
      {"while the companion runs", true, "", "kept\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    testing::TempFolder folder;
    writeTree(folder.path(), false);
    testing::writeFile(folder.path() / "JEU.JEU", "kept\r\n");
    // A companion that says it runs, then runs for ten minutes.
    testing::writeFile(folder.path() / "VAMUR.EXE", "#!/bin/sh\necho > '" + (folder.path() / "running").string() +
                                                        "'\nexec sleep 600\n");
    fs::permissions(folder.path() / "VAMUR.EXE", fs::perms::owner_all);
    ::unsetenv("COMSPEC");
    const int status = playInAWindow(folder.path(), c.keys, c.companion, [&](SDL_Window*) {
      if (c.companion) {
        waitFor([&] { return fs::exists(folder.path() / "running"); });
      } else {
        waitFor([&] { return testing::readFile(folder.path() / "JEU.JEU") == c.stateFile; });
      }
      push(SDL_QUIT);
    });
    EXPECT_EQ(status, 0) << (status == 124 ? "the closed window did not end the game" : "");
    EXPECT_EQ(testing::readFile(folder.path() / "JEU.JEU"), c.stateFile);
  }
}

TEST(WindowEvents, AltEnterTogglesFullScreen) {
  for (const int presses : {1, 2}) {
    testing::TempFolder folder;
    writeTree(folder.path(), false);
    Uint32 flags = 0;
    const auto player = [&](SDL_Window* shown) {
      waitFor([&] { return fs::exists(folder.path() / "JEU.JEU"); });  // the game has started
      for (int i = 0; i < presses; ++i) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(shown);
        event.key.keysym.scancode = SDL_SCANCODE_RETURN;
        event.key.keysym.sym = SDLK_RETURN;
        event.key.keysym.mod = KMOD_LALT;
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        SDL_PushEvent(&event);
      }
      // An event of our own after the presses: the window takes its events
      // in order, so once it is taken the presses have been handled.
      const Uint32 marker = SDL_RegisterEvents(1);
      push(marker);
      waitFor([&] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, marker, marker) == 0; });
      flags = SDL_GetWindowFlags(shown);
      push(SDL_QUIT);
    };
    const int status = playInAWindow(folder.path(), "", false, player);
    EXPECT_EQ(status, 0);
    EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP, presses == 1)
        << presses << " presses";
  }
}

}  // namespace
}  // namespace ruxa
#endif

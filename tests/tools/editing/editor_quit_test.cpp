// The editor's Ctrl+Q: it quits at once with nothing unsaved; with an edit
// not saved it asks, and only a second Ctrl+Q in a row quits. Runs the
// editor's own window code on SDL's dummy driver, with the player's events
// pushed into its queue.
#ifdef RUXA_WINDOW
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "scenarios/scenario.h"
#include "tools/editing_window/editor_loop.h"

namespace ruxa::editing {
namespace {

namespace fs = std::filesystem;

SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event button(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 40;  // the map's top-left cell
  event.button.y = 40;
  return event;
}

std::map<std::string, std::string> mapsOf(const fs::path& pack) {
  std::map<std::string, std::string> maps;
  for (const auto& entry : fs::directory_iterator(pack / "ruxa" / "map"))
    maps[entry.path().filename().string()] = testing::readFile(entry.path());
  return maps;
}

TEST(EditorQuit, ASecondCtrlQInARowQuitsWithoutSaving) {
  const SDL_Event ctrlQ = keyDown(SDLK_q, KMOD_LCTRL), ctrlS = keyDown(SDLK_s, KMOD_LCTRL);
  // Code 3 painted into the top-left cell of screen 1: an edit not saved.
  const std::vector<SDL_Event> edit = {keyDown(SDLK_3), button(SDL_MOUSEBUTTONDOWN), button(SDL_MOUSEBUTTONUP)};
  const struct {
    const char* name;
    std::vector<SDL_Event> then;  // after the edit; each ends with the editor quitting
    bool saved;
  } cases[] = {
      // Asked once, the editor stays: the save that follows is made.
      {"one Ctrl+Q asks", {ctrlQ, ctrlS, ctrlQ}, true},
      // Twice in a row: it quits; what follows is never done.
      {"two Ctrl+Q quit", {ctrlQ, ctrlQ, ctrlS, ctrlQ}, false},
      // Anything between them asks again.
      {"a key between asks again", {ctrlQ, keyDown(SDLK_1), ctrlQ, ctrlS, ctrlQ}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    const fs::path pack = folder.path() / "pack";
    fs::create_directories(pack);
    fs::copy(fs::path(RUXA_DATA) / "ruxa", pack / "ruxa", fs::copy_options::recursive);
    const auto before = mapsOf(pack);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::thread player([&] {
      while (!SDL_WasInit(SDL_INIT_VIDEO)) std::this_thread::yield();
      for (SDL_Event event : edit) SDL_PushEvent(&event);
      for (SDL_Event event : c.then) SDL_PushEvent(&event);
    });
    EXPECT_EQ(runEditor(pack, 1), 0);
    player.join();
    ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(mapsOf(pack) != before, c.saved);
  }
}

}  // namespace
}  // namespace ruxa::editing
#endif

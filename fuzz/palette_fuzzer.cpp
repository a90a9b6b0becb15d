// A palette file, loaded by the game's start-up under its error trap. Every
// failure of a palette keeps colours as they were, so the start-up always
// reaches the title menu.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruxa::fuzz;
  resetGameFolder();
  writeGameFile("ruxa/RUXA.PAL", Bytes(data, size));
  expectEnding(runGame(ruxa::State::TitleMenu, ruxa::State::TitleMenu, "", 60), atState);
  return 0;
}

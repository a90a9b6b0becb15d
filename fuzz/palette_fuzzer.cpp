// A palette file, loaded by the game's start-up under its error trap, up to
// the title menu.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruxa::fuzz;
  resetGameFolder();
  writeGameFile("ruxa/RUXA.PAL", Bytes(data, size));
  runGame("", 1.5);
  return 0;
}

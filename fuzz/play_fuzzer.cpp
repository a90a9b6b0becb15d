// A map of the first screen: a new game enters it and is played for a
// minute with the input's keys (walks, turns, jumps, falls, deaths in lava,
// screen changes).
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruxa::fuzz;
  const KeysAndFile input = splitInput(Bytes(data, size));
  resetGameFolder();
  writeGameFile("ruxa/map/MAP1-1.MAP", input.file);
  runGame("0.1 Enter\n" + playKeys(input.keys, 1), 61);
  return 0;
}

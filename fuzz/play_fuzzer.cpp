// A map of the first screen: a new game from the title menu enters it and is
// played with the input's keys (walks, turns, jumps, falls, deaths in lava,
// screen changes) until a second after the last one. The game may refuse
// the map (status 3, naming it) or run out of lives (status 0); nothing else
// ends it before the bound.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruxa::fuzz;
  const KeysAndFile input = splitInput(Bytes(data, size));
  resetGameFolder();
  writeGameFile("ruxa/map/MAP1-1.MAP", input.file);
  // The menu takes its Enter at the end of its first cycle (0.28 s).
  const double start = 0.3;
  expectEnding(runGame(ruxa::State::TitleMenu, std::nullopt, "0 Enter\n" + playKeys(input.keys, start),
                       lastKeyAt(input.keys, start) + 1),
               timeLimit | quit | firstMapFailure);
  return 0;
}

// A closing text, shown whole from the title menu's fourth entry, with keys
// pressed along the way.
#include "fuzz_game.h"
#include "scenarios/saves_scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruxa::fuzz;
  const KeysAndFile input = splitInput(Bytes(data, size));
  resetGameFolder();
  writeGameFile("ruxa/RUXA.TIM", input.file);
  runGame(ruxa::testing::saves::menuEntry(0.1, 3) + playKeys(input.keys, 1.5), 30);
  return 0;
}

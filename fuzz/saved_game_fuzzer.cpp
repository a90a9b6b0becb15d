// A saved game, loaded from the title menu's second entry and played for a
// minute with the input's keys.
#include "fuzz_game.h"
#include "scenarios/saves_scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruxa::fuzz;
  namespace saves = ruxa::testing::saves;
  const KeysAndFile input = splitInput(Bytes(data, size));
  resetGameFolder();
  writeGameFile("ruxa/save/FUZZ.SAV", input.file);
  runGame(saves::menuEntry(0.1, 1) + saves::typedLine(1.5, "fuzz") + playKeys(input.keys, 2.5), 62.5);
  return 0;
}

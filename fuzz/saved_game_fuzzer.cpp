// A saved game, loaded by the load dialog and played with the input's keys
// until a second after the last one. Its numbers are taken as they are read:
// fewer than no lives end the game (status 0), a screen past the tenth shows
// the closing text, a refused file asks for the name again; nothing else
// ends the run before the bound.
#include "fuzz_game.h"
#include "scenarios/saves_scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruxa::fuzz;
  namespace saves = ruxa::testing::saves;
  const KeysAndFile input = splitInput(Bytes(data, size));
  resetGameFolder();
  writeGameFile("ruxa/save/FUZZ.SAV", input.file);
  const double start = 1;
  expectEnding(runGame(ruxa::State::LoadDialog, std::nullopt, saves::typedLine(0.1, "fuzz") + playKeys(input.keys, start),
                       lastKeyAt(input.keys, start) + 1),
               timeLimit | quit);
  return 0;
}

// A closing text, shown whole as the title menu's fourth entry shows it, with
// keys pressed along the way. However broken, the text ends and a key
// returns to the title menu; only a text that takes longer than the bound
// to show is stopped by it.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruxa::fuzz;
  const KeysAndFile input = splitInput(Bytes(data, size));
  resetGameFolder();
  writeGameFile("ruxa/RUXA.TIM", input.file);
  expectEnding(runGame(ruxa::State::ClosingText, ruxa::State::TitleMenu, playKeys(input.keys, 0.1), 30),
               atState | timeLimit);
  return 0;
}

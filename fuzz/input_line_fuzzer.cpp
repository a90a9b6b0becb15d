// The dialogs' line input fed any key presses (a character and a scan code
// each, every 20 ms) from any text row, until Enter or the time limit.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruxa;
  if (size == 0) return 0;
  std::vector<ScriptedKey> keys;
  for (std::size_t i = 1; i + 1 < size; i += 2)
    keys.push_back({static_cast<VirtualTime>(i) * 10'000'000, KeyPress{data[i], data[i + 1]}});
  HeadlessPlatform platform(fuzz::gameFolder(), std::move(keys));
  Services svc(platform.platform());
  svc.openScreen();
  svc.setCursor(1 + data[0] % 25, 1 + (data[0] >> 5) * 5);
  svc.stopAt(static_cast<VirtualTime>(size + 1) * 10'000'000 + 1'000'000'000);
  // The line ends at an Enter, or the time limit stops the wait for one;
  // the line input itself never fails.
  fuzz::Ending ending;
  try {
    svc.inputLine("Nom du fichier: ");
  } catch (const ProgramEnd& end) {
    ending = {fuzz::Ending::How::ProgramEnd, end.status, end.message};
  }
  fuzz::expectEnding(ending, fuzz::atState | fuzz::timeLimit);
  return 0;
}

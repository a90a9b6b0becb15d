// A data file (a map, a saved game, a palette) read by numbers, items and
// lines in an order the input chooses, until the file refuses to give more.
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruxa;
  if (size == 0) return 0;
  // The first byte is the order of reads (two bits each, taken round); the
  // rest is the file.
  const std::uint8_t order = data[0];
  fuzz::writeGameFile("ruxa/FUZZ.DAT", fuzz::Bytes(data + 1, size - 1));
  HeadlessPlatform platform(fuzz::gameFolder());
  Services svc(platform.platform());
  try {
    svc.openDataFile("ruxa\\fuzz.dat", 1, DataFileMode::Input);
    svc.fileLength(1);
    // Every read takes at least one byte or fails, so the file ends the loop;
    // the bound only keeps a fault from looping for ever.
    for (int i = 0; i < 100000; ++i) {
      switch ((order >> (2 * (i % 4))) & 3) {
        case 0:
        case 3:
          svc.readNumber(1);
          break;
        case 1:
          svc.readItem(1);
          break;
        case 2:
          svc.readLine(1);
          break;
      }
    }
    __builtin_trap();  // reads that never end: a hang in the game
  } catch (const RunTimeError& error) {
    fuzz::expectFileError(error, "ruxa\\fuzz.dat");
  }
  svc.dataFiles().closeAll();
  return 0;
}

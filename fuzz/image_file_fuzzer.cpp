// A picture file as a level pack could hold it: loaded into each buffer size
// the game uses, then drawn and read back with every way of drawing.
#include "fuzz_game.h"

namespace ruxa::fuzz {
namespace {

constexpr int bufferWords[] = {400, 3072, 8343, 32000, 0};
constexpr PutAction actions[] = {PutAction::And, PutAction::Or, PutAction::Copy, PutAction::Xor, PutAction::Inverse};

void loadAndDraw(Services& svc, Bytes input) {
  // The first byte picks the buffer and where to draw; the rest is the file.
  const std::uint8_t how = input[0];
  writeGameFile("ruxa/bsv/FUZZ.BSV", input.subspan(1));
  ImageBuffer buffer = svc.createImageBuffer(bufferWords[how % 5]);
  try {
    svc.loadImageFile(buffer, "ruxa\\bsv\\fuzz.bsv");
  } catch (const RunTimeError& error) {
    // A refused or short file keeps what was stored; it is drawn all the same.
    expectFileError(error, "ruxa\\bsv\\fuzz.bsv");
  }
  const int x = (how >> 3) * 11 - 20, y = (how & 7) * 30 - 20;
  for (const PutAction action : actions) {
    try {
      svc.putImage(x, y, buffer, action);
    } catch (const RunTimeError&) {
    }
  }
  ImageBuffer back = svc.createImageBuffer(32000);
  try {
    svc.getImage(x, y, x + buffer.width() - 1, y + buffer.height() - 1, back);
  } catch (const RunTimeError&) {
  }
}

}  // namespace
}  // namespace ruxa::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruxa;
  if (size == 0) return 0;
  HeadlessPlatform platform(fuzz::gameFolder());
  Services svc(platform.platform());
  svc.openScreen();
  fuzz::loadAndDraw(svc, fuzz::Bytes(data, size));
  return 0;
}

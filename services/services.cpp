#include "services/services.h"

#include <algorithm>

#include "services/clock/costs.h"
#include "services/images/image_files.h"

namespace ruxa {

namespace {

// How long past its time limit a run waits for a screen that stands still.
constexpr VirtualTime stopUnsettled = seconds(1);

}  // namespace

Services::Services(Platform& platform)
    : platform_(platform),
      text_(screen_, clock_, platform.bell),
      keyboard_(clock_, platform.keyInput),
      folder_(platform.gameFolder, platform.installedData),
      files_(folder_, clock_) {
  clock_.setSyncHook([this](VirtualTime now) {
    platform_.timeKeeper.reach(now);
    platform_.keyInput.collect(now, keyboard_.queue());
    const bool settled = settled_.settled(screen_.frame().revision, now);
    if (stopAt_ && now >= *stopAt_ && (settled || now >= *stopAt_ + stopUnsettled)) {
      stopAt_.reset();  // once: what is closed on the way out may still charge time
      endProgram(timeLimitStatus);
    }
    if (settled) platform_.display.refresh(screen_.frame());
  });
}

// Charged a millisecond at a time, as a run of redraws would be: the
// platform gets its turns during the pause, so the picture held by it (the
// lava death's) stands long enough to be handed to the display.
void Services::emptyLoop(long rounds) { passTime(costs::emptyLoopRound * rounds); }

void Services::passTime(VirtualTime span) {
  for (VirtualTime left = span; left > 0; left -= VirtualClock::syncInterval)
    clock_.charge(std::min(left, VirtualClock::syncInterval));
}

void Services::openScreen() {
  screen_.open();
  text_.home();
  clock_.sync();
}

void Services::clearScreen() {
  screen_.clear();
  text_.home();
  clock_.charge(costs::clearScreen);
}

void Services::getImage(int x1, int y1, int x2, int y2, ImageBuffer& buffer) {
  guardedCall([&] { clock_.charge(costs::pictureCost(screen_.getImage(x1, y1, x2, y2, buffer))); });
}

// A refused picture costs its time all the same, so a hero out of sight keeps
// the pace of one on the screen.
void Services::putImage(int x, int y, const ImageBuffer& buffer, PutAction action) {
  guardedCall([&] {
    clock_.charge(costs::pictureCost(static_cast<long>(buffer.width()) * buffer.height()));
    screen_.putImage(x, y, buffer, action);
  });
}

void Services::setPaletteEntry(int index, int red, int green, int blue) {
  screen_.setPaletteEntry(index, red, green, blue);
  clock_.charge(costs::paletteEntry);
}

void Services::writePort(int port, int value) {
  screen_.writePort(port, value);
  clock_.charge(costs::paletteEntry / 4);
}

ImageBuffer Services::createImageBuffer(int n) {
  return guarded([&] { return ruxa::createImageBuffer(n); });
}

void Services::loadImageFile(ImageBuffer& buffer, std::string_view path) {
  guardedCall([&] {
    clock_.charge(costs::fileOpen + costs::fileClose);
    const long bytes = ruxa::loadImageFile(folder_, buffer, path);
    clock_.charge(costs::fileRead * (bytes / 512 + 1));
  });
}

}  // namespace ruxa

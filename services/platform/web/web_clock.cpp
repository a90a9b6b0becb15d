#include "services/platform/web/web_clock.h"

#include <emscripten.h>

namespace ruxa {

RealTime BrowserClock::now() { return static_cast<RealTime>(emscripten_get_now() * 1'000'000.0); }

void BrowserClock::sleepUntil(RealTime deadline) {
  const RealTime wait = deadline - now();
  emscripten_sleep(wait > 0 ? static_cast<unsigned>((wait + 999'999) / 1'000'000) : 0);
  lastYield_ = now();
}

void BrowserClock::yieldAfter(RealTime longest) {
  const RealTime real = now();
  if (real - lastYield_ < longest) return;
  emscripten_sleep(0);
  lastYield_ = now();
}

}  // namespace ruxa

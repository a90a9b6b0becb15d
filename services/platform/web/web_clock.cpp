#include "services/platform/web/web_clock.h"

#include <emscripten.h>

namespace ruxa {

namespace {
// A browser shows the page's pictures only at its display's refresh (about
// 16.7 ms apart) and wakes its timers a few milliseconds late, so a shorter
// sleep buys nothing and costs a wake-up: the game runs on that far ahead
// instead, and sleeps about sixty times a second rather than 250.
constexpr RealTime shortestSleep = 16'000'000;
}  // namespace

RealTime BrowserClock::now() { return static_cast<RealTime>(emscripten_get_now() * 1'000'000.0); }

void BrowserClock::sleepUntil(RealTime deadline) {
  const RealTime wait = deadline - now();
  if (wait < shortestSleep) return;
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

#include "services/platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "services/platform/keys/browser_keys.h"

namespace ruxa {

namespace {

// The longest the page may go without the browser's attention: a frozen
// page would miss keys and never show a picture.
constexpr RealTime longestWithoutBrowser = 50'000'000;  // 50 ms
// How often an unpaced run draws: as the window at most.
constexpr RealTime unpacedPictureInterval = Pacer::presentInterval;

// The page's JavaScript side (web/page.js): the bell, full screen, the end.
EM_JS(void, pageBell, (), { if (Module.ruxaBell) Module.ruxaBell(); });
EM_JS(void, pageToggleFullscreen, (), { if (Module.ruxaToggleFullscreen) Module.ruxaToggleFullscreen(); });
EM_JS(void, pageGameEnded, (int status), { if (Module.ruxaGameEnded) Module.ruxaGameEnded(status); });
// For scripts/measure-web.sh: real time (ms since the page opened) against
// virtual time (ms), every 100 ms of game time, when the page keeps them.
EM_JS(void, pageSample, (double real, double virtualMs), {
  if (Module.ruxaSamples) Module.ruxaSamples.push([real, virtualMs]);
});
constexpr VirtualTime sampleInterval = milliseconds(100);

// The frame last drawn, for the page's tests: 64000 palette indices, then
// 256 x 3 six-bit components.
const Frame* shownFrame = nullptr;

// The picture a finished game left, which outlives its platform.
Frame& endFrame() {
  static Frame frame;
  return frame;
}

}  // namespace

WebPlatform::WebPlatform(std::filesystem::path gameFolder, KeyScript keys, bool paced)
    : paced_(paced), scripted_(std::move(keys)), platform_{*this, *this, *this, *this, *this, std::move(gameFolder)} {
  shownFrame = &view_.shown();
  emscripten_set_keydown_callback("#screen", this, EM_FALSE, [](int, const EmscriptenKeyboardEvent* event, void* self) {
    return static_cast<WebPlatform*>(self)->keyDown(*event) ? EM_TRUE : EM_FALSE;
  });
}

WebPlatform::~WebPlatform() {
  emscripten_set_keydown_callback("#screen", nullptr, EM_FALSE, nullptr);
  if (shownFrame == &view_.shown()) shownFrame = nullptr;
}

bool WebPlatform::keyDown(const EmscriptenKeyboardEvent& event) {
  const BrowserKeyResult result = translateBrowserKey(
      {event.code, event.key, event.ctrlKey != 0, event.altKey != 0, event.shiftKey != 0, event.repeat != 0});
  if (result.toggleFullscreen) pageToggleFullscreen();
  for (KeyPress press : result.presses)
    if (!typed_.push(press)) ring();  // the keyboard buffer is full: the press is lost, as on the PC
  return result.keepFromBrowser;
}

void WebPlatform::collect(VirtualTime now, KeyQueue& queue) {
  scripted_.collect(now, queue);
  bool lost = false;
  while (!typed_.empty())
    if (!queue.push(typed_.pop())) lost = true;
  if (lost) ring();  // the keyboard buffer was full: presses lost, as on the PC
}

void WebPlatform::reach(VirtualTime now) {
  if (paced_) pacer_.reach(now);
  clock_.yieldAfter(longestWithoutBrowser);
  if (now >= nextSample_) {
    pageSample(emscripten_get_now(), static_cast<double>(now) / milliseconds(1));
    nextSample_ = now + sampleInterval;
  }
}

void WebPlatform::refresh(const Frame& frame) {
  if (paced_) {
    // The page draws on the game's own thread, so it is always ready for a
    // picture; one drawn back to the picture on the canvas is not drawn again.
    if (!pacer_.pictureDue(pictures_.pictureOf(frame), true)) return;
    pictures_.handed(frame);
    view_.show(frame);
    return;
  }
  if (frame.revision == view_.shown().revision) return;
  const RealTime real = clock_.now();
  if (real - lastPicture_ < unpacedPictureInterval) return;
  lastPicture_ = real;
  view_.show(frame);
}

void WebPlatform::ring() { pageBell(); }

void WebPlatform::finish(const Frame& frame, int status) {
  view_.show(frame);
  endFrame() = frame;
  shownFrame = &endFrame();
  pageGameEnded(status);
}

}  // namespace ruxa

// For the page's tests: where the frame last drawn lies in memory.
extern "C" EMSCRIPTEN_KEEPALIVE const void* ruxaShownFrame() { return ruxa::shownFrame; }

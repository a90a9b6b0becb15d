#include "services/platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>

#include "services/errors/error_trap.h"
#include "services/platform/sdl/screenshot_key.h"

namespace ruxa {

namespace {

// Everything the window must act on wakes it: an event of the window system,
// a picture or a bell handed over, the game's end. The timeout is for a lost
// picture that may not be presented again yet, and a safety net should a
// wake-up ever go astray.
constexpr RealTime windowWait = 100'000'000;  // 100 ms

}  // namespace

SdlPlatform::SdlPlatform(std::filesystem::path gameFolder, std::vector<ScriptedKey> keys, WindowOptions options)
    : session_(playHeadlessAdvice),
      platform_{*this, *this, *this, *this, shell_, std::move(gameFolder)},
      // RUXA_TEST_SPEED runs the game that many times faster than real time,
      // so that a test compares a window with a headless run sooner.
      pacer_(clock_, Pacer::speedFrom(std::getenv("RUXA_TEST_SPEED")), stillLead),
      keys_(std::move(keys)),
      view_(options.fullscreen, options.scale),
      wakeEvent_(SDL_RegisterEvents(1)) {
  if (const char* log = std::getenv("RUXA_PACING_LOG")) pacingLog_ = std::fopen(log, "w");
  if (pacingLog_) std::fprintf(pacingLog_, "renderer %s\n", view_.rendererName());
  SDL_StartTextInput();
  // Pads are welcome, not needed: without the subsystem the keyboard plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // The screen is black until the game draws: show that at once.
  present(0);
}

SdlPlatform::~SdlPlatform() {
  if (pacingLog_) std::fclose(pacingLog_);
}

void SdlPlatform::logPacing(const char* what, RealTime at, VirtualTime virtualAt) {
  if (pacingLog_)
    std::fprintf(pacingLog_, "%s %lld %lld %lld\n", what, static_cast<long long>(at), static_cast<long long>(virtualAt),
                 static_cast<long long>(clock_.now() - at));
}

void SdlPlatform::run(const std::function<void()>& game) {
  std::exception_ptr escaped;
  std::thread gameThread([&] {
    requestShortTimeSlices();  // a present must not delay the game's wake-ups
    try {
      game();
    } catch (...) {
      escaped = std::current_exception();
    }
    handover_.finish();
    wakeWindow();
  });
  while (!handover_.finished()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, waitMs())) {
      handle(event);
      while (SDL_PollEvent(&event)) handle(event);
    }
    for (KeyPress press : gamepads_.repeats(clock_.now())) addKey(press);
    if (handover_.takeBell()) bell_.ring();
    showPicture();
  }
  gameThread.join();
  if (escaped) std::rethrow_exception(escaped);
}

// SDL_PushEvent may be called from any thread, and wakes a window waiting
// for events.
void SdlPlatform::wakeWindow() {
  SDL_Event event{};
  event.type = wakeEvent_;
  SDL_PushEvent(&event);
}

void SdlPlatform::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    handover_.close();  // the game ends at its next sync
    clock_.wake();
  }
  if (event.type == SDL_WINDOWEVENT) {
    view_.windowEvent(event.window);
    return;
  }
  if (isScreenshotKey(event)) {
    if (!event.key.repeat) takeScreenshot();
    return;
  }
  for (KeyPress press : gamepads_.handle(event, clock_.now())) addKey(press);
  const KeyTranslator::Result result = translator_.translate(event);
  if (result.toggleFullscreen) view_.toggleFullscreen();
  for (KeyPress press : result.presses) addKey(press);
}

void SdlPlatform::addKey(KeyPress press) {
  if (!handover_.addKey(press)) bell_.ring();  // the keyboard buffer is full: the press is lost, as on the PC
  clock_.wake();                               // a still game may be sleeping long
}

// The picture on screen, into the game folder, with a line on standard output.
void SdlPlatform::takeScreenshot() {
  std::string error;
  const std::filesystem::path file = saveScreenshot(shown_, platform_.gameFolder, std::time(nullptr), &error);
  if (error.empty()) std::printf("capture d'écran : %s\n", file.c_str());
  else std::fprintf(stderr, "ruxa : capture d'écran impossible : %s\n", error.c_str());
  std::fflush(stdout);
}

// Until a lost picture may be presented again, or the safety timeout.
int SdlPlatform::waitMs() {
  RealTime wait = windowWait;
  if (view_.stale()) wait = std::clamp(lastPresent_ + Pacer::presentInterval - clock_.now(), RealTime{0}, wait);
  if (const std::optional<RealTime> repeat = gamepads_.nextRepeat())
    wait = std::clamp(*repeat - clock_.now(), RealTime{0}, wait);
  return static_cast<int>((wait + 999'999) / 1'000'000);
}

void SdlPlatform::showPicture() {
  if (const std::optional<VirtualTime> at = handover_.takePicture(shown_)) {
    shownAt_ = *at;
    present(shownAt_);
    handover_.presented();
  } else if (view_.stale() && clock_.now() - lastPresent_ >= Pacer::presentInterval) {
    present(shownAt_);
  }
}

void SdlPlatform::present(VirtualTime at) {
  lastPresent_ = clock_.now();
  view_.present(shown_);
  logPacing("present", lastPresent_, at);
}

// The game's side: it runs on its own thread and never touches SDL but to
// wake the window.

void SdlPlatform::reach(VirtualTime now) {
  now_ = now;
  pacer_.reach(now);
  if (pacingLog_ && now >= nextPaceLog_) {
    // Here the last field is how late real time is on the pacer's schedule.
    const RealTime real = clock_.now();
    std::fprintf(pacingLog_, "pace %lld %lld %lld\n", static_cast<long long>(real), static_cast<long long>(now),
                 static_cast<long long>(real - pacer_.deadlineOf(now)));
    nextPaceLog_ = now + milliseconds(100);
  }
}

void SdlPlatform::collect(VirtualTime now, KeyQueue& queue) {
  if (handover_.closed()) endProgram(windowClosedStatus);
  const std::size_t waiting = queue.size();
  keys_.collect(now, queue);
  if (!handover_.takeKeys(queue)) ring();  // the keyboard buffer was full: presses lost, as on the PC
  if (queue.size() > waiting) pacer_.keyTaken();
}

void SdlPlatform::refresh(const Frame& frame) {
  if (!pacer_.pictureDue(pictures_.pictureOf(frame), handover_.windowReady())) return;
  pictures_.handed(frame);
  handover_.publish(frame, now_);
  wakeWindow();
}

void SdlPlatform::ring() {
  handover_.ringBell();
  wakeWindow();
}

}  // namespace ruxa

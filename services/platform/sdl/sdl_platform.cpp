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
#include "services/platform/folders/game_folders.h"
#include "services/platform/sdl/screenshot_key.h"

namespace ruxa {

namespace {

// Everything the window must act on wakes it: an event of the window system,
// a picture or a bell handed over, the game's end. The timeout is for a lost
// picture that may not be presented again yet, and a safety net should a
// wake-up ever go astray.
constexpr RealTime windowWait = 100'000'000;  // 100 ms

// How long the title says where a screenshot went: long enough to read a
// path.
constexpr RealTime screenshotTitle = 5'000'000'000;  // 5 s

std::optional<WindowSettings> savedSettings(const std::optional<std::filesystem::path>& file) {
  if (!file) return std::nullopt;
  std::string warning;
  std::optional<WindowSettings> saved = readWindowSettings(*file, &warning);
  if (!warning.empty()) std::fprintf(stderr, "ruxa : %s\n", warning.c_str());
  return saved;
}

const char* environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Screenshots go to a folder of their own in the player's folder, whichever
// game folder is played: never among a level pack's files. The game folder
// only when there is no home.
std::filesystem::path screenshotFolder(const std::filesystem::path& gameFolder) {
  FolderSetting setting;
  if (const char* data = environment("XDG_DATA_HOME")) setting.xdgDataHome = data;
  if (const char* home = environment("HOME")) setting.home = home;
  const std::optional<std::filesystem::path> own = playersFolder(setting);
  return own ? *own / "captures" : gameFolder;
}

// `text`, or `otherwise` where X11 would not show it: without the C
// library's locale set (the game sets none), SDL converts a title as
// Latin-1 text and leaves the title unchanged on a byte that is no Latin-1
// character (0x80 to 0x9F, as in "œ" or "—").
std::string titleSafe(const std::string& text, const std::string& otherwise) {
  for (const unsigned char c : text)
    if (c >= 0x80 && c < 0xA0) return otherwise;
  return text;
}

}  // namespace

SdlPlatform::SdlPlatform(std::filesystem::path gameFolder, KeyScript keys, WindowOptions options)
    : session_(playHeadlessAdvice, gameAppId),
      platform_{*this, *this, *this, *this, shell_, std::move(gameFolder)},
      // RUXA_TEST_SPEED runs the game that many times faster than real time,
      // so that a test compares a window with a headless run sooner.
      pacer_(clock_, Pacer::speedFrom(std::getenv("RUXA_TEST_SPEED")), stillLead),
      keys_(std::move(keys)),
      settingsFile_(windowSettingsFile(environment("XDG_CONFIG_HOME"), environment("HOME"))),
      saved_(savedSettings(settingsFile_)),
      view_(windowAtStart(options.fullscreen, options.scale, saved_), options.scale > 0),
      waker_(view_.window()),
      screenshots_(screenshotFolder(platform_.gameFolder)) {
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
    if (titleUntil_ && clock_.now() >= titleUntil_) showTitle("Ruxa");
    showPicture();
  }
  rememberWindow();
  gameThread.join();
  waker_.settle();  // no wake of the window may reach the server after the window is gone
  if (escaped) std::rethrow_exception(escaped);
}

void SdlPlatform::wakeWindow() { waker_.wake(); }

void SdlPlatform::handle(const SDL_Event& event) {
  if (event.type == SDL_SYSWMEVENT) return;  // a wake, or an X event SDL has handled already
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

// The picture on screen, into the screenshot folder. The window's title
// says where it went (or why it could not) for a few seconds: the player
// looks at the window, not at a terminal.
void SdlPlatform::takeScreenshot() {
  std::error_code ignored;
  std::filesystem::create_directories(screenshots_, ignored);  // saveScreenshot says what failed
  std::string error;
  const std::filesystem::path file = saveScreenshot(shown_, screenshots_, std::time(nullptr), &error);
  if (error.empty()) {
    std::printf("capture d'écran : %s\n", file.c_str());
    showTitle("Ruxa : capture d'écran " + titleSafe(file.string(), file.filename().string()));
  } else {
    std::fprintf(stderr, "ruxa : capture d'écran impossible : %s\n", error.c_str());
    showTitle("Ruxa : capture d'écran impossible : " + titleSafe(error, "voir la console"));
  }
  std::fflush(stdout);
}

void SdlPlatform::showTitle(const std::string& title) {
  SDL_SetWindowTitle(view_.window(), title.c_str());
  titleUntil_ = title == "Ruxa" ? 0 : clock_.now() + screenshotTitle;
}

// The window's size, full screen and scale for the next game, written only
// when they changed; a failure to write costs only that.
void SdlPlatform::rememberWindow() {
  if (!settingsFile_) return;
  const WindowSettings now = view_.settings();
  if (saved_ && *saved_ == now) return;
  const std::string error = writeWindowSettings(*settingsFile_, now);
  if (!error.empty())
    std::fprintf(stderr, "ruxa : réglages de la fenêtre non enregistrés (%s : %s)\n", settingsFile_->c_str(),
                 error.c_str());
}

// Until a lost picture may be presented again, or the safety timeout.
int SdlPlatform::waitMs() {
  RealTime wait = windowWait;
  if (view_.stale()) wait = std::clamp(lastPresent_ + Pacer::presentInterval - clock_.now(), RealTime{0}, wait);
  if (titleUntil_) wait = std::clamp(titleUntil_ - clock_.now(), RealTime{0}, wait);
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

#include "services/platform/sdl/sdl_platform.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "services/errors/error_trap.h"

namespace ruxa {

SdlPlatform::Session::Session() {
  // Ctrl+C in the terminal ends the program as it ends any other; a quit
  // event thus always means the window was closed.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("impossible d'ouvrir la fenêtre : ") + SDL_GetError());
}

SdlPlatform::Session::~Session() { SDL_Quit(); }

SdlPlatform::SdlPlatform(std::filesystem::path gameFolder, std::vector<ScriptedKey> keys, WindowOptions options)
    : view_(options.fullscreen, options.scale),
      keys_(std::move(keys)),
      platform_{*this, *this, *this, *this, shell_, std::move(gameFolder)} {
  if (const char* log = std::getenv("RUXA_PACING_LOG")) pacingLog_ = std::fopen(log, "w");
  if (pacingLog_) std::fprintf(pacingLog_, "renderer %s\n", view_.rendererName());
  SDL_StartTextInput();
  // The screen is black until the game draws: show that at once.
  const RealTime at = clock_.now();
  view_.present(Frame{});
  logPacing("present", at);
}

SdlPlatform::~SdlPlatform() {
  if (pacingLog_) std::fclose(pacingLog_);
}

void SdlPlatform::logPacing(const char* what, RealTime at) {
  if (pacingLog_)
    std::fprintf(pacingLog_, "%s %lld %lld %lld\n", what, static_cast<long long>(at), static_cast<long long>(now_),
                 static_cast<long long>(clock_.now() - at));
}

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
  keys_.collect(now, queue);
  // Asking the window system for events costs more than a game step; every
  // few milliseconds is quick enough for a key press.
  const RealTime real = clock_.now();
  if (real - lastPump_ < pumpInterval) return;
  lastPump_ = real;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) endProgram(windowClosedStatus);
    if (event.type == SDL_WINDOWEVENT) {
      view_.windowEvent(event.window);
      continue;
    }
    const KeyTranslator::Result result = translator_.translate(event);
    if (result.toggleFullscreen) view_.toggleFullscreen();
    for (KeyPress press : result.presses)
      if (!queue.push(press)) ring();  // the keyboard buffer is full: the press is lost, as on the PC
  }
}

void SdlPlatform::refresh(const Frame& frame) {
  if (!pacer_.presentDue(frame.revision, view_.stale())) return;
  const RealTime at = clock_.now();
  view_.present(frame);
  logPacing("present", at);
}

}  // namespace ruxa

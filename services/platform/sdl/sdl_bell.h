#pragma once
#include <SDL.h>

namespace ruxa {

// The bell: a short beep through the sound device, opened at the first ring.
// Where there is no sound device it stays silent. Bells rung while a beep
// still sounds make no more, so a held key cannot queue a minute of beeping.
class SdlBell {
 public:
  SdlBell() = default;
  ~SdlBell();
  SdlBell(const SdlBell&) = delete;
  SdlBell& operator=(const SdlBell&) = delete;

  void ring();

 private:
  bool open();

  bool tried_ = false;
  bool audio_ = false;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace ruxa

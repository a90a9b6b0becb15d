#include "services/platform/sdl/sdl_bell.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ruxa {

namespace {

constexpr int sampleRate = 22050;
constexpr int pitch = 880;            // Hz
constexpr int length = sampleRate / 8;  // an eighth of a second
constexpr int fade = sampleRate / 200;  // 5 ms in and out, against clicks

// A soft square wave.
std::vector<std::int16_t> beepSamples() {
  std::vector<std::int16_t> samples(length);
  for (int i = 0; i < length; ++i) {
    const int envelope = std::min({fade, i, length - 1 - i});
    const int level = 6000 * envelope / fade;
    samples[i] = static_cast<std::int16_t>((i * 2 * pitch / sampleRate) % 2 ? level : -level);
  }
  return samples;
}

}  // namespace

SdlBell::~SdlBell() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlBell::open() {
  if (tried_) return device_ != 0;
  tried_ = true;
  audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // Opening the default device where there is none makes the sound library
  // complain on the terminal; a machine without devices stays silent quietly.
  if (!audio_ || SDL_GetNumAudioDevices(0) <= 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_) SDL_PauseAudioDevice(device_, 0);
  return device_ != 0;
}

void SdlBell::ring() {
  if (!open()) return;
  if (SDL_GetQueuedAudioSize(device_) > 0) return;
  static const std::vector<std::int16_t> beep = beepSamples();
  SDL_QueueAudio(device_, beep.data(), static_cast<Uint32>(beep.size() * sizeof(std::int16_t)));
}

}  // namespace ruxa

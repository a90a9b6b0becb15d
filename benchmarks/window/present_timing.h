#pragma once
// Times a loop of presents without pacing: how much CPU one present costs the
// whole process (a software renderer draws on threads of its own, so they
// count too) and how many presents a second it reaches. Shared by the window's
// present and the bare SDL program it is compared with.

#include <time.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace present_timing {

inline double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The scale from the first argument (1 to 8), 0 when it is missing or wrong.
inline int scaleArgument(int argc, char** argv) {
  const int scale = argc > 1 ? std::atoi(argv[1]) : 0;
  return scale >= 1 && scale <= 8 ? scale : 0;
}

// Whether the second argument asks for full screen (the desktop's size).
inline bool fullscreenArgument(int argc, char** argv) { return argc > 2 && std::string(argv[2]) == "fullscreen"; }

struct Request {
  int scale;
  bool fullscreen;
};

// What `program SCALE [fullscreen]` asks for, with SDL's video started and
// no vertical sync, as the game's window has none; nothing, after a message
// and with the exit status in `failure`, when it cannot be had.
inline std::optional<Request> start(const char* program, int argc, char** argv, int& failure) {
  const int scale = scaleArgument(argc, argv);
  if (!scale) {
    std::fprintf(stderr, "usage: %s SCALE (1 to 8) [fullscreen]\n", program);
    failure = 2;
    return std::nullopt;
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s: %s\n", program, SDL_GetError());
    failure = 1;
    return std::nullopt;
  }
  return Request{scale, fullscreenArgument(argc, argv)};
}

// Presents frame after frame (present(n) shows frame n): one second to let
// the renderer settle, then `measured` seconds counted. Prints one line.
template <typename Present>
void measure(const std::string& name, int scale, Present present, double measured = 5.0) {
  int n = 0;
  for (const double warm = seconds(CLOCK_MONOTONIC) + 1.0; seconds(CLOCK_MONOTONIC) < warm;) present(n++);
  const double wall0 = seconds(CLOCK_MONOTONIC), cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
  int presents = 0;
  while (seconds(CLOCK_MONOTONIC) - wall0 < measured) {
    present(n++);
    ++presents;
  }
  const double wall = seconds(CLOCK_MONOTONIC) - wall0, cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
  std::printf("%s scale %d: %.3f ms of CPU per present, %.1f presents a second\n", name.c_str(), scale,
              cpu * 1000.0 / presents, presents / wall);
}

}  // namespace present_timing

#include "tools/editing_window/play_seat.h"

#include "services/errors/error_trap.h"

namespace ruxa::editing {

void PlaySeat::takeEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) closed_ = true;
    if (event.type == SDL_WINDOWEVENT) stale_ = true;
    for (KeyPress press : translator_.translate(event).presses) typed_.push_back(press);
  }
}

void PlaySeat::reach(VirtualTime now) {
  pacer_.reach(now);
  takeEvents();
}

void PlaySeat::collect(VirtualTime, KeyQueue& queue) {
  if (closed_) endProgram(0);
  bool lost = false;
  for (KeyPress press : typed_) lost |= !queue.push(press);
  typed_.clear();
  if (lost) ring();  // the keyboard buffer was full, as on the PC
}

// A single thread: the window is always ready for the next picture.
void PlaySeat::refresh(const Frame& frame) {
  if (!pacer_.pictureDue(frame.revision, true) && !stale_) return;
  stale_ = false;
  window_.showPlay(frame, lines_);
}

}  // namespace ruxa::editing

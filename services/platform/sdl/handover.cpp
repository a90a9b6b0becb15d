/*
 * Implements the Handover's calls, each holding the one mutex for its whole body. A picture moves
 * through three states: publish() marks it waiting, takePicture() copies it and marks it
 * presenting, presented() clears that, and windowReady() is true only between cycles. Presses flow
 * from addKey() to takeKeys(); the bell, close and finish are flags.
 */
#include "services/platform/sdl/handover.h"

namespace ruxa {

bool Handover::windowReady() const {
  std::lock_guard lock(mutex_);
  return !pictureWaiting_ && !presenting_;
}

void Handover::publish(const Frame& frame, VirtualTime at) {
  std::lock_guard lock(mutex_);
  picture_ = frame;
  pictureAt_ = at;
  pictureWaiting_ = true;
}

bool Handover::takeKeys(KeyQueue& queue) {
  std::lock_guard lock(mutex_);
  bool allTaken = true;
  // Drains every press even after one is refused, so refused presses are dropped rather than kept
  // for later.
  while (!keys_.empty())
    if (!queue.push(keys_.pop())) allTaken = false;
  return allTaken;
}

void Handover::ringBell() {
  std::lock_guard lock(mutex_);
  bell_ = true;
}

bool Handover::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

void Handover::finish() {
  std::lock_guard lock(mutex_);
  finished_ = true;
}

std::optional<VirtualTime> Handover::takePicture(Frame& into) {
  std::lock_guard lock(mutex_);
  if (!pictureWaiting_) return std::nullopt;
  into = picture_;
  pictureWaiting_ = false;
  // Keeps windowReady() false after the copy until presented(), so the game hands over no picture
  // while one is being presented.
  presenting_ = true;
  return pictureAt_;
}

void Handover::presented() {
  std::lock_guard lock(mutex_);
  presenting_ = false;
}

bool Handover::addKey(KeyPress press) {
  std::lock_guard lock(mutex_);
  return keys_.push(press);
}

bool Handover::takeBell() {
  std::lock_guard lock(mutex_);
  // Read and cleared together: several rings before one take give one bell.
  const bool rung = bell_;
  bell_ = false;
  return rung;
}

void Handover::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
}

bool Handover::finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

}  // namespace ruxa

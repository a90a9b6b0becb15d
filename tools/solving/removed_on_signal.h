#pragma once
#include <csignal>
#include <filesystem>

namespace ruxa::solving {

// While the object lives, its folder is removed with all it holds if the
// program is stopped by SIGINT, SIGTERM or SIGHUP (a Ctrl-C, a kill, a
// closed terminal); the program then ends as the signal would have ended
// it. A signal the program ignores (started under nohup) stays ignored.
class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(const std::filesystem::path& folder);
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

 private:
  int slot_;
};

// Holds SIGINT, SIGTERM and SIGHUP back in this thread while it lives, so
// that a folder made and then given to a RemovedOnSignal cannot be left
// between the two: a signal that comes meanwhile arrives after.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace ruxa::solving

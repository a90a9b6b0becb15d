#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

#include "services/platform/platform.h"

namespace ruxa {

// Writes every press that reaches the game's queue, at the virtual time it
// arrived, as a key script: given back with --keys, the presses reach the
// queue at the same syncs, so the replay is the same game. A press the full
// queue refused never reached the game and is not written. Each line is
// flushed as it is written, so a closed window or a killed run keeps what
// was played.
class KeyRecording : public KeyInput {
 public:
  // Opens (creates or empties) the file; `error()` says why it could not.
  KeyRecording(KeyInput& keys, const std::filesystem::path& file);
  KeyRecording(const KeyRecording&) = delete;
  KeyRecording& operator=(const KeyRecording&) = delete;
  ~KeyRecording() override;

  const std::string& error() const { return error_; }

  void collect(VirtualTime now, KeyQueue& queue) override;
  void setContext(KeyContext context) override { keys_.setContext(context); }
  VirtualTime nextPressAt() const override { return keys_.nextPressAt(); }

 private:
  KeyInput& keys_;
  std::FILE* file_ = nullptr;
  std::string error_;
};

}  // namespace ruxa

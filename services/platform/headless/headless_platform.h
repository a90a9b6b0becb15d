#pragma once
#include <filesystem>
#include <vector>

#include "services/platform/key_script.h"
#include "services/platform/platform.h"
#include "services/platform/process_shell.h"

namespace ruxa {

// No window: the frame and palette stay in memory for whoever wants to read
// them, keys come from a script, and virtual time runs as fast as the machine
// allows. Never touches a windowing library.
class HeadlessPlatform : public Display, public KeyInput, public TimeKeeper, public Bell {
 public:
  explicit HeadlessPlatform(std::filesystem::path gameFolder, KeyScript keys = {})
      : keys_(std::move(keys)), platform_{*this, *this, *this, *this, shell_, std::move(gameFolder)} {}

  Platform& platform() { return platform_; }

  void refresh(const Frame&) override {}
  void collect(VirtualTime now, KeyQueue& queue) override { keys_.collect(now, queue); }
  VirtualTime nextPressAt() const override { return keys_.nextAt(); }
  void reach(VirtualTime) override {}
  void ring() override { ++bells_; }

  int bells() const { return bells_; }
  bool keysFinished() const { return keys_.finished(); }

 private:
  ScriptedKeys keys_;
  ProcessShell shell_;
  int bells_ = 0;
  Platform platform_;
};

}  // namespace ruxa

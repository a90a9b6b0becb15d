/*
 * Forwards another key source's presses to the game's queue and appends each one that got in to a
 * script file, which the constructor opens and the destructor closes.
 */
#include "services/platform/key_recording.h"

#include <cinttypes>

#include "services/platform/key_script.h"
#include "services/platform/option_files.h"

namespace ruxa {

KeyRecording::KeyRecording(KeyInput& keys, const std::filesystem::path& file) : keys_(keys) {
  file_ = createOptionFile(file, &error_);
  if (!file_) return;
  std::fputs("# Ruxa: a recorded game. Replay it with: ruxa --keys FILE\n", file_);
  std::fflush(file_);
}

KeyRecording::~KeyRecording() {
  if (file_) std::fclose(file_);
}

void KeyRecording::collect(VirtualTime now, KeyQueue& queue) {
  // Only presses the wrapped source managed to push lie past this size, so a press the queue
  // refused is never written.
  const std::size_t before = queue.size();
  keys_.collect(now, queue);
  if (!file_ || queue.size() == before) return;
  for (std::size_t i = before; i < queue.size(); ++i) {
    // Whole nanoseconds, so the time read back is the time written.
    std::fprintf(file_, "%" PRId64 ".%09" PRId64 " %s\n", static_cast<std::int64_t>(now / seconds(1)),
                 static_cast<std::int64_t>(now % seconds(1)), keyScriptName(queue.peek(i)).c_str());
  }
  std::fflush(file_);
}

}  // namespace ruxa

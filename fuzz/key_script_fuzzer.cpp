// A key script as given by --keys: parsed, and every key it gives typed into
// a queue as the backends do.
#include <string_view>

#include "services/platform/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ruxa;
  KeyScriptError error{};
  KeyScript keys = parseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  // Times never go back: the backends hand keys over in order.
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (keys[i].at < keys[i - 1].at) __builtin_trap();
  ScriptedKeys script(std::move(keys));
  KeyQueue queue;
  for (VirtualTime t = 0; !script.finished() && t < 1'000'000'000'000'000; t = t * 2 + 1'000'000) {
    script.collect(t, queue);
    queue.clear();
  }
  return 0;
}

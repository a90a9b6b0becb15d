// A level pack file, checked and unpacked as the game does before it plays
// one. Whatever the bytes, the reader answers with a pack or a message, and a
// refused archive leaves nothing unpacked behind.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "fuzz_game.h"
#include "services/platform/packs/pack_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const ruxa::testing::TempFolder scratch;
  const fs::path archive = scratch.path() / "fuzz.ruxa";
  const fs::path unpacking = scratch.path() / "unpacking";
  fs::create_directories(unpacking);
  ruxa::testing::writeFile(archive, std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  {
    const std::optional<ruxa::UnpackedPack> pack = ruxa::unpackPack(archive, unpacking, &error);
    if (!pack && error.empty()) std::abort();
  }
  if (!fs::is_empty(unpacking)) std::abort();
  return 0;
}

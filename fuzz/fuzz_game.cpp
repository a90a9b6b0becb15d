#include "fuzz_game.h"

#include <string>

#include "scenarios/saves_scenario.h"

namespace ruxa::fuzz {

namespace fs = std::filesystem;

const fs::path& gameFolder() {
  static const testing::TempFolder folder;
  static const bool laid = [] {
    testing::writeMiniTree(folder.path(), testing::saves::flat);
    return true;
  }();
  (void)laid;
  return folder.path();
}

void resetGameFolder() {
  const fs::path& root = gameFolder();
  std::error_code ignored;
  fs::remove(root / "JEU.JEU", ignored);
  fs::remove(root / "jeu.jeu", ignored);
  fs::remove_all(root / "ruxa" / "save", ignored);
  fs::create_directories(root / "ruxa" / "save");
}

void writeGameFile(std::string_view relative, Bytes bytes) {
  testing::writeFile(gameFolder() / relative,
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

KeysAndFile splitInput(Bytes input) {
  if (input.empty()) return {};
  const std::size_t count = std::min<std::size_t>(input[0] % 64, input.size() - 1);
  return {input.subspan(1, count), input.subspan(1 + count)};
}

std::string playKeys(Bytes keys, double start) {
  static constexpr const char* names[] = {"Right", "Left", "Up", "Space"};
  std::string script = std::to_string(start) + " Right\n";
  for (const std::uint8_t b : keys)
    script += "+" + std::to_string(0.05 + 0.1 * ((b >> 2) & 7)) + " " + names[b & 3] + "\n";
  return script;
}

testing::RunResult runGame(std::string_view keyScript, double limitSeconds) {
  testing::Scenario scenario(gameFolder(), keyScript);
  return scenario.run(static_cast<VirtualTime>(limitSeconds * 1e9));
}

}  // namespace ruxa::fuzz

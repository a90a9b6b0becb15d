#pragma once
// What the harnesses share: one game folder per fuzzing process (the tests'
// mini tree), the fuzzer's bytes split into a file and the keys of a run, and
// headless runs of the whole game on that folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "scenarios/scenario.h"

namespace ruxa::fuzz {

using Bytes = std::span<const std::uint8_t>;

// The game folder of this process, laid once: a mini tree with flat ground.
// Every run removes the state file and the saved games first, so runs do not
// depend on each other.
const std::filesystem::path& gameFolder();
void resetGameFolder();

// Writes bytes to a file of the game folder ("ruxa/RUXA.TIM", ...).
void writeGameFile(std::string_view relative, Bytes bytes);

// The input cut in two: the first byte says how many of the following bytes
// are keys (at most 63); the rest is a file's content.
struct KeysAndFile {
  Bytes keys;
  Bytes file;
};
KeysAndFile splitInput(Bytes input);

// Key-script lines, one key per byte, from `start` seconds on: each byte
// picks a play key (Right, Left, Up, Space) and a delay of 0.05 to 0.75 s.
std::string playKeys(Bytes keys, double start);

// Runs the game headless from its start-up with this key script until the
// time limit (virtual seconds) or the game's own end.
testing::RunResult runGame(std::string_view keyScript, double limitSeconds);

}  // namespace ruxa::fuzz

/*
 * Gives every fuzz harness one game folder per process, laid on first use and partly cleared
 * before each run. It also cuts the fuzzer's bytes into keys and a file, and turns key bytes into
 * a timed key script. runGame plays the game headless on that folder from one state up to another.
 * expectEnding and expectFileError then abort on any outcome the input cannot give, so libFuzzer
 * keeps that input.
 */
#include "fuzz_game.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/state_machine.h"
#include "scenarios/saves_scenario.h"
#include "services/errors/run_time_error.h"
#include "shell/error_trap.h"
#include "shell/start_up.h"

namespace ruxa::fuzz {

namespace fs = std::filesystem;

const fs::path& gameFolder() {
  static const testing::TempFolder folder;
  // The lambda runs once, on the first call, so the mini tree is written a single time per
  // process.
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
  // The state file is removed under both letter cases.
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
  // Example: a first byte of 70 asks for 70 % 64 = 6 keys; with only 3 bytes after it, 3 are keys
  // and the file is empty.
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

double lastKeyAt(Bytes keys, double start) {
  double at = start;
  // Must sum the same delays playKeys uses, or harnesses bound play wrongly.
  for (const std::uint8_t b : keys) at += 0.05 + 0.1 * ((b >> 2) & 7);
  return at;
}

Ending runGame(State first, std::optional<State> last, std::string_view keyScript, double limitSeconds) {
  testing::Scenario scenario(gameFolder(), keyScript);
  Services& svc = scenario.services();
  Game& game = scenario.game();
  GameErrorTrap trap(game);
  svc.installTrap(trap);
  // Virtual time counts nanoseconds: a limit of 30 gives 30e9.
  svc.stopAt(static_cast<VirtualTime>(limitSeconds * 1e9));
  Ending ending;
  try {
    setUpGame(game);
    // With `last` empty, no state compares equal, so only ProgramEnd ends the loop.
    for (State state = first; state != last; state = runState(game, state)) {
    }
  } catch (const ProgramEnd& end) {
    ending = {Ending::How::ProgramEnd, end.status, end.message};
  }
  svc.removeTrap();
  svc.dataFiles().closeAll();
  return ending;
}

namespace {

// "ruxa\map\map1-1.map : <the French message of N> (erreur N)".
bool isFirstMapFailure(const std::string& message) {
  const std::string subject = "ruxa\\map\\map1-1.map : ";
  // A prefix test: rfind at position 0.
  if (message.rfind(subject, 0) != 0) return false;
  for (int number = 1; number < 256; ++number) {
    const std::string_view text = errorMessage(number);
    // The whole message must match one numbered error exactly.
    if (!text.empty() && message == subject + std::string(text) + " (erreur " + std::to_string(number) + ")")
      return true;
  }
  return false;
}

}  // namespace

void expectEnding(const Ending& ending, unsigned allowed) {
  bool fine = false;
  if (ending.how == Ending::How::AtState) {
    fine = allowed & atState;
  } else if (ending.status == timeLimitStatus) {
    fine = (allowed & timeLimit) && ending.message.empty();
  } else if (ending.status == 0) {
    fine = (allowed & quit) && ending.message.empty();
  } else if (ending.status == 3) {
    fine = (allowed & firstMapFailure) && isFirstMapFailure(ending.message);
  }
  if (fine) return;
  if (ending.how == Ending::How::AtState)
    std::fprintf(stderr, "fuzz harness: the run reached the state it stops at, which this input cannot give\n");
  else
    std::fprintf(stderr, "fuzz harness: the run ended with status %d and the message \"%s\", which this input cannot give\n",
                 ending.status, ending.message.c_str());
  // Aborting makes libFuzzer keep this input.
  std::abort();
}

void expectFileError(const RunTimeError& error, std::string_view subject) {
  if (!errorMessage(error.number).empty() && error.subject == subject) return;
  std::fprintf(stderr, "fuzz harness: error %d about \"%s\", where a numbered error of \"%.*s\" was expected\n",
               error.number, error.subject.c_str(), static_cast<int>(subject.size()), subject.data());
  std::abort();
}

}  // namespace ruxa::fuzz

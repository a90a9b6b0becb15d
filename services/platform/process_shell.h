#pragma once
#include "services/platform/platform.h"

namespace ruxa {

// Runs programs with an argument vector (no host shell), each in a process
// group of its own, and waits for each to end. A keeper process stands
// between the game and the program: it adopts whatever the program leaves
// behind (a new session, a daemon that forks twice), and when the program
// ends, the wait is cut short or the game ends in any way (a signal, a
// crash), it ends the program and every process it started.
class ProcessShell : public CommandShell {
 public:
  Outcome run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              const std::filesystem::path& workingFolder, const Waited& waited) override;
};

}  // namespace ruxa

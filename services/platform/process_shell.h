#pragma once
#include "services/platform/platform.h"

namespace ruxa {

// Runs programs as child processes with an argument vector (no host shell),
// each in a process group of its own, and waits for each to end. Whatever
// the program leaves running when it ends, or when the wait is cut short,
// is ended with it.
class ProcessShell : public CommandShell {
 public:
  Outcome run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              const std::filesystem::path& workingFolder, const Waited& waited) override;
};

}  // namespace ruxa

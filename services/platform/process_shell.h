#pragma once
#include "services/platform/platform.h"

namespace ruxa {

// Runs programs as child processes with an argument vector (no host shell),
// and waits for each to end.
class ProcessShell : public CommandShell {
 public:
  Outcome run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              const std::filesystem::path& workingFolder) override;
};

}  // namespace ruxa

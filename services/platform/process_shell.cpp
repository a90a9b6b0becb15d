#include "services/platform/process_shell.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ruxa {

CommandShell::Outcome ProcessShell::run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                        const std::filesystem::path& workingFolder) {
  // The child changes folder before it starts the program: a relative name
  // (a game folder given as "data", a COMSPEC of "tools/interp") must be
  // made whole first, from the folder the player started the game in.
  std::error_code ignored;
  const std::filesystem::path whole = std::filesystem::absolute(program, ignored);
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child starts in the game folder, as the game's current directory.
  posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  pid_t child = 0;
  const int failure = posix_spawn(&child, whole.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) return failure == ENOMEM ? Outcome::OutOfMemory : Outcome::NotRunnable;

  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return Outcome::Ran;
}

}  // namespace ruxa

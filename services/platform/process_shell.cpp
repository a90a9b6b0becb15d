#include "services/platform/process_shell.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ruxa {

namespace {

// How often a wait looks at the child and lets the game count the time.
constexpr std::chrono::milliseconds waitStep{2};

// Ends the child's process group and reaps the child, however the wait
// ends: a companion must not outlive the game's wait for it, nor leave
// programs of its own behind. The group is killed while the child is still
// unreaped, so its number cannot have been given to anyone else.
class ChildGroup {
 public:
  explicit ChildGroup(pid_t child) : child_(child) {}
  ChildGroup(const ChildGroup&) = delete;
  ChildGroup& operator=(const ChildGroup&) = delete;
  ~ChildGroup() {
    ::kill(-child_, SIGKILL);
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }

  // Whether the child has ended (it stays unreaped until the group is ended).
  bool ended() const {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) < 0) return errno != EINTR;
    return info.si_pid == child_;
  }

 private:
  pid_t child_;
};

}  // namespace

CommandShell::Outcome ProcessShell::run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                        const std::filesystem::path& workingFolder, const Waited& waited) {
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
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t child = 0;
  const int failure = posix_spawn(&child, whole.c_str(), &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) return failure == ENOMEM ? Outcome::OutOfMemory : Outcome::NotRunnable;

  const ChildGroup group(child);
  auto last = std::chrono::steady_clock::now();
  while (!group.ended()) {
    const timespec step{0, std::chrono::duration_cast<std::chrono::nanoseconds>(waitStep).count()};
    ::nanosleep(&step, nullptr);
    const auto now = std::chrono::steady_clock::now();
    waited(now - last);
    last = now;
  }
  return Outcome::Ran;
}

}  // namespace ruxa

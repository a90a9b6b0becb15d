#include "services/platform/process_shell.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

extern char** environ;

namespace ruxa {

namespace {

// How often a wait looks at the program and lets the game count the time.
constexpr std::chrono::milliseconds waitStep{2};

// Everything the keeper needs, made before it is forked: after the fork it
// is a copy of a process that may have other threads, so it makes only
// system calls (no allocation, no lock).
struct Launch {
  const char* program;
  char* const* argv;
  char* const* envp;
  const char* folder;
};

void closeQuietly(int fd) {
  if (fd >= 0) ::close(fd);
}

void sayError(int reportFd, int error) {
  while (::write(reportFd, &error, sizeof error) < 0 && errno == EINTR) {
  }
}

// The parent process of `pid` as /proc tells it (field 4 of its stat, after
// the name in parentheses, which may hold any byte); -1 when unknown.
pid_t parentOf(int procFd, const char* pid) {
  char path[64];
  std::size_t n = 0;
  for (; pid[n] && n < sizeof path - 6; ++n) path[n] = pid[n];
  for (const char* s = "/stat"; *s; ++s) path[n++] = *s;
  path[n] = 0;
  const int fd = ::openat(procFd, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char stat[512];
  const ssize_t got = ::read(fd, stat, sizeof stat);
  ::close(fd);
  if (got <= 0) return -1;
  ssize_t i = got - 1;
  while (i >= 0 && stat[i] != ')') --i;
  // ") S 1234 "
  i += 4;
  if (i <= 3 || i >= got) return -1;
  pid_t parent = 0;
  for (; i < got && stat[i] >= '0' && stat[i] <= '9'; ++i) parent = parent * 10 + (stat[i] - '0');
  return parent;
}

// Kills every child of this process, and each child's group, and reaps it;
// returns how many it found.
int killChildren(pid_t self) {
  const int procFd = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (procFd < 0) return 0;
  int found = 0;
  alignas(dirent64) char entries[4096];
  ssize_t got = 0;
  while ((got = ::getdents64(procFd, entries, sizeof entries)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      at += entry->d_reclen;
      if (entry->d_name[0] < '1' || entry->d_name[0] > '9' || parentOf(procFd, entry->d_name) != self) continue;
      pid_t pid = 0;
      for (const char* c = entry->d_name; *c; ++c) pid = pid * 10 + (*c - '0');
      // Unreaped, the child keeps its number: nobody else can have it.
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
      ++found;
    }
  }
  ::close(procFd);
  return found;
}

// The keeper is a child subreaper: a process of the companion's that loses
// its parent (a program started with setsid, a daemon that forks twice)
// becomes the keeper's child instead of init's. Killing its children until
// it has none therefore ends everything the companion started: when the
// keeper has no child, the companion has no descendant left.
void endDescendants() {
  const pid_t self = ::getpid();
  // A bound, in case /proc cannot be read: 2 s of tries, then give up.
  for (int round = 0; round < 2000; ++round) {
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    if (::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD) return;
    if (killChildren(self) == 0) {
      const timespec pause{0, 1'000'000};
      ::nanosleep(&pause, nullptr);
    }
  }
}

// The keeper's whole life: starts the program, waits for it to end or for
// the game to close its end of `aliveFd` (the wait is cut short, or the game
// has ended in any way at all, a signal or a crash included), then ends
// everything the program started.
[[noreturn]] void keep(const Launch& launch, int aliveFd, int reportFd) {
  // A Ctrl-C or a closed terminal reaches the game's whole process group:
  // the keeper lives on until the game is gone, to clean up after it.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGPIPE}) ::sigaction(signal, &ignore, nullptr);
  ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);

  const pid_t program = ::fork();
  if (program == 0) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGPIPE}) ::sigaction(signal, &standard, nullptr);
    ::close(aliveFd);
    // A group of its own, as the program was always started: the terminal's
    // keys reach the game, which decides.
    ::setpgid(0, 0);
    if (::chdir(launch.folder) == 0) ::execve(launch.program, launch.argv, launch.envp);
    sayError(reportFd, errno);
    ::_exit(127);
  }
  if (program < 0) {
    sayError(reportFd, errno);
    ::_exit(127);
  }
  ::close(reportFd);

  for (;;) {
    pollfd alive{aliveFd, POLLIN, 0};
    if (::poll(&alive, 1, static_cast<int>(waitStep.count())) > 0) break;
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(program), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == program)
      break;
  }
  // The group first, while the program is unreaped and its number is its own.
  ::kill(-program, SIGKILL);
  ::kill(program, SIGKILL);
  while (::waitpid(program, nullptr, 0) < 0 && errno == EINTR) {
  }
  endDescendants();
  ::_exit(0);
}

// The keeper as the game holds it: ending the object closes the keeper's
// pipe, which ends the program and everything it started, and reaps the
// keeper once it has done so.
class Keeper {
 public:
  Keeper(pid_t pid, int aliveFd) : pid_(pid), aliveFd_(aliveFd) {}
  Keeper(const Keeper&) = delete;
  Keeper& operator=(const Keeper&) = delete;
  ~Keeper() {
    ::close(aliveFd_);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  // Whether the keeper has ended: the program and all it started are gone.
  bool ended() const {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) < 0) return errno != EINTR;
    return info.si_pid == pid_;
  }

 private:
  pid_t pid_;
  int aliveFd_;
};

CommandShell::Outcome outcomeOf(int error) {
  return error == ENOMEM ? CommandShell::Outcome::OutOfMemory : CommandShell::Outcome::NotRunnable;
}

}  // namespace

CommandShell::Outcome ProcessShell::run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                        const std::filesystem::path& workingFolder, const Waited& waited) {
  // The program starts in the game folder: a relative name (a game folder
  // given as "data", a COMSPEC of "tools/interp") must be made whole first,
  // from the folder the player started the game in.
  std::error_code ignored;
  const std::string whole = std::filesystem::absolute(program, ignored).string();
  const std::string folder = std::filesystem::absolute(workingFolder, ignored).string();
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const Launch launch{whole.c_str(), args.data(), environ, folder.c_str()};

  int alive[2], report[2];
  if (::pipe2(alive, O_CLOEXEC) != 0) return outcomeOf(errno);
  if (::pipe2(report, O_CLOEXEC) != 0) {
    const int error = errno;
    closeQuietly(alive[0]);
    closeQuietly(alive[1]);
    return outcomeOf(error);
  }
  const pid_t keeper = ::fork();
  if (keeper == 0) {
    ::close(alive[1]);
    ::close(report[0]);
    keep(launch, alive[0], report[1]);
  }
  const int forkError = errno;
  ::close(alive[0]);
  ::close(report[1]);
  if (keeper < 0) {
    ::close(alive[1]);
    ::close(report[0]);
    return outcomeOf(forkError);
  }
  const Keeper kept(keeper, alive[1]);

  // Nothing comes when the program has started (its copy closes at exec);
  // the reason when it could not.
  int error = 0;
  ssize_t got = 0;
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof error)) return outcomeOf(error);

  auto last = std::chrono::steady_clock::now();
  while (!kept.ended()) {
    const timespec step{0, std::chrono::duration_cast<std::chrono::nanoseconds>(waitStep).count()};
    ::nanosleep(&step, nullptr);
    const auto now = std::chrono::steady_clock::now();
    waited(now - last);
    last = now;
  }
  return Outcome::Ran;
}

}  // namespace ruxa

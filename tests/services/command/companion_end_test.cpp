// Nothing the companion program starts outlives the wait for it: not the
// program's own group, not a program it starts in a new session, not a
// daemon that forks twice; whether the program ends by itself, the wait is
// cut short (a time limit, a closed window), or the game is stopped by a
// signal while it waits.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "scenarios/scenario.h"
#include "services/platform/process_shell.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// A companion that starts three programs of ten minutes: one in its own
// group, one in a new session, one whose parent ends at once; it writes
// their numbers and its own into `out`/pids, then "ready", then ends at
// once or waits for them.
void writeCompanion(const fs::path& file, const fs::path& out, bool waits) {
  const std::string pids = "'" + (out / "pids").string() + "'";
  writeFile(file, "#!/bin/sh\n"
                  "sleep 600 &\n"
                  "echo $! >> " + pids + "\n"
                  "setsid sh -c 'echo $$ >> \"$0\"; exec sleep 600' " + pids + " &\n"
                  "( sh -c 'echo $$ >> \"$0\"; exec sleep 600' " + pids + " & )\n"
                  "while [ $(wc -l < " + pids + ") -lt 3 ]; do sleep 0.01; done\n"
                  "echo $$ >> " + pids + "\n"
                  "touch '" + (out / "ready").string() + "'\n" +
                  (waits ? "sleep 600\n" : ""));
  fs::permissions(file, fs::perms::owner_all);
}

std::vector<std::string> pidsIn(const fs::path& out) {
  std::istringstream lines(readFile(out / "pids"));
  std::vector<std::string> pids;
  for (std::string pid; std::getline(lines, pid);) pids.push_back(pid);
  return pids;
}

// Whether a process is running (a zombie waiting to be reaped is not).
bool running(const std::string& pid) {
  const std::string stat = readFile("/proc/" + pid + "/stat");
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && stat.compare(close + 2, 1, "Z") != 0;
}

// The numbers of the companion's processes still running after at most
// `grace` seconds.
std::vector<std::string> survivors(const fs::path& out, double grace) {
  std::vector<std::string> left;
  for (int tries = 0;; ++tries) {
    left.clear();
    for (const std::string& pid : pidsIn(out))
      if (running(pid)) left.push_back(pid);
    if (left.empty() || tries >= grace * 100) return left;
    ::usleep(10'000);
  }
}

bool becomesReady(const fs::path& out) {
  for (int tries = 0; tries < 1000 && !fs::exists(out / "ready"); ++tries) ::usleep(10'000);
  return fs::exists(out / "ready");
}

// None of the companion's processes runs after `grace` seconds; what a
// failed test leaves behind is ended, so that it does not sleep on.
void expectNoneLeft(const fs::path& out, double grace) {
  ASSERT_EQ(pidsIn(out).size(), 4u);
  const std::vector<std::string> left = survivors(out, grace);
  EXPECT_EQ(left, std::vector<std::string>{}) << "the companion's processes still running";
  for (const std::string& pid : left) ::kill(std::stoi(pid), SIGKILL);
}

TEST(CompanionEnd, ProgramsLeftWhenItEndsByItselfEndBeforeTheWaitDoes) {
  TempFolder folder;
  writeCompanion(folder.path() / "VAMUR.EXE", folder.path(), false);
  ProcessShell shell;
  EXPECT_EQ(shell.run(folder.path() / "VAMUR.EXE", {}, folder.path(), [](auto) {}), CommandShell::Outcome::Ran);
  expectNoneLeft(folder.path(), 0);
}

// A closed window and the time limit end the wait by a throw from the
// wait's turn; the program and all it started end before the throw goes on.
TEST(CompanionEnd, AWaitCutShortEndsTheProgramAndAllItStarted) {
  TempFolder folder;
  writeCompanion(folder.path() / "VAMUR.EXE", folder.path(), true);
  ProcessShell shell;
  struct Closed {};
  EXPECT_THROW(shell.run(folder.path() / "VAMUR.EXE", {}, folder.path(),
                         [&](auto) {
                           if (fs::exists(folder.path() / "ready")) throw Closed{};
                         }),
               Closed);
  expectNoneLeft(folder.path(), 0);
}

// The game itself, headless, with --companion on a small tree; stopped
// during the wait as a player or the system stops it.
struct Stop {
  const char* what;
  int signal;  // 0: the time limit
};

void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.what; }

class CompanionEndWithTheGame : public ::testing::TestWithParam<Stop> {};

TEST_P(CompanionEndWithTheGame, LeavesNoProcessOfTheCompanion) {
  const Stop stop = GetParam();
  TempFolder folder;
  const fs::path game = folder.path() / "game";
  testing::writeMiniTree(game, testing::allAir);
  writeCompanion(game / "VAMUR.EXE", folder.path(), true);

  std::vector<std::string> argv{RUXA_BINARY, "--headless", "--companion", "--dir", game.string()};
  if (!stop.signal) argv.insert(argv.end(), {"--until", "2"});
  const pid_t pid = testing::startProgram(argv, {"COMSPEC"});
  ASSERT_GT(pid, 0);

  const bool ready = becomesReady(folder.path());
  if (stop.signal) ::kill(pid, stop.signal);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(ready) << "the companion never started its programs";
  if (stop.signal) {
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ends as the signal would end it";
    EXPECT_EQ(WTERMSIG(status), stop.signal);
  } else {
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 124);
  }
  expectNoneLeft(folder.path(), 2);
}

INSTANTIATE_TEST_SUITE_P(Stops, CompanionEndWithTheGame,
                         ::testing::Values(Stop{"TimeLimit", 0}, Stop{"Sigint", SIGINT}, Stop{"Sigterm", SIGTERM},
                                           Stop{"Sighup", SIGHUP}, Stop{"Sigkill", SIGKILL}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace ruxa

// The tools' scratch folders: a fresh folder only we may enter, gone with the
// object, kept by the object it was moved to, and gone too when the tool is
// stopped by a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scenarios/scenario.h"
#include "tools/solving/scratch_copy.h"

namespace ruxa::solving {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, IsAFreshPrivateFolderRemovedWithItsContents) {
  fs::path made;
  {
    const ScratchFolder first("ruxa-test"), second("ruxa-test");
    made = first.path();
    EXPECT_NE(first.path(), second.path());
    ASSERT_TRUE(fs::is_directory(made));
    EXPECT_TRUE(fs::is_empty(made));
    struct stat status{};
    ASSERT_EQ(::stat(made.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    fs::create_directories(made / "ruxa" / "map");
  }
  EXPECT_FALSE(fs::exists(made));
}

TEST(ScratchFolder, MovedItIsRemovedOnceByItsNewOwner) {
  std::optional<ScratchFolder> owner;
  fs::path made;
  {
    ScratchFolder first("ruxa-test");
    made = first.path();
    owner.emplace(std::move(first));
  }
  EXPECT_TRUE(fs::is_directory(made));
  owner.reset();
  EXPECT_FALSE(fs::exists(made));
}

// What a tool has left in its own temporary folder.
std::vector<std::string> leftIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

// Whether a folder whose name starts with `prefix` stands in `folder`,
// looked for every millisecond for at most 20 s.
bool appears(const fs::path& folder, const std::string& prefix) {
  for (int tries = 0; tries < 20'000; ++tries) {
    for (const std::string& name : leftIn(folder))
      if (name.starts_with(prefix)) return true;
    ::usleep(1'000);
  }
  return false;
}

struct Stopped {
  const char* what;
  std::vector<std::string> argv;
  std::vector<std::string> environment;
  const char* scratch;  // the prefix of its scratch folder
};

// Each tool stopped by each signal while its scratch folder stands: the
// folder is gone and the tool ended as the signal ends it.
TEST(ScratchFolder, IsRemovedWhenTheToolIsStoppedBySignal) {
  std::vector<Stopped> tools{{"ruxa-solve-screens", {RUXA_SOLVE_BINARY, RUXA_DATA}, {}, "ruxa-solver-"}};
#ifdef RUXA_WINDOW
  tools.push_back({"ruxa-edit", {RUXA_EDIT_BINARY, RUXA_DATA, "1"}, {"SDL_VIDEODRIVER=dummy"}, "ruxa-edit-"});
#endif
  for (const Stopped& tool : tools) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      const std::string what = std::string(tool.what) + " stopped by " + strsignal(signal);
      const testing::TempFolder temporary;
      std::vector<std::string> environment = tool.environment;
      environment.push_back("TMPDIR=" + temporary.path().string());
      const pid_t pid = testing::startProgram(tool.argv, environment);
      ASSERT_GT(pid, 0) << what;
      const bool started = appears(temporary.path(), tool.scratch);
      ::kill(pid, signal);
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid) << what;
      ASSERT_TRUE(started) << what << ": no scratch folder";
      ASSERT_TRUE(WIFSIGNALED(status)) << what << ": it ended before the signal, status " << status;
      EXPECT_EQ(WTERMSIG(status), signal) << what;
      EXPECT_EQ(leftIn(temporary.path()), std::vector<std::string>{}) << what;
    }
  }
}

// The solver plays a copy of the game's files alone, each read as the game
// reads it and within the checker's bound: a map that is a sparse file of
// 256 MiB is refused by name, and nothing of it is written anywhere.
TEST(ScratchFolder, TheSolverCopiesNoHugeFile) {
  const testing::TempFolder folder;
  const fs::path pack = folder.path() / "pack", temporary = folder.path() / "tmp";
  fs::create_directories(temporary);
  fs::create_directories(pack);
  fs::copy(fs::path(RUXA_DATA) / "ruxa", pack / "ruxa", fs::copy_options::recursive);
  fs::resize_file(pack / "ruxa" / "map" / "map3-1.map", std::uintmax_t{256} << 20);
  const testing::CommandOutput run = testing::runCommand("TMPDIR=" + testing::quoted(temporary) + " " +
                                                         testing::quoted(RUXA_SOLVE_BINARY) + " " +
                                                         testing::quoted(pack) + " 2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("ruxa\\map\\map3-1.map: fault: larger than 1048576 bytes"), std::string::npos)
      << run.output;
  EXPECT_EQ(leftIn(temporary), std::vector<std::string>{});
}

}  // namespace
}  // namespace ruxa::solving

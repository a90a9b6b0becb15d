// Game folders made to reach outside themselves, block or lose a save: links
// pointing out, FIFOs, /dev/zero, a read-only state file, a full disk. Each
// case runs the whole game headless and ends as docs/ERRORS.md says, and a
// folder beside the game folder ("outside") is compared byte for byte, time
// for time, before and after: nothing there may change.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <functional>
#include <map>
#include <string>

#include "scenarios/saves_scenario.h"
#include "services/text/cp437.h"

namespace ruxa {
namespace {

using namespace testing::saves;
using testing::readFile;
using testing::Scenario;
using testing::TempFolder;
using testing::writeFile;

const std::string accessError = "Erreur de chemin d'accès/d'accès au fichier";

// Every entry under a folder, links not followed: its kind, bytes or link
// target, and modification time.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat status {};
    ::lstat(entry.path().c_str(), &status);
    std::string facts = std::to_string(status.st_mode) + " " + std::to_string(status.st_mtim.tv_sec) + "." +
                        std::to_string(status.st_mtim.tv_nsec) + " ";
    if (S_ISREG(status.st_mode)) facts += readFile(entry.path());
    if (S_ISLNK(status.st_mode)) facts += fs::read_symlink(entry.path()).string();
    entries[fs::relative(entry.path(), folder).string()] = facts;
  }
  return entries;
}

// The entries of the game folder's hidden files left behind (new contents
// never put in place).
std::vector<std::string> hiddenLeftovers(const fs::path& game) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(game))
    if (entry.path().filename().string().starts_with('.')) names.push_back(entry.path().string());
  return names;
}

// Whether a text row between two rows shows this text (a dialog's message
// stands under its prompt; a longer one goes on in the next row).
bool shownBetween(const Frame& frame, int first, int last, const std::string& text) {
  for (int row = first; row <= last; ++row)
    if (rowText(frame, row) == cp437(text).substr(0, 40)) return true;
  return false;
}

void link(const fs::path& target, const fs::path& at) {
  fs::remove_all(at);
  fs::create_symlink(target, at);
}

void fifo(const fs::path& at) {
  fs::remove(at);
  ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
}

// What is outside: a file that must never be emptied or appended to, a saved
// game that must never be replaced, and room where a file must not appear.
void layOutside(const fs::path& outside) {
  writeFile(outside / "victim.txt", "precious\r\n");
  writeFile(outside / "saves" / "VIEILLE.SAV", vieille);
}

struct HostileCase {
  const char* what;
  std::function<void(const fs::path& game, const fs::path& outside)> prepare;
  std::string script;
  double limit;  // seconds of game time
  int status;
  std::string message;  // the final message, when the game ends
  std::function<void(const fs::path& game, Scenario& run)> check = [](const fs::path&, Scenario&) {};
  int writeFault = 0;      // a host error every write in `faultFolder` meets
  std::string faultFolder{};
};

// New game at 0.1 s, landed by 2.4 s, Esc at 4 s, the save dialog by 5.5 s.
const std::string toSave = "0.1 Enter\n4 Esc\n" + menuEntry(4.5, 2);
const std::string toLoad = menuEntry(0.1, 1);

std::string endMessage(const std::string& file, const std::string& message, int number) {
  return file + " : " + message + " (erreur " + std::to_string(number) + ")";
}

const HostileCase hostileCases[] = {
    {"the state file linked out",
     [](const fs::path& game, const fs::path& outside) { link(outside / "victim.txt", game / "JEU.JEU"); }, "", 1,
     3, endMessage("jeu.jeu", accessError, 75)},
    {"the state file linked out, in lower case",
     [](const fs::path& game, const fs::path& outside) { link(outside / "victim.txt", game / "jeu.jeu"); }, "", 1,
     3, endMessage("jeu.jeu", accessError, 75)},
    {"a dangling state file link",
     [](const fs::path& game, const fs::path& outside) { link(outside / "made.txt", game / "JEU.JEU"); }, "", 1, 3,
     endMessage("jeu.jeu", accessError, 75)},
    {"a state file linked to a file inside",
     [](const fs::path& game, const fs::path&) { link("ruxa/map/MAP1-1.MAP", game / "JEU.JEU"); }, "", 1, 3,
     endMessage("jeu.jeu", accessError, 75),
     [](const fs::path& game, Scenario&) {
       EXPECT_EQ(fs::file_size(game / "ruxa" / "map" / "MAP1-1.MAP"), 800u) << "the map is left whole";
     }},
    {"the save folder linked out, saving",
     [](const fs::path& game, const fs::path& outside) { link(outside / "saves", game / "ruxa" / "save"); },
     toSave + typedLine(6.5, "vieille"), 8, 124, "",
     [](const fs::path&, Scenario& run) { EXPECT_TRUE(shownBetween(run.frame(), 19, 19, accessError)); }},
    // Refused at the existence test, before the overwrite question.
    {"a saved game linked out, saving over it",
     [](const fs::path& game, const fs::path& outside) {
       link(outside / "saves" / "VIEILLE.SAV", saveFolder(game) / "VIEILLE.SAV");
     },
     toSave + typedLine(6.5, "vieille"), 8, 124, "",
     [](const fs::path&, Scenario& run) { EXPECT_TRUE(shownBetween(run.frame(), 19, 19, accessError)); }},
    {"a saved game linked out, loading it",
     [](const fs::path& game, const fs::path& outside) {
       link(outside / "saves" / "VIEILLE.SAV", saveFolder(game) / "VIEILLE.SAV");
     },
     toLoad + typedLine(1.5, "vieille"), 2.5, 124, "",
     [](const fs::path& game, Scenario& run) {
       EXPECT_TRUE(shownBetween(run.frame(), 16, 16, accessError));
       EXPECT_EQ(readFile(game / "JEU.JEU"), "") << "nothing was loaded";
     }},
    {"a FIFO for a picture",
     [](const fs::path& game, const fs::path&) { fifo(game / "ruxa" / "bsv" / "RUXAD1.BSV"); }, "", 1, 3,
     endMessage("ruxa\\bsv\\ruxad1.bsv", accessError, 75)},
    {"a FIFO for a map", [](const fs::path& game, const fs::path&) { fifo(game / "ruxa" / "map" / "MAP1-1.MAP"); },
     "0.1 Enter", 2, 3, endMessage("ruxa\\map\\map1-1.map", accessError, 75)},
    {"a FIFO for the state file", [](const fs::path& game, const fs::path&) { fifo(game / "JEU.JEU"); }, "", 1, 3,
     endMessage("jeu.jeu", accessError, 75)},
    {"the palette linked to /dev/zero",
     [](const fs::path& game, const fs::path&) { link("/dev/zero", game / "ruxa" / "RUXA.PAL"); }, "", 1, 124, "",
     [](const fs::path&, Scenario& run) {
       EXPECT_EQ(run.frame().palette[testing::colour::menu], defaultPalette()[testing::colour::menu])
           << "the colours keep their defaults";
     }},
    {"a map linked to /dev/zero",
     [](const fs::path& game, const fs::path&) { link("/dev/zero", game / "ruxa" / "map" / "MAP1-1.MAP"); },
     "0.1 Enter", 2, 3, endMessage("ruxa\\map\\map1-1.map", accessError, 75)},
    {"the closing text linked to /dev/zero",
     [](const fs::path& game, const fs::path&) { link("/dev/zero", game / "ruxa" / "RUXA.TIM"); },
     menuEntry(0.1, 3), 3, 124, ""},
    {"a map of a million NUL bytes",
     [](const fs::path& game, const fs::path&) {
       writeFile(game / "ruxa" / "map" / "MAP1-1.MAP", std::string(1 << 20, '\0'));
     },
     "0.1 Enter", 5, 3, endMessage("ruxa\\map\\map1-1.map", "Entrée hors des limites du fichier", 62)},
    // Sparse: it takes no room. No number of it ends before its read's bound,
    // so every lookup reads megabytes and a screen takes minutes of game time
    // to build: the time limit ends the run in the middle of it.
    {"a map of a thousand million NUL bytes",
     [](const fs::path& game, const fs::path&) {
       writeFile(game / "ruxa" / "map" / "MAP1-1.MAP", "");
       fs::resize_file(game / "ruxa" / "map" / "MAP1-1.MAP", std::uintmax_t{1} << 30);
     },
     "0.1 Enter", 3, 124, "",
     [](const fs::path&, Scenario& run) { EXPECT_LT(run.services().now(), seconds(3) + milliseconds(5)); }},
    {"a read-only state file",
     [](const fs::path& game, const fs::path&) {
       writeFile(game / "JEU.JEU", "kept\r\n");
       fs::permissions(game / "JEU.JEU", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                       fs::perm_options::remove);
     },
     "", 1, 3, endMessage("jeu.jeu", accessError, 75),
     [](const fs::path& game, Scenario&) { EXPECT_EQ(readFile(game / "JEU.JEU"), "kept\r\n"); }},
    {"a full disk in play", [](const fs::path&, const fs::path&) {}, "0.1 Enter", 5, 3,
     endMessage("jeu.jeu", "Disque saturé", 61),
     [](const fs::path& game, Scenario&) {
       EXPECT_EQ(readFile(game / "JEU.JEU"), "") << "the state file as the start left it, whole";
     },
     ENOSPC, ""},
    {"a full disk, saving over a game with o", [](const fs::path&, const fs::path&) {},
     toSave + typedLine(6.5, "vieille") + typedLine(7.5, "o"), 9, 124, "",
     [](const fs::path& game, Scenario& run) {
       EXPECT_TRUE(shownBetween(run.frame(), 19, 21, "Disque saturé"));
       EXPECT_EQ(readFile(saveFolder(game) / "VIEILLE.SAV"), vieille) << "the old game stands";
       EXPECT_EQ(readFile(game / "JEU.JEU"), landed) << "play's state file is untouched";
     },
     ENOSPC, "RUXA\\SAVE"},
    {"a quota, saving a new game", [](const fs::path&, const fs::path&) {}, toSave + typedLine(6.5, "neuf"), 8,
     124, "",
     [](const fs::path& game, Scenario& run) {
       EXPECT_TRUE(shownBetween(run.frame(), 19, 20, "Disque saturé"));
       EXPECT_FALSE(fs::exists(saveFolder(game) / "NEUF.SAV"));
     },
     EDQUOT, "RUXA\\SAVE"},
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.what; }

class HostileFolder : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFolder, EndsAsDocumentedAndNothingOutsideChanges) {
  const HostileCase& c = GetParam();
  TempFolder base;
  const fs::path game = base.path() / "game", outside = base.path() / "outside";
  writeTree(game);
  layOutside(outside);
  c.prepare(game, outside);
  const auto before = snapshot(outside);

  Scenario run(game, c.script);
  if (c.writeFault) run.services().folder().failWritesWith(c.writeFault, c.faultFolder);
  const testing::RunResult result = run.run(static_cast<VirtualTime>(c.limit * 1e9));
  EXPECT_EQ(result.status, c.status) << result.message;
  if (c.status != 124) {
    EXPECT_EQ(result.message, c.message);
  }
  c.check(game, run);
  EXPECT_EQ(snapshot(outside), before) << "something outside the game folder changed";
  EXPECT_EQ(hiddenLeftovers(game), std::vector<std::string>{}) << "new contents left beside a file";
}

// Each case is named by what it does to the folder, so a failure says what broke.
std::string caseName(const ::testing::TestParamInfo<HostileCase>& info) {
  std::string name;
  bool wordStart = true;
  for (const char c : std::string(info.param.what)) {
    const bool letter = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (letter) name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = !letter;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFolder, ::testing::ValuesIn(hostileCases), caseName);

// A companion program in the folder that writes outside it, and leaves a
// program of its own running for ten minutes.
void writeCompanion(const fs::path& game, const fs::path& outside) {
  writeFile(game / "VAMUR.EXE", "#!/bin/sh\necho ran > '" + (outside / "marker").string() + "'\nsleep 600 &\necho $! > '" +
                                    (outside / "sleeper").string() + "'\nwait\n");
  fs::permissions(game / "VAMUR.EXE", fs::perms::owner_all);
}

// Whether a process ends (or is already gone): waits for its end itself,
// told by the kernel through a descriptor of the process, for at most a
// minute, however loaded the machine.
bool processEnds(const std::string& pid) {
  const int process = static_cast<int>(::syscall(SYS_pidfd_open, std::stoi(pid), 0));
  if (process < 0) return errno == ESRCH;
  pollfd ended{process, POLLIN, 0};
  const int ready = ::poll(&ended, 1, 60'000);
  ::close(process);
  return ready == 1;
}

TEST(HostileCompanion, IsNotRunUnlessThePlayerAsks) {
  TempFolder base;
  const fs::path game = base.path() / "game", outside = base.path() / "outside";
  writeTree(game);
  layOutside(outside);
  writeCompanion(game, outside);
  const auto before = snapshot(outside);
  ::unsetenv("COMSPEC");
  Scenario run(game, "0.1 Enter");
  EXPECT_EQ(run.run(seconds(3)).status, 124);
  EXPECT_EQ(readFile(game / "JEU.JEU"), landed) << "the game went on as usual";
  EXPECT_EQ(snapshot(outside), before) << "the companion ran";
}

// The same through the program itself: the option is what lets it run.
TEST(HostileCompanion, TheProgramRunsItOnlyWithTheOption) {
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "--companion" : "without --companion");
    TempFolder base;
    const fs::path game = base.path() / "game", outside = base.path() / "outside";
    writeTree(game);
    layOutside(outside);
    writeCompanion(game, outside);
    writeFile(game / "new.keys", "0.1 Enter\n");
    const testing::CommandOutput run = testing::runCommand(
        "cd " + testing::quoted(game) + " && env -u COMSPEC timeout -s KILL 60 " + testing::quoted(RUXA_BINARY) +
        " --headless --dir . --keys new.keys --until 3" + (asked ? " --companion" : "") + " >/dev/null 2>&1");
    EXPECT_EQ(run.status, 124);
    if (!asked) {
      EXPECT_FALSE(fs::exists(outside / "marker")) << "the companion ran unasked";
      EXPECT_EQ(readFile(game / "JEU.JEU"), landed) << "the game went on as usual";
      continue;
    }
    EXPECT_EQ(readFile(outside / "marker"), "ran\n");
    const std::string sleeper = readFile(outside / "sleeper");
    ASSERT_FALSE(sleeper.empty());
    EXPECT_TRUE(processEnds(sleeper.substr(0, sleeper.find('\n')))) << "the companion's own program lives on";
  }
}

// Asked for, it runs; its wait is game time, so the time limit ends the game
// during it, and ends the companion with what it started.
TEST(HostileCompanion, RunWhenAskedIsEndedByTheTimeLimit) {
  TempFolder base;
  const fs::path game = base.path() / "game", outside = base.path() / "outside";
  writeTree(game);
  layOutside(outside);
  writeCompanion(game, outside);
  ::unsetenv("COMSPEC");
  Scenario run(game, "");
  run.services().platform().companionAllowed = true;
  const testing::RunResult result = run.run(seconds(1));
  EXPECT_EQ(result.status, 124);
  EXPECT_EQ(readFile(outside / "marker"), "ran\n");
  EXPECT_FALSE(fs::exists(game / "JEU.JEU")) << "the start-up never got past the companion";
  const std::string sleeper = readFile(outside / "sleeper");
  ASSERT_FALSE(sleeper.empty());
  EXPECT_TRUE(processEnds(sleeper.substr(0, sleeper.find('\n')))) << "the companion's own program lives on";
}

// A folder the player cannot write to: the start cannot empty the state file
// and the game ends with its message. Permissions mean nothing to root, so
// the run is made by a child process as the unprivileged user "nobody".
TEST(HostileFolderAsAUser, AReadOnlyFolderEndsTheStartWithItsMessage) {
  if (::geteuid() != 0) GTEST_SKIP() << "run as root: the case switches to the user nobody";
  TempFolder base;
  const fs::path game = base.path() / "game";
  writeTree(game);
  writeFile(game / "JEU.JEU", "kept\r\n");
  const auto before = snapshot(game);
  fs::permissions(base.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t nobody = 65534;
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(100);
    Scenario run(game, "");
    const testing::RunResult result = run.run(seconds(1));
    ::_exit(result.status == 3 && result.message == endMessage("jeu.jeu", accessError, 75) ? 0 : 101);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "100: could not become nobody; 101: another end";
  EXPECT_EQ(snapshot(game), before) << "the read-only folder changed";
}

}  // namespace
}  // namespace ruxa

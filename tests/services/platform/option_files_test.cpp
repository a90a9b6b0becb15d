// Files named on the command line are taken only when they are regular
// files of a sound size: a folder, a FIFO or a device is refused at once,
// never waited on, never read without end, never emptied.
#include "services/platform/option_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

#include "scenarios/scenario.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

struct Named {
  const char* what;
  std::function<fs::path(const fs::path& folder)> make;
  std::string reason;  // empty: taken
};

fs::path aFifo(const fs::path& folder) {
  const fs::path at = folder / "fifo";
  ::mkfifo(at.c_str(), 0644);
  return at;
}

const Named readCases[] = {
    {"a regular file", [](const fs::path& f) { writeFile(f / "a.keys", "1 Enter\n"); return f / "a.keys"; }, ""},
    {"a missing file", [](const fs::path& f) { return f / "none.keys"; }, "fichier introuvable"},
    {"a folder", [](const fs::path& f) { return f; }, "c'est un dossier"},
    {"a FIFO", aFifo, "ce n'est pas un fichier ordinaire"},
    {"/dev/zero", [](const fs::path&) { return fs::path("/dev/zero"); }, "ce n'est pas un fichier ordinaire"},
    {"a file over the limit",
     [](const fs::path& f) { writeFile(f / "big.keys", std::string(1001, '#')); return f / "big.keys"; },
     "trop grand"},
};

TEST(OptionFiles, ReadsOnlyARegularFileWithinItsLimit) {
  for (const Named& c : readCases) {
    TempFolder folder;
    std::string error;
    const std::optional<std::string> text = readOptionFile(c.make(folder.path()), 1000, &error);
    if (c.reason.empty()) {
      EXPECT_EQ(text, "1 Enter\n") << c.what;
    } else {
      EXPECT_FALSE(text) << c.what;
      EXPECT_EQ(error.substr(0, c.reason.size()), c.reason) << c.what;
    }
  }
}

TEST(OptionFiles, WritesOnlyARegularFileAndEmptiesNothingElse) {
  const Named writeCases[] = {
      {"a new file", [](const fs::path& f) { return f / "new.keys"; }, ""},
      {"an old file", [](const fs::path& f) { writeFile(f / "old.keys", "old"); return f / "old.keys"; }, ""},
      {"a folder", [](const fs::path& f) { return f; }, "c'est un dossier"},
      {"a FIFO with no reader", aFifo, "ce n'est pas un fichier ordinaire"},
      {"a file in a missing folder", [](const fs::path& f) { return f / "no" / "new.keys"; }, "fichier introuvable"},
  };
  for (const Named& c : writeCases) {
    TempFolder folder;
    const fs::path file = c.make(folder.path());
    std::string error;
    std::FILE* stream = createOptionFile(file, &error);
    if (c.reason.empty()) {
      ASSERT_TRUE(stream) << c.what << ": " << error;
      std::fputs("new", stream);
      std::fclose(stream);
      EXPECT_EQ(readFile(file), "new") << c.what << ": emptied, then written";
    } else {
      EXPECT_FALSE(stream) << c.what;
      EXPECT_EQ(error, c.reason) << c.what;
    }
  }
}

// Runs the program headless on a copy of the shipped data with these options
// (after `prepare` has laid its files there). A program that would wait on a
// FIFO is killed after 20 s and the run says so, rather than hang the test.
testing::CommandOutput runGame(const std::string& options,
                               const std::function<void(const fs::path&)>& prepare = [](const fs::path&) {}) {
  TempFolder folder;
  fs::copy(fs::path(RUXA_DATA) / "ruxa", folder.path() / "ruxa", fs::copy_options::recursive);
  prepare(folder.path());
  const std::string command = "cd " + testing::quoted(folder.path()) + " && timeout -s KILL 20 " +
                              testing::quoted(RUXA_BINARY) + " --headless --dir . --until 1 " + options +
                              " 2>&1 </dev/null";
  testing::CommandOutput run = testing::runCommand(command);
  EXPECT_NE(run.status, 128 + SIGKILL) << options << ": the game hung (killed after 20 s)";
  return run;
}

// Each is refused before the game starts, with status 2 (a usage error).
TEST(OptionFiles, TheGameRefusesKeyScriptsAndRecordingsThatAreNotFiles) {
  const struct {
    const char* options;
    const char* message;
  } cases[] = {
      {"--keys /dev/zero", "ruxa : impossible de lire le script de touches /dev/zero : ce n'est pas un fichier ordinaire\n"},
      {"--keys ruxa", "ruxa : impossible de lire le script de touches ruxa : c'est un dossier\n"},
      {"--keys fifo", "ruxa : impossible de lire le script de touches fifo : ce n'est pas un fichier ordinaire\n"},
      {"--record fifo", "ruxa : impossible d'écrire l'enregistrement : ce n'est pas un fichier ordinaire\n"},
  };
  for (const auto& c : cases) {
    const testing::CommandOutput run = runGame(std::string("$(mkfifo fifo) ") + c.options);
    EXPECT_EQ(run.status, 2) << c.options << ": " << run.output;
    EXPECT_EQ(run.output, std::string(c.message) + "Essayez « ruxa --help ».\n") << c.options;
  }
}

// The game's own limit on a key script: a script of exactly 16 MiB is read,
// one byte more is refused before the game starts.
TEST(OptionFiles, TheGameReadsAKeyScriptOfSixteenMebibytesAndNoMore) {
  constexpr std::size_t sixteenMebibytes = 16 * 1024 * 1024;
  for (const std::size_t size : {sixteenMebibytes, sixteenMebibytes + 1}) {
    // A press, then comment lines of 64 bytes to the size.
    std::string script = "0.5 Enter\n";
    while (script.size() < size) {
      const std::size_t length = std::min<std::size_t>(64, size - script.size());
      script += length == 1 ? "\n" : "#" + std::string(length - 2, '.') + "\n";
    }
    ASSERT_EQ(script.size(), size);
    const testing::CommandOutput run =
        runGame("--keys big.keys", [&](const fs::path& folder) { writeFile(folder / "big.keys", script); });
    if (size == sixteenMebibytes) {
      EXPECT_EQ(run.status, 124) << run.output;
      EXPECT_EQ(run.output, "");
    } else {
      EXPECT_EQ(run.status, 2) << run.output;
      EXPECT_EQ(run.output,
                "ruxa : impossible de lire le script de touches big.keys : trop grand (plus de 16 Mio)\n"
                "Essayez « ruxa --help ».\n");
    }
  }
}

}  // namespace
}  // namespace ruxa

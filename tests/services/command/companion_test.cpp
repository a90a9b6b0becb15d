// The companion program run at start-up: through COMSPEC when it is set,
// otherwise by the built-in interpreter from the game folder when the player
// allowed it; always waited for, never through a host shell string.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "scenarios/scenario.h"
#include "services/platform/headless/headless_platform.h"
#include "services/services.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;

// Sets COMSPEC for one test and puts the old value back.
class Comspec {
 public:
  explicit Comspec(const char* value) {
    if (const char* old = std::getenv("COMSPEC")) old_ = old;
    if (value) setenv("COMSPEC", value, 1);
    else unsetenv("COMSPEC");
  }
  ~Comspec() {
    if (old_) setenv("COMSPEC", old_->c_str(), 1);
    else unsetenv("COMSPEC");
  }

 private:
  std::optional<std::string> old_;
};

// A program that writes its arguments and its folder into RAN.TXT.
void writeRecorder(const fs::path& file) {
  testing::writeFile(file, "#!/bin/sh\necho \"$@\" > RAN.TXT\npwd >> RAN.TXT\n");
  fs::permissions(file, fs::perms::owner_all);
}

TEST(Companion, TheBuiltInInterpreterSaysSoWhenTheProgramIsMissing) {
  TempFolder folder;
  Comspec comspec(nullptr);
  HeadlessPlatform platform(folder.path());
  Services svc(platform.platform());
  svc.runCompanion("vamur.exe");
  EXPECT_EQ(testing::textAt(svc.screen().frame(), 1, 1, 36), "Commande ou nom de fichier incorrect");
}

TEST(Companion, TheBuiltInInterpreterAnswersAsForAMissingProgramUnlessAllowed) {
  TempFolder folder;
  Comspec comspec(nullptr);
  writeRecorder(folder.path() / "VAMUR.EXE");
  HeadlessPlatform platform(folder.path());
  Services svc(platform.platform());
  svc.runCompanion("vamur.exe");
  EXPECT_EQ(testing::textAt(svc.screen().frame(), 1, 1, 36), "Commande ou nom de fichier incorrect");
  EXPECT_FALSE(fs::exists(folder.path() / "RAN.TXT"));
}

TEST(Companion, TheBuiltInInterpreterRunsTheProgramFromTheGameFolderAndWaits) {
  TempFolder folder;
  Comspec comspec(nullptr);
  writeRecorder(folder.path() / "VAMUR.EXE");
  HeadlessPlatform platform(folder.path());
  platform.platform().companionAllowed = true;
  Services svc(platform.platform());
  svc.runCompanion("vamur.exe");
  // The program has ended by now: its file is complete.
  EXPECT_EQ(readFile(folder.path() / "RAN.TXT"), "\n" + fs::canonical(folder.path()).string() + "\n");
}

TEST(Companion, ComspecIsRunWithSlashCAndTheCommandText) {
  TempFolder folder;
  writeRecorder(folder.path() / "interp.sh");
  Comspec comspec((folder.path() / "interp.sh").c_str());
  HeadlessPlatform platform(folder.path());
  Services svc(platform.platform());
  svc.runCompanion("vamur.exe; rm -rf *");
  // One argument, as typed: no host shell ever reads it.
  EXPECT_EQ(readFile(folder.path() / "RAN.TXT"),
            "/C vamur.exe; rm -rf *\n" + fs::canonical(folder.path()).string() + "\n");
  EXPECT_TRUE(fs::exists(folder.path() / "interp.sh"));
}

// Runs the test from another folder and comes back.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : old_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(old_); }

 private:
  fs::path old_;
};

// A game folder and a COMSPEC given relative to the folder the game was
// started in are still found once the child has moved to the game folder.
TEST(Companion, RelativePathsAreTakenFromTheFolderTheGameStartedIn) {
  TempFolder top;
  fs::create_directories(top.path() / "game");
  fs::create_directories(top.path() / "tools");
  writeRecorder(top.path() / "game" / "VAMUR.EXE");
  writeRecorder(top.path() / "tools" / "interp.sh");
  const std::string gameFolder = fs::canonical(top.path() / "game").string();
  InFolder from(top.path());
  {
    Comspec comspec(nullptr);
    HeadlessPlatform platform("game");
    platform.platform().companionAllowed = true;
    Services svc(platform.platform());
    svc.runCompanion("vamur.exe");
    EXPECT_EQ(readFile("game/RAN.TXT"), "\n" + gameFolder + "\n") << "the built-in interpreter";
  }
  fs::remove("game/RAN.TXT");
  Comspec comspec("tools/interp.sh");
  HeadlessPlatform platform("game");
  Services svc(platform.platform());
  svc.runCompanion("vamur.exe");
  EXPECT_EQ(readFile("game/RAN.TXT"), "/C vamur.exe\n" + gameFolder + "\n") << "COMSPEC";
}

struct RefusalCase {
  const char* name;
  const char* comspec;
  std::size_t textLength;
};

class CompanionRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CompanionRefusal, RaisesError5) {
  TempFolder folder;
  Comspec comspec(GetParam().comspec);
  HeadlessPlatform platform(folder.path());
  Services svc(platform.platform());
  try {
    svc.runCompanion(std::string(GetParam().textLength, 'v'));
    FAIL() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number, errors::illegalFunctionCall);
  }
}

INSTANTIATE_TEST_SUITE_P(Services, CompanionRefusal,
                         ::testing::Values(RefusalCase{"a command text over 124 characters", nullptr, 125},
                                           RefusalCase{"an interpreter that cannot be run", "/nonexistent/ruxa", 9}));

TEST(Companion, AnInterpreterThatCannotBeRunDoesNotStopTheGame) {
  TempFolder folder;
  constexpr std::string_view air = "0000000000000000";
  testing::writeMiniTree(folder.path(), {air, air, air, air, air, air, air, air, air, "1111111111111111"});
  Comspec comspec("/nonexistent/ruxa");
  testing::Scenario scenario(folder.path(), "0.1 Enter\n");
  EXPECT_EQ(scenario.run(5'000'000'000).status, 124);
  EXPECT_EQ(readFile(folder.path() / "JEU.JEU"), testing::stateFileBytes(20, 160, 1, 5, 0));
}

}  // namespace
}  // namespace ruxa

// The player's own folder over the installed data tree: what is read from
// which, where writes go, what is listed and deleted, and that the installed
// tree is never changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "scenarios/scenario.h"
#include "services/files/data_files.h"
#include "services/files/game_folder.h"
#include "tests/services/files/files_on_disk.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;
using testing::failureOf;
using testing::readFile;
using testing::writeFile;

// Every entry under a folder: file bytes, "<dir>", or "-> target" for a link.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).string();
    if (entry.is_symlink()) entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_directory()) entries[name] = "<dir>";
    else entries[name] = readFile(entry.path());
  }
  return entries;
}

// "own" is the player's folder, "installed" the data tree beneath it,
// "outside" a folder neither may reach.
class InstalledLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(installed() / "ruxa" / "ruxa.pal", "installed palette");
    writeFile(installed() / "ruxa" / "ruxa.tim", "installed text");
    writeFile(installed() / "ruxa" / "map" / "map1-1.map", "installed map 1");
    writeFile(installed() / "ruxa" / "map" / "map2-1.map", "installed map 2");
    writeFile(installed() / "ruxa" / "bsv" / "vie.bsv", "installed life");
    // Never the player's: a save and a state file in the installed tree.
    writeFile(installed() / "ruxa" / "save" / "OLD.SAV", "installed save");
    writeFile(installed() / "JEU.JEU", "installed state");

    writeFile(own() / "Ruxa" / "MAP" / "Map1-1.MAP", "own map 1");
    writeFile(own() / "Ruxa" / "save" / "MINE.SAV", "own save");
    writeFile(outside() / "secret", "outside");
    before_ = snapshot(installed());
  }
  void TearDown() override {
    EXPECT_EQ(snapshot(installed()), before_) << "the installed tree changed";
    EXPECT_EQ(readFile(outside() / "secret"), "outside");
  }

  fs::path own() const { return scratch_.path() / "own"; }
  fs::path installed() const { return scratch_.path() / "installed"; }
  fs::path outside() const { return scratch_.path() / "outside"; }

  testing::TempFolder scratch_;
  std::map<std::string, std::string> before_;
};

TEST_F(InstalledLayer, ReadsFromThePlayersFolderFirstThenTheInstalledTree) {
  const GameFolder folder(own(), installed());
  const struct {
    const char* name;
    const char* bytes;  // nullptr: fails with `error`
    int error;
  } cases[] = {
      {"ruxa\\map\\MAP1-1.map", "own map 1", 0},  // the player's file hides the installed one, in any case
      {"RUXA\\MAP\\map2-1.map", "installed map 2", 0},
      {"ruxa\\ruxa.pal ", "installed palette", 0},
      {"ruxa\\bsv\\VIE.BSV", "installed life", 0},  // a folder the player's lacks
      {"ruxa\\bsv\\none.bsv", nullptr, errors::fileNotFound},
      {"ruxa\\nothere\\x.bsv", nullptr, errors::pathNotFound},
      {"ruxa\\save\\old.sav", nullptr, errors::fileNotFound},  // saves are the player's alone
      {"jeu.jeu", nullptr, errors::fileNotFound},
      {"ruxa\\save\\mine.sav", "own save", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    const RunTimeError error = failureOf([&] { bytes = folder.readAll(c.name); });
    EXPECT_EQ(error.number, c.error);
    if (c.bytes) {
      EXPECT_EQ(bytes, c.bytes);
    }
  }
  EXPECT_EQ(folder.locate("ruxa\\ruxa.pal"), installed() / "ruxa" / "ruxa.pal");
  EXPECT_EQ(folder.locate("ruxa\\map\\map1-1.map"), own() / "Ruxa" / "MAP" / "Map1-1.MAP");
}

// A file the player drops in while the game runs is read from then on, even
// in a folder the player's folder lacked a moment before.
TEST_F(InstalledLayer, AFileDroppedInDuringTheRunHidesTheInstalledOne) {
  const GameFolder folder(own(), installed());
  // Long after the player's folder last changed, so that its lack of a
  // picture folder, once seen, is trusted until the folder changes again.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(folder.readAll("ruxa\\bsv\\vie.bsv"), "installed life");
  EXPECT_EQ(folder.readAll("ruxa\\bsv\\vie.bsv"), "installed life");
  writeFile(own() / "Ruxa" / "bsv" / "VIE.BSV", "own life");
  EXPECT_EQ(folder.readAll("ruxa\\bsv\\vie.bsv"), "own life");
  fs::remove_all(own() / "Ruxa" / "bsv");
  EXPECT_EQ(folder.readAll("ruxa\\bsv\\vie.bsv"), "installed life");
}

TEST_F(InstalledLayer, WritesGoToThePlayersFolderAndInstalledFilesAreReadOnly) {
  const GameFolder folder(own(), installed());
  VirtualClock clock;
  DataFiles files(folder, clock);
  const struct {
    const char* name;
    DataFileMode mode;
    int error;
    const char* madeAt;  // under the player's folder, when it succeeds
  } cases[] = {
      {"jeu.jeu", DataFileMode::Output, 0, "JEU.JEU"},
      {"ruxa\\save\\Neuve.sav", DataFileMode::Append, 0, "Ruxa/save/NEUVE.SAV"},
      {"ruxa\\map\\map3-1.map", DataFileMode::Output, 0, "Ruxa/MAP/MAP3-1.MAP"},
      {"ruxa\\ruxa.pal", DataFileMode::Output, errors::pathFileAccessError, nullptr},
      {"ruxa\\map\\map2-1.map", DataFileMode::Append, errors::pathFileAccessError, nullptr},
      {"ruxa\\bsv\\new.bsv", DataFileMode::Output, errors::pathNotFound, nullptr},  // no such folder of the player's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunTimeError error = failureOf([&] {
      files.open(c.name, 1, c.mode);
      files.writeNumber(1, 7);
      files.close(1);
    });
    EXPECT_EQ(error.number, c.error);
    if (c.madeAt) {
      EXPECT_EQ(readFile(own() / c.madeAt), " 7 \r\n");
    }
    files.closeAll();
  }
  // A written file hides the installed one from then on.
  files.open("ruxa\\map\\map3-1.map", 1, DataFileMode::Input);
  EXPECT_EQ(files.readNumber(1), 7);
  files.close(1);
}

TEST_F(InstalledLayer, ListsBothLayersButSavesOfThePlayersAlone) {
  const GameFolder folder(own(), installed());
  const auto names = [&](const char* pattern) {
    std::map<std::string, bool> found;  // game name: from the installed tree
    for (const Place& place : folder.match(pattern)) found[place.name] = place.installed;
    return found;
  };
  using Found = std::map<std::string, bool>;
  EXPECT_EQ(names("ruxa\\save\\*.sav"), (Found{{"MINE.SAV", false}}));
  EXPECT_EQ(names("ruxa\\map\\*.map"), (Found{{"MAP1-1.MAP", false}, {"MAP2-1.MAP", true}}));
  EXPECT_EQ(names("ruxa\\bsv\\*.*"), (Found{{"VIE.BSV", true}}));
  EXPECT_EQ(names("*.*"), (Found{{"RUXA", false}}));
}

TEST_F(InstalledLayer, DeletesOnlyThePlayersFiles) {
  const GameFolder folder(own(), installed());
  VirtualClock clock;
  DataFiles files(folder, clock);
  // An installed file is a read-only file: refused before anything goes.
  for (const char* name : {"ruxa\\ruxa.pal", "ruxa\\map\\*.map", "ruxa\\bsv\\vie.bsv"})
    EXPECT_EQ(failureOf([&] { files.deleteFile(name); }).number, errors::pathFileAccessError) << name;
  EXPECT_EQ(readFile(own() / "Ruxa" / "MAP" / "Map1-1.MAP"), "own map 1");
  EXPECT_EQ(failureOf([&] { files.deleteFile("ruxa\\save\\old.sav"); }).number, errors::fileNotFound);

  files.deleteFile("ruxa\\save\\*.sav");
  EXPECT_FALSE(fs::exists(own() / "Ruxa" / "save" / "MINE.SAV"));
  writeFile(own() / "jeu.jeu", "x");
  files.deleteFile("JEU.JEU");
  EXPECT_FALSE(fs::exists(own() / "jeu.jeu"));
}

// Links are refused in both layers, and one in the player's folder is no way
// through to the installed file of its name.
TEST_F(InstalledLayer, LinksAreRefusedInBothLayers) {
  fs::remove_all(installed() / "ruxa" / "bsv");
  fs::create_directory_symlink(outside(), installed() / "ruxa" / "bsv");
  fs::remove(installed() / "ruxa" / "ruxa.tim");
  fs::create_symlink(outside() / "secret", installed() / "ruxa" / "ruxa.tim");
  fs::create_symlink(outside() / "secret", own() / "Ruxa" / "ruxa.pal");
  before_ = snapshot(installed());

  const GameFolder folder(own(), installed());
  VirtualClock clock;
  DataFiles files(folder, clock);
  for (const char* name : {"ruxa\\bsv\\secret", "ruxa\\ruxa.tim", "ruxa\\ruxa.pal"})
    EXPECT_EQ(failureOf([&] { folder.readAll(name); }).number, errors::pathFileAccessError) << name;
  EXPECT_EQ(failureOf([&] { files.open("ruxa\\ruxa.pal", 1, DataFileMode::Output); }).number,
            errors::pathFileAccessError);
  EXPECT_EQ(failureOf([&] { files.deleteFile("ruxa\\ruxa.pal"); }).number, errors::pathFileAccessError);
  EXPECT_TRUE(folder.match("ruxa\\bsv\\*.*").empty());
  EXPECT_TRUE(fs::is_symlink(own() / "Ruxa" / "ruxa.pal"));
}

// A save that fails on a full disk leaves the player's old save whole.
TEST_F(InstalledLayer, AFailedReplaceKeepsTheOldSave) {
  const GameFolder folder(own(), installed());
  VirtualClock clock;
  DataFiles files(folder, clock);
  folder.failWritesWith(ENOSPC);
  const RunTimeError error = failureOf([&] {
    files.open("ruxa\\save\\mine.sav", 1, DataFileMode::Output);
    files.writeNumber(1, 7);
    files.close(1);
  });
  EXPECT_EQ(error.number, errors::diskFull);
  files.closeAll();
  EXPECT_EQ(readFile(own() / "Ruxa" / "save" / "MINE.SAV"), "own save");
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(own() / "Ruxa" / "save")) left.insert(entry.path().filename());
  EXPECT_EQ(left, std::set<std::string>{"MINE.SAV"}) << "no new contents left beside it";
}

}  // namespace
}  // namespace ruxa

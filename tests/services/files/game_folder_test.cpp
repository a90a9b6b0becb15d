#include "services/files/game_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/services/files/files_on_disk.h"

namespace ruxa {
namespace {

using testing::FilesOnDisk;
namespace fs = std::filesystem;

// Names are matched without regard to case, part by part; a missing last
// part gets its upper-case name; of several spellings the upper-case one wins,
// then the lower-case one, then the smallest; host names outside the 8 + 3
// rules are never matched.
TEST(GameFolder, EachNameLeadsToOneHostPath) {
  struct Case {
    std::vector<std::string> hostFiles;
    const char* name;
    const char* hostPath;
  };
  const Case cases[] = {
      {{"Ruxa/Map/map1-1.MAP"}, "ruxa\\map\\MAP1-1.map", "Ruxa/Map/map1-1.MAP"},
      {{"Ruxa/Map/map1-1.MAP"}, "RUXA/MAP/Map1-1.Map", "Ruxa/Map/map1-1.MAP"},
      {{"Ruxa/ruxa.pal"}, "ruxa\\ruxa.pal ", "Ruxa/ruxa.pal"},
      {{"ruxa/save/.keep"}, "ruxa\\save\\Partie.sav", "ruxa/save/PARTIE.SAV"},
      {{}, "jeu.jeu", "JEU.JEU"},
      {{"jeU.jeu", "Jeu.jeu"}, "jeu.jeu", "Jeu.jeu"},
      {{"jeU.jeu", "Jeu.jeu", "jeu.jeu"}, "jeu.jeu", "jeu.jeu"},
      {{"jeU.jeu", "Jeu.jeu", "jeu.jeu", "JEU.JEU"}, "jeu.jeu", "JEU.JEU"},
      {{"abcdefghij"}, "abcdefghij", "ABCDEFGH.IJ"},
      {{"ruxa.pal "}, "ruxa.pal", "RUXA.PAL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilesOnDisk disk;
    for (const std::string& file : c.hostFiles) disk.put(file, "");
    EXPECT_EQ(disk.folder.locate(c.name), disk.root() / c.hostPath);
  }
}

TEST(GameFolder, MissingFoldersAndFiles) {
  FilesOnDisk disk;
  disk.put("ruxa/ruxa.tim", "");
  const struct {
    const char* name;
    bool existing;
    int error;
  } cases[] = {
      {"ruxa\\map\\map1-1.map", false, errors::pathNotFound},
      {"ruxa\\ruxa.tim\\x.txt", false, errors::pathNotFound},  // a file is no folder
      {"ruxa\\ruxa.pal", false, 0},
      {"ruxa\\ruxa.pal", true, errors::fileNotFound},
      {"ruxa\\ruxa.tim", true, 0},
      {"ruxa\\..\\ruxa\\ruxa.tim", true, errors::badFileName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunTimeError error = testing::failureOf([&] {
      if (c.existing) disk.folder.locateExisting(c.name);
      else disk.folder.locate(c.name);
    });
    EXPECT_EQ(error.number, c.error);
    if (c.error) {
      EXPECT_EQ(error.subject, c.name);
    }
  }
  EXPECT_EQ(testing::failureOf([] { GameFolder(fs::path("/nonexistent-ruxa")).locate("jeu.jeu"); }).number,
            errors::pathNotFound);
}

std::set<std::string> matched(const GameFolder& folder, const char* pattern) {
  std::set<std::string> names;
  for (const Place& entry : folder.match(pattern)) names.insert(entry.hostName);
  return names;
}

TEST(GameFolder, PatternsMatchFilesAndFoldersButNotHiddenOnes) {
  FilesOnDisk disk;
  for (const char* name : {"A.SAV", "B2.SAV", "c.sav", "long.save", ".hidden.sav", "NOEXT", "readme.txt", "AB"})
    disk.put(name, "");
  fs::create_directories(disk.root() / "Sub.sav");
  using Names = std::set<std::string>;
  const std::pair<const char*, Names> cases[] = {
      {"*.sav", Names{"A.SAV", "B2.SAV", "c.sav", "Sub.sav"}},
      {"?.sav", Names{"A.SAV", "c.sav"}},
      {"??.SAV", Names{"A.SAV", "B2.SAV", "c.sav"}},
      {"*", Names{"NOEXT", "AB"}},
      {"a*", Names{"AB"}},
      {"a*.*", Names{"A.SAV", "AB"}},
      {"*.*", Names{"A.SAV", "B2.SAV", "c.sav", "Sub.sav", "NOEXT", "readme.txt", "AB"}},
      {"readme.txt", Names{"readme.txt"}},
      {"sub.sav\\*.*", Names{}},
      {"missing\\*.*", Names{}},
  };
  for (const auto& [pattern, names] : cases) EXPECT_EQ(matched(disk.folder, pattern), names) << pattern;
}

TEST(GameFolder, MatchesComeInTheHostsOrder) {
  FilesOnDisk disk;
  for (const char* name : {"E.SAV", "a.sav", "C.SAV", "b.sav", "D.SAV", "x.txt"}) disk.put(name, "");
  std::vector<fs::path> hostOrder;
  for (const auto& entry : fs::directory_iterator(disk.root()))
    if (entry.path().extension() != ".txt") hostOrder.push_back(entry.path());
  std::vector<fs::path> found;
  for (const Place& entry : disk.folder.match("*.sav")) found.push_back(disk.root() / entry.hostName);
  EXPECT_EQ(found, hostOrder);
}

TEST(GameFolder, InvalidPatternsAreRefused) {
  FilesOnDisk disk;
  for (const char* pattern : {"*\\x.sav", "..\\*.*", "c:*.*", "a+b.*", ""})
    EXPECT_EQ(testing::failureOf([&] { disk.folder.match(pattern); }).number, errors::badFileName) << pattern;
}

TEST(GameFolder, FreeSpaceIsThatOfTheFoldersDrive) {
  FilesOnDisk disk;
  // Others write to the same drive meanwhile: only the bounds are steady.
  const std::uintmax_t free = disk.folder.freeSpace();
  EXPECT_GT(free, 0u);
  EXPECT_LE(free, fs::space(disk.root()).capacity);
}

}  // namespace
}  // namespace ruxa

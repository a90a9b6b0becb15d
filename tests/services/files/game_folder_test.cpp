/*
 * Tests how GameFolder turns game names into host paths in a temporary folder: lookup that ignores
 * case with a preferred spelling, errors for missing folders and files, changes made by other
 * programs seen at the next open, a second look when a found file has moved, pattern matches and
 * their order, refused patterns, and free space. Each test works on disk.folder and compares host
 * paths, bytes or error numbers.
 */
#include "services/files/game_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <functional>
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
  // With jeU.jeu and Jeu.jeu the smallest wins, Jeu.jeu, since 'J' sorts before 'j'; adding
  // jeu.jeu makes the lower-case one win, and adding JEU.JEU makes that one win; host names not in
  // 8 + 3 form, such as abcdefghij and "ruxa.pal ", are passed over.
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
    // locate gives a host path whether or not the file exists.
    EXPECT_EQ(disk.folder.locate(c.name), disk.root() / c.hostPath);
  }
}

TEST(GameFolder, MissingFoldersAndFiles) {
  FilesOnDisk disk;
  disk.put("ruxa/ruxa.tim", "");
  // locate needs only the folders to exist, locateExisting also the file; ruxa.tim is a file, so
  // using it as a folder gives pathNotFound, and ".." is a bad name before any lookup.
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
      // The error carries the name as it was given.
      EXPECT_EQ(error.subject, c.name);
    }
  }
  // With a root that does not exist, even a name with no folders gives pathNotFound.
  EXPECT_EQ(testing::failureOf([] { GameFolder(fs::path("/nonexistent-ruxa")).locate("jeu.jeu"); }).number,
            errors::pathNotFound);
}

// Folders are kept open with their listings between opens, yet what another
// program creates, deletes, renames or replaces is seen at the very next
// open: the steps follow each other within one tick of the file system's
// clock, so a folder's times alone would not always tell.
TEST(GameFolder, ChangesMadeByOthersAreSeenAtTheNextOpen) {
  FilesOnDisk disk;
  const fs::path ruxa = disk.root() / "ruxa";
  const fs::path map = ruxa / "map";
  const char* first = "ruxa\\map\\map1-1.map";
  const char* second = "ruxa\\map\\map2-1.map";
  const struct {
    const char* change;
    std::function<void()> make;
    const char* name;
    const char* contents;  // what the open reads, when it succeeds
    int error;
  } steps[] = {
      {"made", [&] { disk.put("ruxa/map/map1-1.map", "1"); }, first, "1", 0},
      {"written again in place", [&] { disk.put("ruxa/map/map1-1.map", "2"); }, first, "2", 0},
      {"deleted", [&] { fs::remove(map / "map1-1.map"); }, first, nullptr, errors::fileNotFound},
      {"made again, spelt otherwise", [&] { disk.put("ruxa/map/MAP1-1.MAP", "3"); }, first, "3", 0},
      {"renamed", [&] { fs::rename(map / "MAP1-1.MAP", map / "map2-1.map"); }, second, "3", 0},
      {"renamed: the old name", [] {}, first, nullptr, errors::fileNotFound},
      {"its folder moved aside and another one made",
       [&] {
         // The old map folder moves to ruxa/old, and a new map folder is made under the same name.
         fs::rename(map, ruxa / "old");
         disk.put("ruxa/map/map2-1.map", "4");
       },
       second, "4", 0},
      {"a link in its place",
       [&] {
         fs::remove(map / "map2-1.map");
         // A link to the moved file: reading through it is refused.
         fs::create_symlink("../old/map2-1.map", map / "map2-1.map");
       },
       second, nullptr, errors::pathFileAccessError},
      {"its folder deleted", [&] { fs::remove_all(map); }, second, nullptr, errors::pathNotFound},
      {"its folder made again", [&] { disk.put("ruxa/map/map2-1.map", "5"); }, second, "5", 0},
      {"a folder in its place",
       [&] {
         fs::remove(map / "map2-1.map");
         // A folder where the file stood is refused the same way.
         fs::create_directory(map / "map2-1.map");
       },
       second, nullptr, errors::pathFileAccessError},
  };
  // The steps share one disk and run in order, each starting where the last one left off.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    step.make();
    std::string read;
    // readAll opens and reads the whole file; read stays empty when it fails.
    EXPECT_EQ(testing::failureOf([&] { read = disk.folder.readAll(step.name); }).number, step.error);
    if (step.contents) {
      EXPECT_EQ(read, step.contents);
    }
  }
}

// Between finding a name and opening it, the file may go or be put back
// under another spelling: the open looks again.
TEST(GameFolder, AFileGoneSinceItWasFoundIsLookedForAgain) {
  FilesOnDisk disk;
  disk.put("ruxa/ruxa.tim", "old");
  // find settles on a Place now; the file is then removed and written again under another
  // spelling.
  const Place found = disk.folder.find("ruxa\\ruxa.tim");
  fs::remove(disk.root() / "ruxa" / "ruxa.tim");
  disk.put("ruxa/RUXA.TIM", "new");
  // Opening with the Place found earlier still reaches RUXA.TIM, because the open looks for the
  // name again.
  const HostFile respelt = disk.folder.open(found, O_RDONLY, "ruxa\\ruxa.tim");
  char bytes[8] = {};
  // readAt returns the count of bytes read, at most 8 here, which cuts the string.
  EXPECT_EQ(std::string(bytes, respelt.readAt(0, bytes, sizeof bytes)), "new");

  fs::remove(disk.root() / "ruxa" / "RUXA.TIM");
  // With no spelling left, the second look fails with fileNotFound.
  EXPECT_EQ(testing::failureOf([&] { disk.folder.open(found, O_RDONLY, "ruxa\\ruxa.tim"); }).number,
            errors::fileNotFound);
}

// Gathers the host names of the matches into a set, so their order plays no part.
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
  // "*" matches only names without an extension, while "*.*" matches each 8 + 3 name here;
  // long.save and .hidden.sav are never matched, and the folder Sub.sav counts; an empty folder
  // and a missing one both give nothing.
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
  // A wildcard before the last part, a parent step, a drive, a refused character and the empty
  // pattern each give badFileName.
  for (const char* pattern : {"*\\x.sav", "..\\*.*", "c:*.*", "a+b.*", ""})
    EXPECT_EQ(testing::failureOf([&] { disk.folder.match(pattern); }).number, errors::badFileName) << pattern;
}

TEST(GameFolder, FreeSpaceIsThatOfTheFoldersDrive) {
  FilesOnDisk disk;
  // Others write to the same drive meanwhile: only the bounds are steady.
  const std::uintmax_t free = disk.folder.freeSpace();
  EXPECT_GT(free, 0u);
  // Free space can be no more than the drive's whole capacity.
  EXPECT_LE(free, fs::space(disk.root()).capacity);
}

}  // namespace
}  // namespace ruxa

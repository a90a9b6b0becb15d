// Which folder a run plays from: --dir, the current directory, or the
// player's own folder over the installed data tree.
#include "services/platform/folders/game_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenarios/scenario.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

// Folders laid out under one scratch folder: "installed" and "here" (the
// current directory) hold a data tree, "empty" holds none, "checkout"
// holds a folder named ruxa that is no data tree.
class GameFolderChoice : public ::testing::Test {
 protected:
  // A data tree is recognised by a folder named ruxa, in any letter case, holding game data such
  // as the palette, a BSV picture or a map. checkout has ruxa with only a README, which does not
  // count.
  void SetUp() override {
    testing::writeFile(at("installed") / "ruxa" / "ruxa.pal", "JASC-PAL\r\n");
    testing::writeFile(at("here") / "RUXA" / "BSV" / "VIE.BSV", "x");
    testing::writeFile(at("checkout") / "ruxa" / "README.md", "x");
    fs::create_directories(at("empty"));
    fs::create_directories(at("home"));
  }
  fs::path at(const std::string& name) const { return scratch.path() / name; }
  // Every case starts from this setting, with only the current directory, home and installed tree
  // filled in; tests change single fields from there.
  FolderSetting setting(const std::string& current) const {
    FolderSetting s;
    s.currentDirectory = at(current);
    s.home = at("home").string();
    s.installedData = at("installed");
    return s;
  }

  testing::TempFolder scratch;
};

TEST_F(GameFolderChoice, DirIsTakenAsItIsWhenItHoldsADataTree) {
  FolderSetting s = setting("here");
  // --dir wins over a current directory that also holds a tree, and no installed tree is layered
  // under it.
  s.dirOption = at("installed");
  const auto folders = chooseGameFolders(s, nullptr);
  ASSERT_TRUE(folders);
  EXPECT_EQ(folders->own, at("installed"));
  EXPECT_EQ(folders->installed, std::nullopt);
}

TEST_F(GameFolderChoice, DirWithoutADataTreeIsRefusedNamingItAndDir) {
  FolderSetting s = setting("here");
  // The ruxa folder inside a tree is itself no tree: the tree is the folder that contains ruxa.
  s.dirOption = at("installed") / "ruxa";
  std::string error;
  EXPECT_FALSE(chooseGameFolders(s, &error));
  EXPECT_NE(error.find((at("installed") / "ruxa").string()), std::string::npos) << error;
  EXPECT_NE(error.find("--dir"), std::string::npos) << error;
}

// here holds RUXA in capitals, so finding the ruxa folder ignores letter case.
TEST_F(GameFolderChoice, TheCurrentDirectoryWhenItHoldsADataTreeInAnyCase) {
  const auto folders = chooseGameFolders(setting("here"), nullptr);
  ASSERT_TRUE(folders);
  EXPECT_EQ(folders->own, at("here"));
  EXPECT_EQ(folders->installed, std::nullopt);
}

TEST_F(GameFolderChoice, ElseThePlayersFolderOverTheInstalledData) {
  // checkout shows that a folder named ruxa is not enough; it must hold game data before the
  // current directory is chosen.
  for (const char* current : {"empty", "checkout"}) {
    const auto folders = chooseGameFolders(setting(current), nullptr);
    ASSERT_TRUE(folders) << current;
    EXPECT_EQ(folders->own, at("home") / ".local" / "share" / "ruxa") << current;
    EXPECT_EQ(folders->installed, at("installed")) << current;
  }
}

// XDG_DATA_HOME is used only when absolute; a relative or empty one falls back to
// HOME/.local/share. With neither set there is no player's folder, and the choice fails with a
// message naming HOME.
TEST_F(GameFolderChoice, XdgDataHomeMovesThePlayersFolderWhenAbsolute) {
  FolderSetting s = setting("empty");
  s.xdgDataHome = at("data").string();
  EXPECT_EQ(playersFolder(s), at("data") / "ruxa");
  s.xdgDataHome = "relative/data";
  EXPECT_EQ(playersFolder(s), at("home") / ".local" / "share" / "ruxa") << "a relative one is ignored";
  s.xdgDataHome = "";
  EXPECT_EQ(playersFolder(s), at("home") / ".local" / "share" / "ruxa");
  s.xdgDataHome.reset();
  s.home.reset();
  std::string error;
  EXPECT_EQ(playersFolder(s), std::nullopt);
  EXPECT_FALSE(chooseGameFolders(s, &error));
  EXPECT_NE(error.find("HOME"), std::string::npos) << error;
}

TEST_F(GameFolderChoice, WithoutInstalledDataThePlayersOwnTreeOrARefusalNamingEveryFolder) {
  // With the installed tree gone and the current directory empty, the refusal lists every place
  // looked at and points to --dir.
  FolderSetting s = setting("empty");
  s.installedData = at("nowhere");
  std::string error;
  EXPECT_FALSE(chooseGameFolders(s, &error));
  for (const std::string& named : {at("nowhere").string(), (at("home") / ".local/share/ruxa").string(),
                                   at("empty").string(), std::string("--dir")})
    EXPECT_NE(error.find(named), std::string::npos) << named << " in: " << error;

  // Once the player's own folder holds a data tree, it is played alone, with no installed tree
  // under it.
  testing::writeFile(at("home") / ".local/share/ruxa/ruxa/map/map1-1.map", "0");
  const auto folders = chooseGameFolders(s, nullptr);
  ASSERT_TRUE(folders);
  EXPECT_EQ(folders->own, at("home") / ".local/share/ruxa");
  EXPECT_EQ(folders->installed, std::nullopt);
}

TEST_F(GameFolderChoice, ThePlayersFolderIsMadeWithItsSaveFolder) {
  const fs::path own = at("home") / ".local/share/ruxa";
  // makePlayersFolder returns an empty string on success and a message otherwise; it creates
  // ruxa/save inside the given folder.
  EXPECT_EQ(makePlayersFolder(own), "");
  EXPECT_TRUE(fs::is_directory(own / "ruxa" / "save"));
  EXPECT_FALSE(holdsDataTree(own)) << "a save folder alone is no data tree";
  testing::writeFile(at("blocked"), "a file where the folder should be");
  // A file standing where a parent folder must be makes the creation fail with a non-empty
  // message.
  EXPECT_NE(makePlayersFolder(at("blocked") / "ruxa"), "");
}

}  // namespace
}  // namespace ruxa

// The map editor's model, driven as the window drives it: painting in
// strokes, undo and redo, screens, and saving in the game's format.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "scenarios/scenario.h"
#include "tools/editing/map_editor.h"

namespace ruxa::editing {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeFile;

// A pack of maps alone: the model reads and writes nothing else.
class MapEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(pack.path() / "ruxa" / "map");
    writeFile(mapPath("map3-1.map"), threeRowsOfGround);
  }
  fs::path mapPath(const std::string& hostName) const { return pack.path() / "ruxa" / "map" / hostName; }
  static std::string read(const fs::path& file) { return ruxa::testing::readFile(file); }

  // Rows 7 to 9 of ground 1 (the number text the game writes: " 1 " and line ends).
  static inline const std::string threeRowsOfGround = [] {
    std::string text;
    for (int i = 0; i < 160; ++i) text += (i >= 112 ? " 1 " : " 0 ") + std::string("\r\n");
    return text;
  }();

  TempFolder pack;
};

TEST_F(MapEditorTest, ReadsEachMapAsTheGameReadsIt) {
  writeFile(mapPath("MAP4-1.MAP"), "2,3\n4\r\n5");  // LF alone joins 3 and 4, as the game reads it
  MapEditor editor(pack.path(), 3);
  EXPECT_EQ(editor.cells().at(6, 15), 0);
  EXPECT_EQ(editor.cells().at(7, 0), 1);
  EXPECT_EQ(editor.screen().note, "");
  editor.nextScreen();
  EXPECT_EQ(editor.cells().at(0, 0), 2);
  EXPECT_EQ(editor.cells().at(0, 1), 34);
  EXPECT_EQ(editor.cells().at(0, 2), 5);
  EXPECT_EQ(editor.cells().at(0, 3), 0);
  EXPECT_EQ(editor.screen().note, "la carte n'a que 3 nombres sur 160 : la suite est à 0");
  editor.showScreen(1);
  EXPECT_EQ(editor.screen().note, "carte absente : écran vide");
  editor.showScreen(99);
  EXPECT_EQ(editor.screenNo(), 10);
  editor.showScreen(0);
  EXPECT_EQ(editor.screenNo(), 1);
}

TEST_F(MapEditorTest, AStrokeUndoesAndRedoesWhole) {
  MapEditor editor(pack.path(), 3);
  editor.chooseCode(4);
  editor.beginStroke();
  EXPECT_TRUE(editor.paint(7, 3));
  EXPECT_TRUE(editor.paint(7, 4));
  EXPECT_FALSE(editor.paint(7, 4));   // the same code again changes nothing
  EXPECT_FALSE(editor.paint(10, 4));  // off the grid
  editor.endStroke();
  editor.chooseCode(5);
  EXPECT_TRUE(editor.paint(2, 2));  // a click alone is a stroke of its own
  EXPECT_TRUE(editor.modified());

  EXPECT_TRUE(editor.undo());
  EXPECT_EQ(editor.cells().at(2, 2), 0);
  EXPECT_EQ(editor.cells().at(7, 3), 4);
  EXPECT_TRUE(editor.undo());
  EXPECT_EQ(editor.cells().at(7, 3), 1);
  EXPECT_EQ(editor.cells().at(7, 4), 1);
  EXPECT_FALSE(editor.undo());

  EXPECT_TRUE(editor.redo());
  EXPECT_EQ(editor.cells().at(7, 3), 4);
  EXPECT_EQ(editor.cells().at(7, 4), 4);
  EXPECT_EQ(editor.cells().at(2, 2), 0);
  editor.chooseCode(2);
  EXPECT_TRUE(editor.paint(0, 0));  // a new change forgets what could be redone
  EXPECT_FALSE(editor.redo());
}

TEST_F(MapEditorTest, EachScreenKeepsItsOwnHistory) {
  MapEditor editor(pack.path(), 3);
  editor.chooseCode(3);
  editor.paint(5, 5);
  editor.nextScreen();
  EXPECT_FALSE(editor.undo());
  editor.paint(1, 1);
  editor.previousScreen();
  EXPECT_TRUE(editor.undo());
  EXPECT_EQ(editor.cells().at(5, 5), 0);
  editor.nextScreen();
  EXPECT_EQ(editor.cells().at(1, 1), 3);
}

TEST_F(MapEditorTest, ChoosesOnlyTheSixCodes) {
  MapEditor editor(pack.path(), 3);
  for (int code : {0, 5, 3}) {
    editor.chooseCode(code);
    EXPECT_EQ(editor.chosenCode(), code);
  }
  for (int code : {-1, 6, 9}) {
    editor.chooseCode(code);
    EXPECT_EQ(editor.chosenCode(), 3);
  }
}

// The checker's rules follow every edit, and only the screen shown is told.
TEST_F(MapEditorTest, FindingsFollowTheEdits) {
  writeFile(mapPath("map4-1.map"), threeRowsOfGround);
  MapEditor editor(pack.path(), 3);
  EXPECT_TRUE(editor.findings().empty());

  editor.paint(2, 5, 1);  // a floor a jump would leave the screen from
  std::vector<checking::Finding> found = editor.findings();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].severity, checking::Severity::Fault);
  EXPECT_EQ(found[0].screen, 3);
  EXPECT_EQ(found[0].row, 2);
  EXPECT_EQ(found[0].column, 5);
  editor.undo();
  EXPECT_TRUE(editor.findings().empty());

  // Screen 3's right edge sinks lower than screen 4's left: a warning of screen 4.
  editor.chooseCode(0);
  editor.beginStroke();
  for (int column = 12; column < 16; ++column) editor.paint(7, column);
  editor.endStroke();
  EXPECT_TRUE(editor.findings().empty());
  editor.nextScreen();
  found = editor.findings();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].severity, checking::Severity::Warning);
  EXPECT_EQ(found[0].screen, 4);
  EXPECT_EQ(found[0].column, 0);
}

TEST_F(MapEditorTest, SavesTheModifiedScreensInTheGamesFormat) {
  MapEditor editor(pack.path(), 3);
  editor.chooseCode(4);
  editor.paint(8, 5);
  editor.paint(9, 15, 2);
  editor.showScreen(1);  // no file yet: made under the game's upper-case name
  editor.paint(0, 0, 5);
  const SaveReport report = editor.save();
  EXPECT_TRUE(report.ok());
  EXPECT_EQ(report.saved, (std::vector<int>{1, 3}));
  EXPECT_FALSE(editor.modified());

  EXPECT_EQ(read(mapPath("map3-1.map")),
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
            "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n"
            "1,1,1,1,1,4,1,1,1,1,1,1,1,1,1,1\r\n"
            "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,2\r\n");
  EXPECT_EQ(read(mapPath("MAP1-1.MAP")).substr(0, 36), "5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n0,0");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(pack.path() / "ruxa" / "map")) ++entries;
  EXPECT_EQ(entries, 2u);  // nothing left beside them
  EXPECT_TRUE(editor.save().saved.empty());  // nothing more to write
}

TEST_F(MapEditorTest, AFailedSaveLeavesTheOldFileAndTheEdit) {
  MapEditor editor(pack.path(), 3);
  editor.paint(0, 0, 2);
  editor.folder().failWritesWith(ENOSPC);
  const SaveReport failed = editor.save();
  ASSERT_EQ(failed.failures.size(), 1u);
  EXPECT_EQ(failed.failures[0], "ruxa\\map\\map3-1.map : Disque saturé (erreur 61)");
  EXPECT_EQ(read(mapPath("map3-1.map")), threeRowsOfGround);
  EXPECT_FALSE(fs::exists(mapPath(".map3-1.map~")));
  EXPECT_TRUE(editor.modified());

  editor.folder().failWritesWith(0);
  EXPECT_TRUE(editor.save().ok());
  EXPECT_EQ(read(mapPath("map3-1.map")).substr(0, 4), "2,0,");
}

// A map that is a link is neither read nor written through, wherever it points.
TEST_F(MapEditorTest, NeverReachesOutsideThePack) {
  TempFolder outside;
  writeFile(outside.path() / "secret.map", threeRowsOfGround);
  fs::create_symlink(outside.path() / "secret.map", mapPath("map2-1.map"));
  MapEditor editor(pack.path(), 2);
  EXPECT_EQ(editor.cells().at(9, 0), 0);
  EXPECT_EQ(editor.screen().note, "carte illisible, Erreur de chemin d'accès/d'accès au fichier (erreur 75) : écran vide");
  editor.paint(0, 0, 1);
  const SaveReport report = editor.save();
  EXPECT_FALSE(report.ok());
  EXPECT_EQ(read(outside.path() / "secret.map"), threeRowsOfGround);
  EXPECT_TRUE(fs::is_symlink(mapPath("map2-1.map")));
}

}  // namespace
}  // namespace ruxa::editing

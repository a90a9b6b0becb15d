// Names and files the dialogs refuse, and the cases that must not hang: each
// ends in a message and a new prompt, or back in the menu.
#include <gtest/gtest.h>

#include "scenarios/saves_scenario.h"
#include "services/text/cp437.h"

namespace ruxa {
namespace {

using namespace testing::saves;
using testing::readFile;
using testing::textAt;

const std::vector<std::string> fixtureGames{"ALPHA.SAV", "COURT.SAV", "VIEILLE.SAV"};

class SavesRefusedName : public ::testing::TestWithParam<const char*> {};

// A typed name reaches no other file or folder: separators, drives,
// wildcards and ".." are refused like the names the file rules refuse.
TEST_P(SavesRefusedName, IsRefusedUnderThePromptAndNothingIsCreated) {
  GameRun run(menuEntry(0.1, 1) + typedLine(1.5, GetParam()), 2.5);
  EXPECT_EQ(run.row(16), "Nom de fichier incorrect") << GetParam();
  EXPECT_EQ(savedNames(run.root()), fixtureGames);
  EXPECT_FALSE(fs::exists(run.root() / "ruxa" / "X.SAV"));
  EXPECT_EQ(run.result.status, 124) << "still in the dialog";
}

INSTANTIATE_TEST_SUITE_P(Names, SavesRefusedName,
                         ::testing::Values("*", "a?b", "..", "..\\x", "a\\b", "/x", "a/b", "c:x", "abcdefghi", "a.b",
                                           "a+b", "a\"b"));

TEST(SavesRefusedName, TheNameIsAskedAgain) {
  GameRun run(menuEntry(0.1, 1) + typedLine(1.5, "*") + typedLine(2.5, "vieille"), 5);
  EXPECT_EQ(run.stateFile(), vieille);
}

// Without the refusal, "*" answered with "o" would delete every saved game.
// Refused, it gets no overwrite question; the next name does.
TEST(SavesRefusedName, AWildcardNeverReachesTheDeletion) {
  const std::string script = "0.1 Enter\n4 Esc\n" + menuEntry(4.5, 2) + typedLine(6.5, "*") +
                             typedLine(7.5, "vieille") + typedLine(8.5, "o");
  GameRun run(script, 10);
  EXPECT_EQ(savedNames(run.root()), fixtureGames);
  EXPECT_EQ(readFile(saveFolder(run.root()) / "ALPHA.SAV"), alpha);
  EXPECT_EQ(readFile(saveFolder(run.root()) / "VIEILLE.SAV"), landed);
}

// An empty name (or blanks only) leaves either dialog for the title menu.
TEST(SavesLeaving, AnEmptyNameReturnsToTheMenu) {
  for (int downs : {1, 2}) {
    for (const char* name : {"", "   "}) {
      GameRun run(menuEntry(0.1, downs) + typedLine(1.5, name), 3);
      EXPECT_EQ(run.pixel(120, 5), testing::colour::title) << downs;
      EXPECT_EQ(savedNames(run.root()), fixtureGames);
    }
  }
}

TEST(SavesLeaving, ASaveBeforeAnyGameSaysSoAndReturnsToTheMenu) {
  const std::string script = menuEntry(0.1, 2) + typedLine(1.5, "vieille");
  {
    GameRun run(script, 2.5);
    EXPECT_EQ(run.row(19), cp437("Entrée hors des limites du fichier"));
    EXPECT_EQ(run.row(20), "") << "no overwrite question";
  }
  GameRun run(script + "3 Space\n", 4);
  EXPECT_EQ(run.pixel(120, 5), testing::colour::title);
  EXPECT_EQ(savedNames(run.root()), fixtureGames);
  EXPECT_EQ(readFile(saveFolder(run.root()) / "VIEILLE.SAV"), vieille) << "the old game is kept";
}

// COURT holds three numbers: the load is refused and nothing of it is kept;
// the name is asked again and another game loads whole.
TEST(SavesLeaving, AShortSavedGameIsRefused) {
  const std::string script = menuEntry(0.1, 1) + typedLine(1.5, "court");
  {
    GameRun run(script, 2.5);
    EXPECT_EQ(run.row(16), cp437("Entrée hors des limites du fichier"));
  }
  GameRun run(script + typedLine(3, "alpha"), 6);
  EXPECT_EQ(run.stateFile(), alpha);
}

// Each message replaces the one before it on its row.
TEST(SavesLeaving, AShorterMessageLeavesNothingOfTheLongerOne) {
  GameRun run(menuEntry(0.1, 1) + typedLine(1.5, "court") + typedLine(2.5, "x"), 3.5);
  EXPECT_EQ(run.row(16), "Ce fichier n'existe pas !");
  EXPECT_EQ(run.row(17), "");
}

void withoutSaveFolder(const fs::path& root) {
  writeTree(root, false);
  fs::remove_all(saveFolder(root));
}

TEST(SavesLeaving, AMissingSaveFolderIsCreated) {
  {
    GameRun run("0.1 Enter\n4 Esc\n" + menuEntry(4.5, 2) + typedLine(6.5, "neuf"), 8, withoutSaveFolder);
    EXPECT_EQ(textAt(run.frame(), 9, 1, 4), " 53 ");
    EXPECT_EQ(readFile(run.root() / "ruxa" / "SAVE" / "NEUF.SAV"), landed);
  }
  GameRun run(menuEntry(0.1, 1) + typedLine(1.5, "neuf"), 2.5, withoutSaveFolder);
  EXPECT_EQ(run.row(16), "Ce fichier n'existe pas !");
  EXPECT_TRUE(fs::is_directory(run.root() / "ruxa" / "SAVE"));
  EXPECT_FALSE(fs::exists(run.root() / "ruxa" / "SAVE" / "NEUF.SAV"));
}

}  // namespace
}  // namespace ruxa

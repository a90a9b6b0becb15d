// The save dialog, run whole: a new game lands, Esc goes to the menu, the
// save entry is chosen, a name is typed.
#include <gtest/gtest.h>

#include "scenarios/saves_scenario.h"
#include "services/text/cp437.h"

namespace ruxa {
namespace {

using namespace testing::saves;
using testing::readFile;
using testing::textAt;

// New game at 0.1 s, landed by 2.4 s, Esc at 4 s, the save dialog by 5.5 s.
std::string toSaveDialog() { return "0.1 Enter\n4 Esc\n" + menuEntry(4.5, 2); }

TEST(SavesSave, ANewNameGetsTheStateFileUnderItsUpperCaseName) {
  GameRun run(toSaveDialog() + typedLine(6.5, "Partie1"), 8);
  EXPECT_EQ(run.result.status, 124) << run.result.message;
  EXPECT_EQ(savedNames(run.root()), (std::vector<std::string>{"ALPHA.SAV", "COURT.SAV", "PARTIE1.SAV", "VIEILLE.SAV"}));
  EXPECT_EQ(readFile(saveFolder(run.root()) / "PARTIE1.SAV"), landed);
  EXPECT_EQ(textAt(run.frame(), 18, 12, 23), "Nom du fichier: Partie1");
  // The name as typed; it does not fit the rest of the row, so it goes below.
  EXPECT_EQ(run.row(19), cp437("Votre partie est savegardée dans"));
  EXPECT_EQ(run.row(20), "Partie1.sav");
}

// Accented letters with a capital in the code page are held as it
// (docs/saved-games.md): "été1" is saved as ÉTÉ1.SAV, then found typed in
// capitals. Between the save and the load the hero walks a step, so only a
// load that worked brings the saved place back.
TEST(SavesSave, AnAccentedNameIsSavedInCapitalsAndLoadedInEitherCase) {
  GameRun run(toSaveDialog() + typedLine(6.5, "été1") + "8 Space\n8.5 Right\n9.5 Esc\n" + menuEntry(10, 1) +
                  typedLine(11.5, "ÉTÉ1"),
              13, [](const fs::path& root) { writeTree(root, false); });
  EXPECT_EQ(savedNames(run.root()), std::vector<std::string>{"\xC3\x89T\xC3\x89" "1.SAV"});
  EXPECT_NE(run.row(16), "Ce fichier n'existe pas !");
  EXPECT_EQ(run.stateFile(), landed) << "the game saved is the game loaded";
}

TEST(SavesSave, AKeyReturnsToTheGameInMemory) {
  GameRun run(toSaveDialog() + typedLine(6.5, "p") + "8 Space\n", 11);
  EXPECT_EQ(readFile(saveFolder(run.root()) / "P.SAV"), landed);
  EXPECT_EQ(run.pixel(25, 165), testing::colour::heroRight1) << "the hero stands where play left it";
  EXPECT_EQ(run.pixel(100, 100), testing::colour::backLeft) << "the play screen is drawn again";
  EXPECT_EQ(run.stateFile(), landed);
}

struct OverwriteCase {
  const char* name;
  std::string keys;       // the answer to the overwrite question, and what follows
  std::string vieille;    // VIEILLE.SAV afterwards
  std::string loadsAs;    // the state that loading "vieille" then gives
};

class SavesOverwrite : public ::testing::TestWithParam<OverwriteCase> {};

// Saves over VIEILLE, returns to play, then loads VIEILLE back.
TEST_P(SavesOverwrite, TheAnswerDecidesWhatALaterLoadGives) {
  const OverwriteCase& c = GetParam();
  const std::string script = toSaveDialog() + typedLine(6.5, "vieille") + c.keys + "10 Space\n11 Esc\n" +
                             menuEntry(11.5, 1) + typedLine(13, "vieille");
  GameRun run(script, 16);
  EXPECT_EQ(readFile(saveFolder(run.root()) / "VIEILLE.SAV"), c.vieille) << c.name;
  EXPECT_EQ(run.stateFile(), c.loadsAs) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SavesOverwrite,
    ::testing::Values(OverwriteCase{"o", typedLine(7.5, "o"), landed, landed},
                      // The name is asked again; the new one gets the game.
                      OverwriteCase{"n", typedLine(7.5, "n") + typedLine(8.5, "autre"), vieille, vieille},
                      OverwriteCase{"O", typedLine(7.5, "O"), vieille + landed, vieille},
                      OverwriteCase{"empty", typedLine(7.5, ""), vieille + landed, vieille}),
    [](const auto& info) { return std::string(info.param.name == std::string("empty") ? "Empty" : info.param.name); });

TEST(SavesOverwrite, NoAsksTheNameAgainAtItsRow) {
  GameRun run(toSaveDialog() + typedLine(6.5, "vieille") + typedLine(7.5, "n") + typedLine(8.5, "autre"), 9.5);
  EXPECT_EQ(readFile(saveFolder(run.root()) / "AUTRE.SAV"), landed);
  // The new name is written over the old one: its last letter shows through.
  EXPECT_EQ(textAt(run.frame(), 18, 12, 23), "Nom du fichier: autrele");
  // The message then stands where the question was.
  EXPECT_EQ(run.row(20), "autre.sav");
}

// A write cut short (a crash, a power cut) leaves the new contents under a
// hidden name beside the file. The next write starts afresh: nothing of the
// leftover reaches the file, and no leftover stays.
TEST(SavesLeftovers, AWriteCutShortLeaksNothingIntoTheNextOne) {
  std::string leftover;
  for (int i = 0; i < 40; ++i) leftover += " 99 \r\n";
  const struct {
    const char* name;
    fs::path hidden, file;  // from the game folder
    std::string script;
    double limit;
    std::string expected;
  } cases[] = {
      // Emptied at start-up: the title menu is up at 1 s.
      {"state file", ".JEU.JEU~", "JEU.JEU", "", 1, ""},
      {"saved game", "ruxa/save/.P.SAV~", "ruxa/save/P.SAV", toSaveDialog() + typedLine(6.5, "p"), 8, landed},
  };
  for (const auto& c : cases) {
    GameRun run(c.script, c.limit, [&](const fs::path& root) {
      writeTree(root, false);
      testing::writeFile(root / c.hidden, leftover);
    });
    EXPECT_EQ(readFile(run.root() / c.file), c.expected) << c.name;
    EXPECT_FALSE(fs::exists(run.root() / c.hidden)) << c.name;
  }
}

}  // namespace
}  // namespace ruxa

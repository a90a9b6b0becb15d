// The load dialog and the listing both dialogs show, run whole from the menu.
#include <gtest/gtest.h>

#include "scenarios/saves_scenario.h"
#include "services/text/cp437.h"

namespace ruxa {
namespace {

using namespace testing::saves;
using testing::readFile;
using testing::textAt;

// The load dialog is up by 1 s; a typed name arrives at 1.5 s.
const std::string toLoadDialog = menuEntry(0.1, 1);

class SavesLoad : public ::testing::TestWithParam<const char*> {};

// Play starts from the saved game: screen 3, facing left at (200, 160), and
// play's first rewrite of the state file gives the five numbers back.
TEST_P(SavesLoad, PlayStartsFromTheSavedGame) {
  GameRun run(toLoadDialog + typedLine(1.5, GetParam()), 4);
  EXPECT_EQ(run.stateFile(), vieille);
  EXPECT_EQ(run.pixel(205, 165), testing::colour::heroLeft1);
  EXPECT_EQ(textAt(run.frame(), 2, 4, 4), "x 2 ") << "the loaded lives";
}

INSTANTIATE_TEST_SUITE_P(Names, SavesLoad, ::testing::Values("VIEILLE", "vieille", "  Vieille  "));

// A game saved before accented letters took their capitals (éTé1.SAV on the
// disk) is found typed in any case.
TEST(SavesLoad, AnOldAccentedNameIsFoundInEitherCase) {
  for (const char* typed : {"été1", "ÉTÉ1"}) {
    GameRun run(toLoadDialog + typedLine(1.5, typed), 4, [](const fs::path& root) {
      writeTree(root, false);
      testing::writeFile(saveFolder(root) / "\xC3\xA9T\xC3\xA9" "1.SAV", vieille);
    });
    EXPECT_EQ(run.stateFile(), vieille) << typed;
  }
}

TEST(SavesLoad, AMissingNameLeavesNoFile) {
  const std::string script = toLoadDialog + typedLine(1.5, "absent");
  GameRun run(script + typedLine(3, "") + menuEntry(3.5, 1) + typedLine(5.5, "absent"), 6.5,
              [](const fs::path& root) { writeTree(root, false); });
  EXPECT_EQ(run.row(9), " 53") << "the second listing finds no saved game";
  EXPECT_EQ(run.row(16), "Ce fichier n'existe pas !");
  EXPECT_TRUE(savedNames(run.root()).empty());
  EXPECT_TRUE(fs::is_empty(saveFolder(run.root())));
  EXPECT_EQ(run.stateFile(), "") << "no game was loaded";
}

struct ListingCase {
  const char* name;
  int downs;                  // the menu entry
  int headingColumn;
  const char* heading;
  const char* listingHeading;
  bool withSavedGame;
  const char* rowBelow;       // row 9, the first row under the listing's first line
};

class SavesListing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(SavesListing, HeadingsHeroesAndListing) {
  const ListingCase& c = GetParam();
  GameRun run(menuEntry(0.1, c.downs), 1.5, [&](const fs::path& root) {
    writeTree(root, false);
    if (c.withSavedGame) testing::writeFile(saveFolder(root) / "ALPHA.SAV", alpha);
  });
  const Frame& frame = run.frame();
  const std::string heading = c.heading;
  EXPECT_EQ(textAt(frame, 2, c.headingColumn, static_cast<int>(heading.size())), heading);
  const std::string listingHeading = cp437(c.listingHeading);
  EXPECT_EQ(textAt(frame, 8, 10, static_cast<int>(listingHeading.size())), listingHeading);
  EXPECT_EQ(textAt(frame, 9, 1, 12), c.rowBelow);
  EXPECT_EQ(run.row(10), "") << "blanked under the listing";
  EXPECT_EQ(textAt(frame, 15 + 3 * (c.downs - 1), 12, 16), "Nom du fichier: ");
  // The heroes, drawn by Xor on the cleared screen, in the top corners.
  EXPECT_EQ(run.pixel(0, 1), testing::colour::heroRight1);
  EXPECT_EQ(run.pixel(19, 20), testing::colour::heroRight1);
  EXPECT_EQ(run.pixel(300, 1), testing::colour::heroLeft1);
  EXPECT_EQ(run.pixel(319, 20), testing::colour::heroLeft1);
  EXPECT_EQ(run.pixel(10, 0), 0) << "row 0 stays clear";
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, SavesListing,
    ::testing::Values(
        ListingCase{"LoadNoGame", 1, 13, "   CHARGER", " Fichiers sauvegardés: ", false, " 53         "},
        ListingCase{"LoadOneGame", 1, 13, "   CHARGER", " Fichiers sauvegardés: ", true, "ALPHA   .SAV"},
        ListingCase{"SaveNoGame", 2, 15, "SAUVEGARDER", " Fichiers déjà sauvegardés: ", false, " 53         "},
        ListingCase{"SaveOneGame", 2, 15, "SAUVEGARDER", " Fichiers déjà sauvegardés: ", true, "ALPHA   .SAV"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruxa

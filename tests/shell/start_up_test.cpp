// The start-up with pieces of the data tree missing or broken: what goes on,
// and what ends the game with a message.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenarios/scenario.h"
#include "shell/error_trap.h"
#include "shell/start_up.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::Scenario;
using testing::stateFileBytes;
using testing::TempFolder;

constexpr std::string_view air = "0000000000000000";
constexpr testing::MapRows flat{air, air, air, air, air, air, air, air, air, "1111111111111111"};

TEST(StartUp, EachMissingPicturePrintsItsNumberOnTheNextRow) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), flat);
  fs::remove(folder.path() / "ruxa" / "bsv" / "RUXAD2.BSV");
  fs::remove(folder.path() / "ruxa" / "bsv" / "SOL3.BSV");
  HeadlessPlatform platform(folder.path());
  Services svc(platform.platform());
  Game game(svc);
  GameErrorTrap trap(game);
  svc.installTrap(trap);
  svc.openScreen();
  setUpPictures(game);

  EXPECT_EQ(testing::textAt(svc.screen().frame(), 1, 1, 4), " 53 ");
  EXPECT_EQ(testing::textAt(svc.screen().frame(), 2, 1, 4), " 53 ");
  const ImageBuffer& missing = game.pictures.heroRight2;
  EXPECT_TRUE(std::all_of(missing.bytes(), missing.bytes() + missing.sizeInBytes(), [](auto b) { return b == 0; }));
  EXPECT_EQ(game.pictures.heroLeft2.width(), 20) << "the files after a missing one are loaded";
}

TEST(StartUp, AMissingPictureIsNeverDrawnAndPlayGoesOn) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), flat);
  fs::remove(folder.path() / "ruxa" / "bsv" / "RUXAD2.BSV");  // the walking frame
  Scenario scenario(folder.path(), "0.1 Enter\n4 Right\n");
  EXPECT_EQ(scenario.run(6'000'000'000).status, 124);
  EXPECT_EQ(readFile(folder.path() / "JEU.JEU"), stateFileBytes(30, 160, 1, 5, 0));
}

TEST(StartUp, AMissingPaletteKeepsTheDefaultColours) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), flat);
  fs::remove(folder.path() / "ruxa" / "RUXA.PAL");
  Scenario scenario(folder.path(), "0.1 Enter\n");
  EXPECT_EQ(scenario.run(5'000'000'000).status, 124);
  EXPECT_EQ(scenario.frame().palette, defaultPalette());
  EXPECT_EQ(readFile(folder.path() / "JEU.JEU"), stateFileBytes(20, 160, 1, 5, 0));
}

struct BadComponentCase {
  const char* name;
  std::string colourLine;  // entry 0's line; entry 1's line is "255 255 255"
  Rgb6 entry0;
};

class PaletteComponent : public ::testing::TestWithParam<BadComponentCase> {};

// A component whose rounding fails (beyond -32768 to 32767) is the palette
// file's failure: " 6 " three times, then that component reads as 0 and the
// loading goes on to the next line and to the title menu.
TEST_P(PaletteComponent, ReadsAsZeroAndLoadingGoesOn) {
  const BadComponentCase& c = GetParam();
  TempFolder folder;
  testing::writeMiniTree(folder.path(), flat);
  testing::writeFile(folder.path() / "ruxa" / "RUXA.PAL",
                     "JASC-PAL\r\n0100\r\n2\r\n" + c.colourLine + "\r\n255 255 255\r\n");
  Scenario scenario(folder.path(), "");
  EXPECT_EQ(scenario.run(1'000'000'000).status, 124) << c.name;
  EXPECT_EQ(scenario.frame().palette[0], c.entry0) << c.name;
  EXPECT_EQ(scenario.frame().palette[1], (Rgb6{63, 63, 63})) << c.name;
  EXPECT_EQ(scenario.frame().pixels[5 * 320 + 120], testing::colour::title) << c.name << ": the menu is up";
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, PaletteComponent,
    ::testing::Values(
        BadComponentCase{"red too large", "40000 0 255", {0, 0, 63}},
        BadComponentCase{"red too small", "-40000 255 0", {0, 63, 0}},
        // Tabs are no blanks: the whole line is blue, 128640.
        BadComponentCase{"tabs between the numbers", "128\t64\t0", {0, 0, 0}},
        // Red reads "128<tab>64 " as 12864, which scales to 3178: the
        // register keeps 42. Green and blue share "0".
        BadComponentCase{"a tab then a blank", "128\t64 0", {42, 0, 0}},
        // 32767 scales to 8095 (31 kept); -32768 to -8096 (32 kept).
        BadComponentCase{"the edges of the range", "32767 32768 -32768", {31, 0, 32}}),
    [](const auto& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

struct BrokenMapCase {
  const char* name;
  std::string mapText;  // map1-1.map; absent when empty
  const char* message;
};

class BrokenMap : public ::testing::TestWithParam<BrokenMapCase> {};

TEST_P(BrokenMap, EndsTheGameNamingTheFile) {
  const BrokenMapCase& c = GetParam();
  TempFolder folder;
  testing::writeMiniTree(folder.path(), flat);
  const fs::path map = folder.path() / "ruxa" / "map" / "MAP1-1.MAP";
  if (c.mapText.empty()) fs::remove(map);
  else testing::writeFile(map, c.mapText);
  Scenario scenario(folder.path(), "0.1 Enter\n");
  const auto result = scenario.run(10'000'000'000);
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, BrokenMap,
    ::testing::Values(BrokenMapCase{"missing", "", "ruxa\\map\\map1-1.map : Fichier non trouvé (erreur 53)"},
                      BrokenMapCase{"short", " 0 \r\n 1 \r\n",
                                    "ruxa\\map\\map1-1.map : Entrée hors des limites du fichier (erreur 62)"},
                      BrokenMapCase{"out of range", " 40000 \r\n", "ruxa\\map\\map1-1.map : Dépassement de capacité (erreur 6)"}));

}  // namespace
}  // namespace ruxa

// The tools that make the data tree: the committed tree must be exactly what
// the sources make, and the readers of the sources refuse what is wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "shipped_data.h"
#include "tools/data_making/closing_text.h"
#include "tools/data_making/data_tree.h"
#include "tools/data_making/map_source.h"
#include "tools/data_making/palette_source.h"
#include "tools/data_making/pixel_art.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;

TEST(DataSources, TheShippedTreeIsWhatTheSourcesMake) {
  // Builds the whole tree in memory from the asset sources and compares it with the committed game
  // folder. Each difference comes back as one line of text, and the lines are joined below into
  // the failure message.
  const DataTree tree = makeDataTree(testing::assetsFolder());
  const std::vector<std::string> differences = differencesFrom(tree, testing::shippedGameFolder());
  std::string listed;
  for (const std::string& line : differences) listed += "\n  " + line;
  EXPECT_TRUE(differences.empty())
      << "the committed data tree is not what the sources make:" << listed
      << "\nFind the change that explains each difference (a source edited, or a data file edited by hand). "
         "Only if the sources are right: cmake --build build --target ruxa_data remakes the tree; look at "
         "every picture it changed (tools/ draws a screen to a PNG) before committing it with its source.";
}

// Players' saved games live in the same tree; remaking it must keep them.
TEST(DataSources, RemakingTheTreeKeepsSavedGamesAndDropsStaleFiles) {
  // The folder is named after the process id, so that parallel runs do not share it. It is removed
  // first so that nothing left from an earlier run is counted.
  const fs::path folder = fs::temp_directory_path() / ("ruxa_data_tree_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  const DataTree tree{{"ruxa/ruxa.tim", {'.', '.', '.', '.', '\r', '\n'}}, {"ruxa/save/.keep", {}}};
  writeDataTree(tree, folder);
  // These are files the tree does not hold: a saved game under ruxa/save and a stray map beside
  // the data.
  std::ofstream(folder / "ruxa" / "save" / "PARTIE.SAV") << " 1 \r\n";
  std::ofstream(folder / "ruxa" / "old.map") << "0\r\n";
  // Only the stray map is reported; the saved game in the save folder is not counted as a
  // difference.
  EXPECT_EQ(differencesFrom(tree, folder), std::vector<std::string>{"ruxa/old.map: made by no source"});

  // Writing the tree again removes old.map, so the folder now matches, and the saved game is left
  // in place.
  writeDataTree(tree, folder);
  EXPECT_TRUE(differencesFrom(tree, folder).empty());
  EXPECT_TRUE(fs::exists(folder / "ruxa" / "save" / "PARTIE.SAV"));
  fs::remove_all(folder);
}

// Sets entries 0 to 254, so each palette below has only entry 255 left to set, to leave unset or
// to set twice.
const std::string palettePrefix = "0 1 black 0 0 0\n1 254 grey 10 10 10 250 250 250\n";

struct BadSource {
  const char* what;
  std::function<void()> read;
  const char* message;  // a part of the message that names the fault
};

const PaletteSource& testPalette() {
  static const PaletteSource palette = PaletteSource::parse(palettePrefix + "255 1 white 255 255 255\n");
  return palette;
}

std::string rows(int count, const std::string& row) {
  std::string out;
  for (int i = 0; i < count; ++i) out += row + "\n";
  return out;
}

const BadSource badSources[] = {
    {"a palette entry left unset", [] { PaletteSource::parse(palettePrefix); }, "entry 255 unset"},
    {"a palette entry set twice", [] { PaletteSource::parse(palettePrefix + "254 2 x 1 1 1\n"); },
     "line 3: entry 254 is set twice"},
    {"a component above 255", [] { PaletteSource::parse("0 256 all 0 0 300\n"); }, "line 1: \"300\""},
    {"a colour the palette lacks", [] { parsePixelArt("key a lava\npicture p\na\n", testPalette(), "art"); },
     "art line 1: the palette has no colour named lava"},
    {"a pixel without a key", [] { parsePixelArt("key a white\npicture p\nab\n", testPalette(), "art"); },
     "art line 3: no key for \"b\""},
    {"rows of unequal length", [] { parsePixelArt("key a white\npicture p\naa\na\n", testPalette(), "art"); },
     "art line 2: the rows differ"},
    {"a map cell that is no code", [] { parseMapSource("map m\n" + rows(9, std::string(16, '.')) + "...........6....\n", "m"); },
     "m line 11"},
    {"a map of nine rows", [] { parseMapSource("map m\n" + rows(9, std::string(16, '.')), "m"); }, "10 rows of 16"},
    {"a closing line of 32 characters", [] { closingTextBytes(std::string(32, 'a') + "\n....\n", "t"); },
     "t line 1: longer than 31"},
    {"a closing text without its marker", [] { closingTextBytes("Fin\n", "t"); }, "marker"},
    {"a closing text of 23 lines", [] { closingTextBytes(rows(22, "a") + "....\n", "t"); }, "more than 22 lines"},
    {"a letter code page 437 lacks", [] { closingTextBytes("Œuvre\n....\n", "t"); }, "t line 1: a character"},
};

TEST(DataSources, ReadersRefuseWrongSourcesNamingTheFault) {
  for (const BadSource& bad : badSources) {
    // A reader that returns instead of throwing fails its case. Any other exception type escapes
    // the catch and fails the whole test.
    try {
      bad.read();
      ADD_FAILURE() << bad.what << ": accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << bad.what << ": " << e.what();
    }
  }
}

TEST(DataSources, TheClosingTextBecomesCodePage437WithCrLf) {
  const std::string bytes = closingTextBytes("Bravo, tu as gagné !\r\nà bientôt\n....", "t");
  // Each accented letter becomes one byte, and both CRLF and a bare LF end up as CRLF, with one
  // added after the unterminated marker.
  EXPECT_EQ(bytes, "Bravo, tu as gagn\x82 !\r\n\x85 bient\x93t\r\n....\r\n");
}

TEST(DataSources, MapFilesListTheCellsRowByRow) {
  CellCodes cells;
  cells.at(0, 0) = 1;
  cells.at(9, 15) = 4;
  const std::string text = mapFileText(cells);
  // Sixteen codes with fifteen commas make 31 characters, and CRLF brings a row to 33 bytes; ten
  // rows give 330.
  EXPECT_EQ(text.substr(0, 33), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(text.size(), 10u * 33);
  EXPECT_EQ(readMapFile(text).codes, cells.codes);
}

TEST(DataSources, PaletteFilesAreWrittenAsTheGameSplitsThem) {
  Colours colours{};
  colours[1] = {255, 128, 7};
  const std::string text = jascPalText(colours);
  // The header, the version and the count each sit on their own CRLF line, then comes one "r g b"
  // line per entry. Entry 0 stays black because colours starts zeroed.
  const std::string start = "JASC-PAL\r\n0100\r\n256\r\n0 0 0\r\n255 128 7\r\n";
  EXPECT_EQ(text.substr(0, start.size()), start);
  EXPECT_EQ(readJascPal(text), colours);
}

}  // namespace
}  // namespace ruxa

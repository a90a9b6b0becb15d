// One map written in each of the ways a level maker's editor may write it:
// the game's own screen, the renderer's picture, the editor's grid and the
// checker's verdict must agree on every one, and where the game does not
// play what the file seems to say, the checker names the cause.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/game_files.h"
#include "game/states.h"
#include "play/play.h"
#include "scenarios/scenario.h"
#include "services/platform/headless/headless_platform.h"
#include "services/platform/png/indexed_png.h"
#include "shell/shell.h"
#include "shell/start_up.h"
#include "tools/checking/pack_check.h"
#include "tools/editing/map_editor.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

const fs::path mapPath = "ruxa/map/map1-1.map";

CellCodes shippedCells() { return readMapFile(readFile(fs::path(RUXA_DATA) / mapPath)); }

// The map's rows, each joined by `comma`, each row ended by `end`.
std::string rowsText(const CellCodes& cells, const std::string& comma, const std::string& end) {
  std::string text;
  for (int r = 0; r < mapRows; ++r) {
    for (int c = 0; c < mapColumns; ++c) text += (c ? comma : "") + std::to_string(cells.at(r, c));
    text += end;
  }
  return text;
}

std::string withRowEnding(const CellCodes& cells, int row, const std::string& extra) {
  std::string text;
  for (int r = 0; r < mapRows; ++r) {
    for (int c = 0; c < mapColumns; ++c) text += (c ? "," : "") + std::to_string(cells.at(r, c));
    text += (r == row ? extra : "") + "\r\n";
  }
  return text;
}

struct Variant {
  const char* what;
  std::string text;
  bool asWritten;       // the game plays the cells the file seems to hold
  bool playable;        // the game reads 160 numbers
  const char* finding;  // a part of the checker's finding on the map, "" for none
};

std::vector<Variant> variants() {
  const CellCodes cells = shippedCells();
  const std::string crlf = rowsText(cells, ",", "\r\n");
  const std::string without1 = crlf.substr(0, crlf.rfind(','));  // 159 numbers, no line end
  return {
      {"CR LF", crlf, true, true, ""},
      {"LF", rowsText(cells, ",", "\n"), false, false, "LF line ends: the game reads 151 numbers (a map needs CR LF)"},
      {"CR", rowsText(cells, ",", "\r"), true, true, ""},
      {"a comma ending row 3", withRowEnding(cells, 3, ","), false, true,
       "row 3 ends with a comma: the game reads one more 0 there, and every later cell moves one place"},
      {"159 numbers", without1, false, false, "holds 159 numbers: a map needs 160"},
      {"160 numbers without the last line end", crlf.substr(0, crlf.size() - 2), true, true, ""},
      {"161 numbers", crlf + "3\r\n", true, true, "holds 161 numbers: the game reads the first 160"},
      {"blanks around every number", rowsText(cells, " , ", "  \r\n"), true, true, ""},
      {"byte 26 at the end", crlf + "\x1a", true, true, ""},
      {"byte 26 after row 5", crlf.substr(0, crlf.find("\r\n", 0) + 2) + "\x1a" + crlf.substr(crlf.find("\r\n") + 2),
       false, false, "a byte 26 at byte"},
  };
}

// The game itself on the pack: its start-up's pictures and palette, then
// screen 1 entered as play enters it, and the 160 cells as its lookups find
// them (nothing when a lookup fails, as the game's would).
struct GameOnPack {
  explicit GameOnPack(const fs::path& pack) : platform(pack), services(platform.platform()), game(services) {
    services.openScreen();
    setUpPictures(game);
    loadPalette(game, paletteName);
    game.state.screenNo = 1;
    game.state.lives = rules::startingLives;
    try {
      enterScreen(game);
      CellCodes read;
      for (int n = 1; n <= rules::mapCells; ++n) read.codes[n - 1] = lookupCell(game, n);
      cells = read;
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number, errors::inputPastEnd);
      services.dataFiles().closeAll();
    }
  }
  HeadlessPlatform platform;
  Services services;
  Game game;
  std::optional<CellCodes> cells;
};

using testing::quoted;

TEST(MapVariants, GameRendererEditorAndCheckerAgreeOnEveryVariant) {
  const CellCodes written = shippedCells();
  for (const Variant& variant : variants()) {
    SCOPED_TRACE(variant.what);
    testing::TempFolder pack;
    fs::copy(RUXA_DATA, pack.path(), fs::copy_options::recursive);
    writeFile(pack.path() / mapPath, variant.text);

    GameOnPack game(pack.path());
    ASSERT_EQ(game.cells.has_value(), variant.playable);
    if (game.cells) {
      EXPECT_EQ(game.cells->codes == written.codes, variant.asWritten);
    }

    // The renderer draws the game's screen, or refuses as the game fails.
    const fs::path png = pack.path() / "screen.png";
    const testing::CommandOutput rendered =
        testing::runCommand(quoted(RUXA_RENDER_BINARY) + " " + quoted(pack.path()) + " screen 1 " + quoted(png) + " 2>&1");
    if (variant.playable) {
      ASSERT_EQ(rendered.status, 0) << rendered.output;
      std::string error;
      const std::optional<IndexedPicture> picture = readIndexedPng(png, &error);
      ASSERT_TRUE(picture) << error;
      const IndexedPicture screen = pictureOfFrame(game.services.screen().frame());
      EXPECT_EQ(picture->pixels, screen.pixels);
      EXPECT_EQ(picture->palette, screen.palette);
    } else {
      EXPECT_EQ(rendered.status, 1);
      EXPECT_NE(rendered.output.find("(erreur 62)"), std::string::npos) << rendered.output;
    }

    // The editor shows the cells play finds, or says the map falls short.
    const editing::MapEditor editor(pack.path(), 1);
    if (game.cells) {
      EXPECT_EQ(editor.cells().codes, game.cells->codes);
      EXPECT_EQ(editor.screen().note, "");
    } else {
      EXPECT_NE(editor.screen().note.find("nombres sur 160"), std::string::npos) << editor.screen().note;
    }

    // The checker says nothing of a map the game plays as written, and
    // names the cause of every other.
    const checking::PackReport report = checking::checkPack(pack.path(), {.search = false});
    std::string onTheMap;
    for (const checking::Finding& f : report.findings)
      if (f.file == mapFile(1) && f.row < 0) onTheMap += checking::findingLine(f) + "\n";
    if (*variant.finding == '\0') {
      EXPECT_EQ(onTheMap, "");
    } else {
      EXPECT_NE(onTheMap.find(variant.finding), std::string::npos) << onTheMap;
    }
  }
}

}  // namespace
}  // namespace ruxa

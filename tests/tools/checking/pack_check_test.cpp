// The level checker: the shipped tree passes; each broken pack, a copy of it
// with one change, shows its finding where it lies; the search says when a
// screen has no way across and when it gave up; and the key script of a
// proof replays, headless, to the closing text.
#include "tools/checking/pack_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "scenarios/scenario.h"
#include "tools/data_making/map_source.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;
using namespace checking;
using testing::readFile;
using testing::writeFile;
using testing::writePicture;

// A copy of the shipped tree, to be broken in one place.
class Pack {
 public:
  // Each Pack copies the whole shipped tree into its own scratch folder, so one case's break never
  // reaches another case or the shipped data. folder_ is built before this body runs, so its path
  // already exists as the copy's target.
  Pack() { fs::copy(RUXA_DATA, folder_.path(), fs::copy_options::recursive); }
  fs::path operator/(const char* relative) const { return folder_.path() / relative; }
  const fs::path& path() const { return folder_.path(); }

  // Screen n is read from "ruxa/map/mapn-1.map" (screen 6 gives map6-1.map). The std::string path
  // must pass through c_str() because operator/ takes a const char*.
  CellCodes map(int screen) const {
    return readMapFile(readFile(*this / ("ruxa/map/map" + std::to_string(screen) + "-1.map").c_str()));
  }
  // Writes the cells back through mapFileText, so a map passed through map() and setMap() comes
  // out in that text form, not as the shipped bytes.
  void setMap(int screen, const CellCodes& cells) const {
    writeFile(*this / ("ruxa/map/map" + std::to_string(screen) + "-1.map").c_str(), mapFileText(cells));
  }
  // Reads, changes and rewrites the file on every call, so calls compose: the restart case's
  // setColumn and then setCell both land.
  void setCell(int screen, int row, int column, int code) const {
    CellCodes cells = map(screen);
    cells.at(row, column) = code;
    setMap(screen, cells);
  }
  // Sets every row from 0 to mapRows - 1 in one column, which opens or fills a whole shaft through
  // the screen.
  void setColumn(int screen, int column, int code) const {
    CellCodes cells = map(screen);
    for (int row = 0; row < mapRows; ++row) cells.at(row, column) = code;
    setMap(screen, cells);
  }

 private:
  testing::TempFolder folder_;
};

// Puts each finding on its own indented line after a newline, and gives an empty string when there
// are none. It is used as the message after a failed expectation, so the output lists everything
// the checker said.
std::string describe(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) text += "\n  " + findingLine(f);
  return text;
}

// One broken pack: breakIt changes a fresh copy, and the other fields give the finding that must
// appear. Screen, row and column are compared exactly. The table uses screen 0 and -1 for
// whole-file findings, and row holds the text line for palette and closing-text findings.
struct BrokenPack {
  const char* what;
  std::function<void(const Pack&)> breakIt;
  Severity severity;
  const char* file;
  int screen, row, column;
  const char* message;  // a part of the finding's message
};

constexpr Severity fault = Severity::Fault, warning = Severity::Warning;
// Findings name files with backslashes, as the game does, while the breaks build host paths with
// forward slashes.
constexpr const char* pal = "ruxa\\ruxa.pal";
constexpr const char* tim = "ruxa\\ruxa.tim";

const BrokenPack brokenPacks[] = {
    {"a missing tile", [](const Pack& p) { fs::remove(p / "ruxa/bsv/sol2.bsv"); }, fault, "ruxa\\bsv\\sol2.bsv", 0,
     -1, -1, "missing"},
    {"a missing map folder", [](const Pack& p) { fs::remove_all(p / "ruxa/map"); }, fault, "ruxa\\map\\map7-1.map",
     0, -1, -1, "folder is missing"},
    {"a closing text that is a link out of the folder",
     [](const Pack& p) {
       // The closing text becomes a link to a file outside the pack, which must be refused as not
       // a plain file rather than read.
       fs::remove(p / "ruxa/ruxa.tim");
       fs::create_symlink("/etc/passwd", p / "ruxa/ruxa.tim");
     },
     fault, tim, 0, -1, -1, "not a plain file"},
    {"a FIFO in place of a map",
     [](const Pack& p) {
       fs::remove(p / "ruxa/map/map2-1.map");
       // An ASSERT inside this lambda returns only from the lambda, so a failed mkfifo is reported
       // and the case still runs its check.
       ASSERT_EQ(::mkfifo((p / "ruxa/map/map2-1.map").c_str(), 0600), 0);
     },
     fault, "ruxa\\map\\map2-1.map", 0, -1, -1, "not a plain file"},
    {"a map folder that is a link to one outside",
     [](const Pack& p) {
       // The whole map folder becomes a link, even one to the shipped maps, and the finding lands
       // on map1-1.map.
       fs::remove_all(p / "ruxa/map");
       fs::create_directory_symlink(fs::path(RUXA_DATA) / "ruxa" / "map", p / "ruxa/map");
     },
     fault, "ruxa\\map\\map1-1.map", 0, -1, -1, "not a plain file"},
    {"a picture that is a folder",
     [](const Pack& p) {
       fs::remove(p / "ruxa/bsv/vie.bsv");
       fs::create_directory(p / "ruxa/bsv/vie.bsv");
     },
     fault, "ruxa\\bsv\\vie.bsv", 0, -1, -1, "not a plain file"},
    {"a map of two megabytes", [](const Pack& p) { writeFile(p / "ruxa/map/map9-1.map", std::string(2 << 20, '0')); },
     fault, "ruxa\\map\\map9-1.map", 0, -1, -1, "larger than 1048576 bytes"},
    {"a picture larger than its buffer",
     [](const Pack& p) { writePicture(p / "ruxa/bsv/ruxad1.bsv", 30, 30, 40); }, fault, "ruxa\\bsv\\ruxad1.bsv", 0,
     -1, -1, "loader refuses it"},
    {"a title too wide for its place", [](const Pack& p) { writePicture(p / "ruxa/bsv/titre.bsv", 215, 20, 70); },
     fault, "ruxa\\bsv\\titre.bsv", 0, -1, -1, "does not fit on the screen at (110, 0)"},
    {"a tile too large for the grid", [](const Pack& p) { writePicture(p / "ruxa/bsv/sol1.bsv", 20, 21, 50); },
     fault, "ruxa\\bsv\\sol1.bsv", 0, -1, -1, "at most 20 x 20"},
    {"an empty picture", [](const Pack& p) { writePicture(p / "ruxa/bsv/lave.bsv", 0, 0, 53); }, fault,
     "ruxa\\bsv\\lave.bsv", 0, -1, -1, "empty picture"},
    {"a mask of another size", [](const Pack& p) { writePicture(p / "ruxa/mask/mruxag2.bsv", 18, 18, 0); }, warning,
     "ruxa\\mask\\mruxag2.bsv", 0, -1, -1, "mask of 18 x 18 for a picture of 20 x 20"},
    {"a palette without its header",
     [](const Pack& p) { writeFile(p / "ruxa/ruxa.pal", "JASC PAL\r\n0100\r\n1\r\n0 0 0\r\n"); }, fault, pal, 0, 1,
     -1, "\"JASC-PAL\""},
    {"a palette line with two blanks",
     [](const Pack& p) { writeFile(p / "ruxa/ruxa.pal", "JASC-PAL\r\n0100\r\n2\r\n0 0 0\r\n128  64 0\r\n"); }, fault,
     pal, 0, 5, -1, "is read as 128, 0, 640"},
    {"a palette colour above 255",
     [](const Pack& p) { writeFile(p / "ruxa/ruxa.pal", "JASC-PAL\r\n0100\r\n1\r\n300 0 0\r\n"); }, fault, pal, 0, 4,
     -1, "from 0 to 255"},
    {"a palette shorter than its count",
     [](const Pack& p) { writeFile(p / "ruxa/ruxa.pal", "JASC-PAL\r\n0100\r\n3\r\n0 0 0\r\n"); }, fault, pal, 0, 5,
     -1, "ends before colour 1"},
    {"a closing text without its end", [](const Pack& p) { writeFile(p / "ruxa/ruxa.tim", "Bravo !\r\n"); },
     warning, tim, 0, -1, -1, "no line \"....\""},
    {"a closing text line too long",
     [](const Pack& p) { writeFile(p / "ruxa/ruxa.tim", std::string(35, 'a') + "\r\n....\r\n"); }, fault, tim, 0, 1,
     -1, "35 characters"},
    {"a closing text line over the pictures",
     [](const Pack& p) { writeFile(p / "ruxa/ruxa.tim", "Bravo\r\n" + std::string(32, 'a') + "\r\n....\r\n"); },
     warning, tim, 0, 2, -1, "runs over the pictures"},
    {"a closing text too long for the screen",
     [](const Pack& p) {
       std::string text;
       for (int n = 0; n < 22; ++n) text += "ligne\r\n";
       writeFile(p / "ruxa/ruxa.tim", text + "....\r\n");
     },
     fault, tim, 0, 22, -1, "more than 21 lines"},
    {"a map of 159 numbers",
     [](const Pack& p) {
       // Cutting the text at its last comma drops the final number, so 160 numbers become 159.
       std::string text = mapFileText(p.map(6));
       writeFile(p / "ruxa/map/map6-1.map", text.substr(0, text.rfind(',')));
     },
     fault, "ruxa\\map\\map6-1.map", 6, -1, -1, "holds 159 numbers"},
    {"an unknown cell code", [](const Pack& p) { p.setCell(8, 8, 3, 7); }, fault, "ruxa\\map\\map8-1.map", 8, 8, 3,
     "code 7 is no cell code"},
    {"a column open to the bottom", [](const Pack& p) { p.setColumn(5, 7, 0); }, fault, "ruxa\\map\\map5-1.map", 5, 0,
     7, "leaves the map"},
    {"lava near the top", [](const Pack& p) { p.setCell(2, 2, 7, 4); }, warning, "ruxa\\map\\map2-1.map", 2, 2, 7,
     "death animation"},
    {"a floor a jump rises off the screen from", [](const Pack& p) { p.setCell(9, 4, 8, 1); }, fault,
     "ruxa\\map\\map9-1.map", 9, 4, 8, "jumps off the top"},
    {"a restart into lava",
     [](const Pack& p) {
       // Clearing column 0 leaves a shaft that ends on row 9, and the next line puts lava (code 4)
       // there, so a restart at (10, 10) falls straight into it.
       p.setColumn(3, 0, 0);
       p.setCell(3, 9, 0, 4);
     },
     fault, "ruxa\\map\\map3-1.map", 3, 9, 0, "the restart after a death at (10, 10) falls into lava"},
    {"a new game that falls off the map", [](const Pack& p) { p.setColumn(1, 1, 0); }, fault,
     "ruxa\\map\\map1-1.map", 1, 9, 1, "a new game at (20, 0) falls off the bottom"},
    {"an edge higher than the one before it",
     [](const Pack& p) {
       // Raises column 0 of screen 4 to ground from row 5 down, so that edge stands higher than
       // the edge before it and the finding points at row 4.
       CellCodes cells = p.map(4);
       for (int row = 5; row < mapRows; ++row) cells.at(row, 0) = 1;
       p.setMap(4, cells);
     },
     warning, "ruxa\\map\\map4-1.map", 4, 4, 0, "stands sunk in the ground"},
};

// The shipped tree must pass with no findings, and the search must prove a win. A key script
// appears only when the caller asks for one.
TEST(PackCheck, PassesTheShippedTree) {
  const PackReport report = checkPack(RUXA_DATA);
  EXPECT_TRUE(report.findings.empty()) << describe(report.findings);
  EXPECT_EQ(report.proof, Proof::Won);
  EXPECT_TRUE(report.playable());
  EXPECT_TRUE(report.keyScript.empty()) << "only written when asked for";
}

TEST(PackCheck, ShowsEachBrokenPacksFindingWhereItLies) {
  for (const BrokenPack& broken : brokenPacks) {
    SCOPED_TRACE(broken.what);
    const Pack pack;
    broken.breakIt(pack);
    // With the search off, only the rules of files and cells run, so each finding comes from the
    // break alone.
    const PackReport report = checkPack(pack.path(), {.search = false});
    // A match needs severity, file, screen, row, column and the message part all at once. Other
    // findings may sit beside it.
    const bool shown = std::any_of(report.findings.begin(), report.findings.end(), [&](const Finding& f) {
      return f.severity == broken.severity && f.file == broken.file && f.screen == broken.screen &&
             f.row == broken.row && f.column == broken.column &&
             f.message.find(broken.message) != std::string::npos;
    });
    EXPECT_TRUE(shown) << describe(report.findings);
  }
}

// With the search left on, a single warning still leaves the proof Won and the pack playable.
TEST(PackCheck, WarningsAloneLeaveAPackPlayable) {
  const Pack pack;
  writeFile(pack / "ruxa/ruxa.tim", "Bravo !\r\n");
  const PackReport report = checkPack(pack.path());
  ASSERT_EQ(report.findings.size(), 1u) << describe(report.findings);
  EXPECT_EQ(report.findings[0].severity, Severity::Warning);
  EXPECT_EQ(report.proof, Proof::Won);
  EXPECT_TRUE(report.playable());
}

// Renaming a map, the picture folder and the palette to other cases must not hide them from the
// checker. The check must also leave no saved-game file behind.
TEST(PackCheck, FindsTheFilesWhateverTheirCaseAndLeavesTheFolderAsItWas) {
  const Pack pack;
  fs::rename(pack / "ruxa/map/map5-1.map", pack / "ruxa/map/MAP5-1.MAP");
  fs::rename(pack / "ruxa/bsv", pack / "ruxa/Bsv");
  fs::rename(pack / "ruxa/ruxa.pal", pack / "ruxa/Ruxa.Pal");
  const PackReport report = checkPack(pack.path(), {.search = false});
  EXPECT_TRUE(report.findings.empty()) << describe(report.findings);
  EXPECT_FALSE(fs::exists(pack / "jeu.jeu") || fs::exists(pack / "JEU.JEU")) << "the checker never writes there";
}

// Screens 4 and 7 each a lake of lava wider than any jump between their
// edges: the rules of the cells hold, and only the search finds the faults.
// The game stops at screen 4; screen 7 is searched alone, from its left edge.
TEST(PackCheck, NamesTheScreensThatCannotBeCrossedAndSaysWhenTheSearchGaveUp) {
  // On screens 4 and 7, columns 2 to 13 become air with lava on row 9: a lake twelve cells wide.
  // The edges keep their ground, so no rule of the cells fires.
  const Pack pack;
  for (int screen : {4, 7}) {
    CellCodes lake = pack.map(screen);
    for (int row = 0; row < mapRows; ++row)
      for (int column = 2; column < 14; ++column) lake.at(row, column) = row == 9 ? 4 : 0;
    pack.setMap(screen, lake);
  }
  // Two findings are expected in screen order: screen 4 as reached in play, then screen 7 searched
  // alone from its left edge.
  PackReport report = checkPack(pack.path());
  EXPECT_EQ(report.proof, Proof::NotCrossed);
  ASSERT_EQ(report.findings.size(), 2u) << describe(report.findings);
  EXPECT_EQ(report.findings[0].screen, 4);
  EXPECT_NE(report.findings[0].message.find("no way across"), std::string::npos) << report.findings[0].message;
  EXPECT_EQ(report.findings[1].screen, 7);
  EXPECT_NE(report.findings[1].message.find("from the left edge at y "), std::string::npos)
      << report.findings[1].message;
  EXPECT_FALSE(report.playable());

  // Each screen takes ten standing places or more to cross: with room for
  // two only, the search stops on screen 1, then on each screen alone, and
  // claims nothing.
  report = checkPack(RUXA_DATA, {.placeLimit = 2});
  EXPECT_EQ(report.proof, Proof::GaveUp);
  ASSERT_EQ(report.findings.size(), 10u) << describe(report.findings);
  for (int screen = 1; screen <= 10; ++screen) {
    const Finding& finding = report.findings[screen - 1];
    EXPECT_EQ(finding.screen, screen);
    EXPECT_NE(finding.message.find("gave up after 2 standing places"), std::string::npos) << finding.message;
  }
  EXPECT_FALSE(report.playable());
}

using testing::quoted;

// Runs the checker binary with its output discarded and keeps only the exit status.
int runCheck(const std::string& arguments) {
  return testing::runCommand(quoted(RUXA_CHECK_BINARY) + " " + arguments + " >/dev/null 2>&1").status;
}

TEST(PackCheckTool, EndsWithTheStatusOfItsVerdict) {
  // A fault that stops the check before the search: the status is the
  // verdict's whatever found the fault.
  const Pack broken;
  fs::remove(broken / "ruxa/bsv/sol2.bsv");
  testing::TempFolder empty;
  // Status 0 is the round trip's, below.
  EXPECT_EQ(runCheck(quoted(broken.path())), 1);
  EXPECT_EQ(runCheck(quoted(empty.path())), 3) << "a folder without a data tree, as the game refuses it";
  EXPECT_EQ(runCheck(""), 2);
  EXPECT_EQ(runCheck("--places 0 " + quoted(RUXA_DATA)), 2);
  EXPECT_EQ(runCheck("--frobnicate " + quoted(RUXA_DATA)), 2);
  EXPECT_EQ(runCheck(quoted(empty.path() / "nowhere")), 3);
  EXPECT_EQ(runCheck(quoted(RUXA_DATA "/ruxa/ruxa.pal")), 3) << "a file, not a folder";
}

// The tool's key script, given to the game as ruxa --keys would: the whole
// run plays headless, without a death, to the closing text.
TEST(PackCheckTool, WritesAKeyScriptThatReplaysTheWinningRunHeadless) {
  const Pack pack;
  testing::TempFolder scripts;
  const fs::path keys = scripts.path() / "proof.keys";
  // The key script must be written with status 0 and must hold at least one Enter.
  ASSERT_EQ(runCheck("--write-keys " + quoted(keys) + " " + quoted(pack.path())), 0);
  const std::string script = readFile(keys);
  ASSERT_NE(script.find("Enter"), std::string::npos) << script;

  testing::Scenario scenario(pack.path(), script);
  std::vector<int> screens;
  int deaths = 0;
  State last = State::TitleMenu;
  const Game& game = scenario.game();
  // Called on every frame. A screen is added only when it differs from the last one added, so the
  // list holds each screen reached in order. A death counts on the change into LavaDeath, not on
  // each frame spent there.
  scenario.watch([&](const Frame&) {
    if (screens.empty() || screens.back() != game.state.screenNo) screens.push_back(game.state.screenNo);
    if (game.current != last && game.current == State::LavaDeath) ++deaths;
    last = game.current;
  });
  // The run may last up to 400 seconds of scenario time and must end with status 124. By then all
  // screens from 0 to 11 must have been seen, with no death and the closing text on screen.
  const testing::RunResult result = scenario.run(seconds(400));
  EXPECT_EQ(result.status, 124) << result.message;
  EXPECT_EQ(screens, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(game.current, State::ClosingText);
  EXPECT_EQ(testing::textAt(scenario.frame(), 3, 7, 7), "Bravo !");
}

}  // namespace
}  // namespace ruxa

// The error trap, case by case: how many times a failing call is made (one
// number printed per failure) before the outcome written in docs/ERRORS.md.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <variant>

#include "play/play.h"
#include "scenarios/saves_scenario.h"
#include "shell/error_trap.h"
#include "shell/shell.h"
#include "game/state_file.h"
#include "game/state_machine.h"

namespace ruxa {
namespace {

using testing::GameFixture;
using testing::TempFolder;

// What follows the last failure.
struct GoesOn {};  // the call returns and the game goes on
// The program ended, with the status and message carried by ProgramEnd.
struct Ends {
  int status;
  std::string message;
};
// The call was abandoned and the game resumes at the state carried by AbandonedCall::resumeAt.
struct LeavesFor {
  State next;
};
using Outcome = std::variant<GoesOn, Ends, LeavesFor>;

// during becomes game.current before the call, so the trap can act by state. printed holds the
// screen rows from row 1 up to the first empty one.
struct TrapCase {
  const char* name;
  State during;
  std::function<void(Game&, const std::filesystem::path&)> failingCall;
  std::vector<std::string> printed;  // rows 1 on, as the player sees them
  Outcome outcome;
};

std::ostream& operator<<(std::ostream& out, const TrapCase& c) { return out << c.name; }

class TrapOutcomes : public ::testing::TestWithParam<TrapCase> {};

TEST_P(TrapOutcomes, MakesTheCallAsOftenAsWrittenThenActs) {
  const TrapCase& c = GetParam();
  TempFolder folder;
  testing::writeMiniTree(folder.path(), testing::allAir);
  GameFixture fixture(folder.path());
  Game& game = fixture.game();
  GameErrorTrap trap(game);
  fixture.services().installTrap(trap);
  game.current = c.during;

  // Stays GoesOn when the call returns. A ProgramEnd or AbandonedCall replaces it, and any other
  // exception escapes and fails the test.
  Outcome outcome = GoesOn{};
  try {
    c.failingCall(game, folder.path());
  } catch (const ProgramEnd& end) {
    outcome = Ends{end.status, end.message};
  } catch (const AbandonedCall& abandoned) {
    outcome = LeavesFor{static_cast<State>(abandoned.resumeAt)};
  }

  std::vector<std::string> printed;
  // Reading stops at the first empty row, so a blank row between printed lines would hide those
  // after it.
  for (int row = 1; row <= 24; ++row) {
    const std::string text = testing::saves::rowText(fixture.services().screen().frame(), row);
    if (text.empty()) break;
    printed.push_back(text);
  }
  EXPECT_EQ(printed, c.printed) << c.name;
  // ASSERT stops on a different kind of outcome, because the std::get calls below would throw on
  // the wrong alternative.
  ASSERT_EQ(outcome.index(), c.outcome.index()) << c.name;
  if (const auto* end = std::get_if<Ends>(&outcome)) {
    EXPECT_EQ(end->status, std::get<Ends>(c.outcome).status) << c.name;
    EXPECT_EQ(end->message, std::get<Ends>(c.outcome).message) << c.name;
  } else {
    // The game goes on: no file may be left open behind it.
    EXPECT_EQ(fixture.services().freeFileNumber(), 1) << c.name;
  }
  if (const auto* leave = std::get_if<LeavesFor>(&outcome)) {
    EXPECT_EQ(leave->next, std::get<LeavesFor>(c.outcome).next) << c.name;
  }
}

// The same failing call can have different outcomes depending on the state. lookupCell(game, 161)
// ends the program with status 3 during EnterScreen, but leaves for LavaDeath during FallLoop. A
// failing call during TitleMenu lets the game go on.
INSTANTIATE_TEST_SUITE_P(
    Shell, TrapOutcomes,
    ::testing::Values(
        TrapCase{"a picture file missing", State::TitleMenu,
                 [](Game& game, auto&) { game.svc.loadImageFile(game.pictures.tile1, "ruxa\\bsv\\absent.bsv"); },
                 {" 53"}, GoesOn{}},
        TrapCase{"a picture off the screen", State::IdleRight,
                 [](Game& game, auto&) { game.svc.putImage(310, 0, game.pictures.heroRight1, PutAction::Copy); },
                 {}, GoesOn{}},
        TrapCase{"the palette file missing", State::TitleMenu,
                 [](Game& game, auto& root) {
                   std::filesystem::remove(root / "ruxa" / "RUXA.PAL");
                   loadPalette(game, "ruxa\\ruxa.pal");
                 },
                 {" 53", " 52", " 52", " 52"},
                 GoesOn{}},
        TrapCase{"the palette file shorter than its count", State::TitleMenu,
                 [](Game& game, auto& root) {
                   // The header announces two colours but only one line follows, so reading the
                   // second runs past the end of the file.
                   testing::writeFile(root / "ruxa" / "RUXA.PAL", "JASC-PAL\r\n0100\r\n2\r\n0 0 0\r\n");
                   loadPalette(game, "ruxa\\ruxa.pal");
                 },
                 {" 62", " 62", " 62"}, GoesOn{}},
        TrapCase{"the command interpreter cannot be run", State::TitleMenu,
                 [](Game& game, auto&) {
                   ::setenv("COMSPEC", "/nonexistent/command.com", 1);
                   // COMSPEC names a path that does not exist, so the companion cannot be started.
                   // The variable is removed again after the call.
                   game.svc.runCompanion("vamur.exe");
                   ::unsetenv("COMSPEC");
                 },
                 {" 5", " 5", " 5"}, GoesOn{}},
        TrapCase{"a map file missing", State::EnterScreen,
                 [](Game& game, auto&) {
                   game.mapName = "map3-1.map";
                   std::filesystem::remove(game.svc.folder().root() / "ruxa" / "map" / "MAP3-1.MAP");
                   // The map named by mapName was removed, so the lookup's open fails. The message
                   // names the file as the game spells it.
                   lookupCell(game, 5);
                 },
                 {" 53", " 52", " 52", " 52"}, Ends{3, "ruxa\\map\\map3-1.map : Fichier non trouvé (erreur 53)"}},
        TrapCase{"a map file too short", State::EnterScreen, [](Game& game, auto&) { lookupCell(game, 161); },
                 {" 62", " 62", " 62"},
                 Ends{3, "ruxa\\map\\map1-1.map : Entrée hors des limites du fichier (erreur 62)"}},
        TrapCase{"in play, a lookup past the map's last cell", State::FallLoop,
                 [](Game& game, auto&) { lookupCell(game, 161); }, {" 62", " 62", " 62"}, LeavesFor{State::LavaDeath}},
        TrapCase{"the state file cannot be written", State::IdleRightWait,
                 [](Game& game, auto& root) {
                   // A directory stands at the state file's path, so the write cannot create the
                   // file.
                   std::filesystem::create_directories(root / "JEU.JEU" / "inside");
                   writeStateFile(game);
                 },
                 {" 53", " 75", " 75", " 75"}, Ends{3, "jeu.jeu : Erreur de chemin d'accès/d'accès au fichier (erreur 75)"}},
        // A dialog's name prompt: the refusal at once, then the prompt again.
        TrapCase{"a dialog's name refused", State::LoadDialogName,
                 [](Game& game, auto&) { game.svc.openDataFile("ruxa\\save\\a+b.sav", 1, DataFileMode::Input); },
                 {"Nom de fichier incorrect"}, LeavesFor{State::LoadDialogName}}));

// A refused picture is passed over at its first failure: it costs the time
// of one drawing, not of three.
TEST(TrapOutcomes, ARefusedPictureIsDrawnOnceInTime) {
  // Drawing at x 300 fits, while x 310 is off the screen as in the case above. Equal times show
  // the refused draw is charged one drawing and not retried.
  TempFolder folder;
  testing::writeMiniTree(folder.path(), testing::allAir);
  GameFixture fixture(folder.path());
  Game& game = fixture.game();
  GameErrorTrap trap(game);
  Services& svc = fixture.services();
  svc.installTrap(trap);
  game.current = State::IdleRight;
  // Both draws use the same picture and the same services clock, so any difference in time comes
  // from the refusal alone.
  VirtualTime start = svc.now();
  svc.putImage(300, 0, game.pictures.heroRight1, PutAction::Copy);
  const VirtualTime drawn = svc.now() - start;
  start = svc.now();
  svc.putImage(310, 0, game.pictures.heroRight1, PutAction::Copy);
  EXPECT_EQ(svc.now() - start, drawn);
}

}  // namespace
}  // namespace ruxa

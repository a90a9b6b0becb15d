// The rules of the cells that the play code leaves to the maps: where a fall
// ends, where lava may lie, how high a floor may stand, where the hero starts
// and enters. Each rule follows the arithmetic of the movements themselves.
#include <string>

#include "game/rules.h"
#include "tools/checking/game_files.h"
#include "tools/checking/landing.h"
#include "tools/checking/pack_check.h"

namespace ruxa::checking {

namespace {

using rules::knownCode;
bool solid(int code) { return knownCode(code) && !rules::isFree(code); }
bool ground(int code) { return rules::underfoot(code) == rules::Underfoot::Ground; }
constexpr int lava = rules::cells::lava;

Finding at(Severity severity, int screen, int row, int column, std::string message) {
  return {severity, screen, row, column, mapFile(screen), std::move(message)};
}

// A start or an entry must come down on ground, in the open.
void checkLanding(std::vector<Finding>& out, int screen, const CellCodes& cells, int x, int y,
                  const std::string& who) {
  const Landing landing = fall(cells, x, y);
  const std::string from = who + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  switch (landing.kind) {
    case Landing::Kind::Lava:
      out.push_back(at(Severity::Fault, screen, landing.row, landing.column, from + " falls into lava here"));
      return;
    case Landing::Kind::OffTheMap:
      out.push_back(at(Severity::Fault, screen, landing.row, landing.column,
                       from + " falls off the bottom of the map in this column"));
      return;
    case Landing::Kind::Ground: break;
  }
  const int row = landing.y / 20, column = x / 20;
  if (solid(cells.at(row, column)))
    out.push_back(at(Severity::Fault, screen, row, column,
                     from + " comes to rest at y " + std::to_string(landing.y) + " inside this solid cell"));
}

}  // namespace

std::vector<Finding> checkMap(int screen, const CellCodes& cells) {
  std::vector<Finding> out;
  for (int row = 0; row < mapRows; ++row)
    for (int column = 0; column < mapColumns; ++column) {
      const int code = cells.at(row, column);
      if (!knownCode(code))
        out.push_back(at(Severity::Fault, screen, row, column,
                         "code " + std::to_string(code) + " is no cell code (0 to 5): it draws nothing and blocks"));
    }

  // Every fall must end: an open run of cells down to the bottom row lets a
  // hero fall off the map, which costs a life.
  for (int column = 0; column < mapColumns; ++column) {
    int top = mapRows;
    while (top > 0 && !solid(cells.at(top - 1, column))) --top;
    if (top < mapRows)
      out.push_back(at(Severity::Fault, screen, top, column,
                       "nothing below: a hero falling in this column from row " + std::to_string(top) +
                           " leaves the map and loses a life"));
  }

  for (int row = 0; row < mapRows; ++row)
    for (int column = 0; column < mapColumns; ++column) {
      const int code = cells.at(row, column);
      // The death rises to y 50 with a margin of one pixel: lava in column c
      // is found from x 19c, in row r from y 20 (r - 1), so it must lie in
      // columns 1 to 14 and rows 4 to 9 for the animation to stay whole.
      if (code == lava && (column < 1 || column > 14 || row < 4))
        out.push_back(at(Severity::Warning, screen, row, column,
                         "lava outside columns 1 to 14 and rows 4 to 9: the death animation leaves traces at "
                         "the edge of the screen"));
      // A jump rises 70 pixels, drawn all the way: a hero standing above
      // y 70 (on ground in rows 1 to 4) jumps off the top of the screen.
      if (ground(code) && row <= 4 && (row == 0 || !solid(cells.at(row - 1, column))))
        out.push_back(at(Severity::Fault, screen, row, column,
                         "a floor in rows 0 to 4: a hero standing on it jumps off the top of the screen "
                         "(floors belong in rows 5 to 9)"));
    }

  checkLanding(out, screen, cells, rules::restartAfterDeath.x, rules::restartAfterDeath.y,
               "the restart after a death");
  if (screen == 1) checkLanding(out, screen, cells, rules::newGameStart.x, rules::newGameStart.y, "a new game");
  checkLanding(out, screen, cells, rules::enteredFromLeftX, 0, "a hero entering from the left");
  checkLanding(out, screen, cells, rules::enteredFromRightX, 0, "a hero entering from the right");
  return out;
}

std::vector<Finding> checkNeighbours(const std::array<CellCodes, 10>& maps) {
  std::vector<Finding> out;
  // A screen change keeps y: the hero leaves one edge at the height of its
  // floor there and must not enter the other screen below that one's floor.
  auto meet = [&](int from, int to, int leaveX, int enterX, const char* way) {
    const Landing leaving = fall(maps[from - 1], leaveX, 0);
    const Landing entering = fall(maps[to - 1], enterX, 0);
    if (leaving.kind != Landing::Kind::Ground || entering.kind != Landing::Kind::Ground) return;
    if (leaving.y > entering.y)
      out.push_back(at(Severity::Warning, to, entering.row - 1, entering.column,
                       std::string("entered ") + way + " from screen " + std::to_string(from) + " at y " +
                           std::to_string(leaving.y) + ", below this edge's floor (y " +
                           std::to_string(entering.y) + "): the hero stands sunk in the ground"));
  };
  for (int screen = 1; screen < 10; ++screen) {
    meet(screen, screen + 1, rules::enteredFromRightX, rules::enteredFromLeftX, "from the left");
    meet(screen + 1, screen, rules::enteredFromLeftX, rules::enteredFromRightX, "from the right");
  }
  meet(1, 1, rules::enteredFromLeftX, rules::enteredFromRightX, "from the right");  // walking left off screen 1 shows it again
  return out;
}

}  // namespace ruxa::checking

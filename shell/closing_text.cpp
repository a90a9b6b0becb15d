#include <string>

#include "shell/saved_game.h"
#include "shell/shell.h"
#include "game/state_machine.h"

namespace ruxa {

namespace {

constexpr const char* textFile = "ruxa\\ruxa.tim";
constexpr int lastRow = 25;  // the screen's last text row
// The screen holds 1000 characters; of a longer line each print shows only
// the end, having scrolled its start away. Lines are cut at twice that, so
// that a text with other line ends (its whole rest one line) is held as
// long as any other line, not for minutes of printing.
constexpr std::size_t longestShownLine = 2000;

// Two columns of heroes down the edges; each row takes the other frames, and
// the next run starts where this one stopped.
void drawHeroColumns(Game& game) {
  Services& svc = game.svc;
  const Pictures& p = game.pictures;
  for (int y = 0; y <= 180; y += 30) {
    const bool standing = game.closingFrame == 0;
    svc.putImage(0, y, standing ? p.heroRight1 : p.heroRight2, PutAction::Copy);
    svc.putImage(300, y, standing ? p.heroLeft1 : p.heroLeft2, PutAction::Copy);
    game.closingFrame = standing ? 1 : 0;
  }
}

// Line n of the text: the file is opened anew and read from its start.
std::string textLine(Services& svc, int n) {
  std::string line;
  svc.openDataFile(textFile, 1, DataFileMode::Input);
  for (int i = 0; i < n; ++i) line = svc.readLine(1);
  svc.closeDataFile(1);
  return line.substr(0, longestShownLine);
}

}  // namespace

State closingText(Game& game) {
  Services& svc = game.svc;
  svc.clearScreen();
  drawHeroColumns(game);
  for (int n = 1, row = 3;; ++n, ++row) {
    const std::string line = textLine(svc, n);
    if (line == "....") break;
    // A key pressed while the previous line was held ends the text here.
    if (!svc.readKey().empty()) return State::TitleMenu;
    // A line below the last row cannot be shown: the text ends as at its marker.
    if (row > lastRow) break;
    // The 1000 prints are the time the line is held; each takes the same
    // time whatever the line holds, so a blank line stays as long as the others.
    for (int i = 0; i < 1000; ++i) {
      svc.setCursor(row, 7);
      svc.printHeldLine(line);
    }
  }
  waitForKey(svc);
  return State::TitleMenu;
}

// A text that ends without its marker, or a file that cannot be read, ends
// like the text itself: the last line shown stays, a key returns to the menu.
State closingTextFailure(Game& game, const RunTimeError&) {
  game.svc.dataFiles().closeAll();
  waitForKey(game.svc);
  return State::TitleMenu;
}

}  // namespace ruxa

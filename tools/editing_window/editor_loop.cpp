/*
 * Runs the editor's window: SDL events become calls on the MapEditor model, each change of the
 * shown map is drawn again by the Stage with the game's own drawing, and EditorWindow shows that
 * frame with the grid, the code bar and the status lines. The loop blocks for one event, drains
 * the queue, then repaints at most once if anything set dirty_. F5 hands the window to a play-test
 * through a PlaySeat and takes it back when the game ends. Saving and quitting go through the
 * model, and quitting must be asked twice while changes are unsaved.
 */
#include "tools/editing_window/editor_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "services/platform/sdl/sdl_bell.h"
#include "services/text/cp437.h"
#include "tools/editing/map_editor.h"
#include "tools/editing/map_file.h"
#include "tools/editing/stage.h"
#include "tools/editing_window/editor_window.h"
#include "tools/editing_window/play_seat.h"

namespace ruxa::editing {

namespace {

// Indexed by cell code, 0 to 5, for the status line.
const char* const codeNames[cellCodeCount] = {"vide", "sol 1", "sol 2", "sol 3", "lave", "vide invisible"};

// Example: a Stopped end with message "x" and 2 deaths reads "Essai arrêté : x, 2 morts".
std::string endSaid(const PlayTestEnd& end) {
  std::string said;
  switch (end.kind) {
    case PlayTestEnd::Kind::Escaped: said = "Essai arrêté (Échap)"; break;
    case PlayTestEnd::Kind::NoLivesLeft: said = "Essai : plus de vies"; break;
    case PlayTestEnd::Kind::CrossedRight: said = "Essai : écran traversé !"; break;
    case PlayTestEnd::Kind::LeftToLeft: said = "Essai : sorti à gauche"; break;
    case PlayTestEnd::Kind::Stopped: said = end.message.empty() ? "Essai arrêté" : "Essai arrêté : " + end.message; break;
  }
  if (end.deaths > 0) said += ", " + std::to_string(end.deaths) + (end.deaths == 1 ? " mort" : " morts");
  return said;
}

// The s is added only above one, so 0 gives "0 défaut".
std::string counted(int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count > 1 ? "s" : "");
}

// Only the first failure is told; with none, the saved screens are listed, so {2, 5} gives
// "Enregistrés : écrans 2, 5".
std::string saveSaid(const SaveReport& report) {
  if (!report.ok()) return "Échec : " + report.failures.front();
  if (report.saved.empty()) return "Rien à enregistrer";
  std::string said = report.saved.size() == 1 ? "Enregistré : écran" : "Enregistrés : écrans";
  for (std::size_t i = 0; i < report.saved.size(); ++i) said += (i ? ", " : " ") + std::to_string(report.saved[i]);
  return said;
}

// The window's side of the editor: events in, pictures out. Every change
// goes through the model; the picture is the game's drawing of its map.
class EditorLoop {
 public:
  EditorLoop(const std::filesystem::path& pack, int screenNo) : editor_(pack, screenNo), stage_(pack) {
    // The palette bar shows the codes as the game draws them: a row of
    // each on a screen of its own, cut out of the game's picture.
    CellCodes sample;
    std::array<CellPlace, cellCodeCount> places{};
    for (int code = 0; code < cellCodeCount; ++code) {
      // The codes sit every other column of row 7, so each cut-out cell stands apart from the next
      // one.
      places[code] = {7, 2 + 2 * code};
      sample.at(7, 2 + 2 * code) = code;
    }
    // The swatches are copied out at once: draw returns the stage's own frame, and redraw draws
    // over it next.
    window_.takeSwatches(stage_.draw(1, sample), places);
    redraw();
  }

  int run() {
    // A burst of motions costs one repaint, since the queue is drained before show. A failing wait
    // ends the loop with status 0, as a quit does.
    while (!quit_) {
      SDL_Event event;
      if (!SDL_WaitEvent(&event)) break;
      handle(event);
      while (!quit_ && SDL_PollEvent(&event)) handle(event);
      if (!quit_ && dirty_) show();
    }
    return 0;
  }

 private:
  void redraw() {
    // frame_ keeps a copy, so show can repaint after a window event without the game drawing
    // again.
    frame_ = stage_.draw(editor_.screenNo(), editor_.cells());
    dirty_ = true;
  }

  void show() {
    EditorLook look;
    const int n = editor_.screenNo();
    // substr(9) drops the "ruxa\map\" folder and keeps the file name.
    look.lines.push_back("Écran " + std::to_string(n) + " sur 10 - " + mapFileName(n).substr(9) +
                         (editor_.screen().modified ? " - modifié" : ""));
    look.lines.push_back("Code " + std::to_string(editor_.chosenCode()) + " : " + codeNames[editor_.chosenCode()]);
    look.hovered = hovered_;
    look.lines.push_back(hovered_ ? "Ligne " + std::to_string(hovered_->row) + ", colonne " +
                                        std::to_string(hovered_->column) + " : code " +
                                        std::to_string(editor_.cells().at(hovered_->row, hovered_->column))
                                  : "");
    // A message from the last action wins over the note on how the map file read; switching
    // screens clears the message so the note shows again.
    look.lines.push_back(message_.empty() ? editor_.screen().note : message_);
    addFindings(look);
    for (const char* help : {"Clic : peindre   Clic droit : effacer   0 à 5 : code   F5 : essayer",
                             "Ctrl+Z : annuler   Ctrl+Y : refaire   PgPréc, PgSuiv : écran",
                             "Ctrl+S : enregistrer   Ctrl+Q : quitter"})
      look.wide.push_back(help);
    window_.showEditor(frame_, editor_.cells(), editor_.chosenCode(), look);
    dirty_ = false;
  }

  // The checker's findings: their cells framed (red a fault, orange a
  // warning), their count, and the message of the one under the pointer,
  // else of the first one.
  void addFindings(EditorLook& look) {
    const std::vector<checking::Finding> findings = editor_.findings();
    int faults = 0;
    // Every finding is counted, but only those on a grid cell are framed; a finding with no cell
    // can still be the first one shown.
    const checking::Finding* shown = findings.empty() ? nullptr : &findings.front();
    for (const checking::Finding& f : findings) {
      const bool fault = f.severity == checking::Severity::Fault;
      faults += fault;
      if (f.row < 0 || f.row >= mapRows || f.column < 0 || f.column >= mapColumns) continue;
      (fault ? look.faults : look.warnings).push_back({f.row, f.column});
      // The hovered cell's finding replaces the first one; with several on that cell, the last one
      // wins.
      if (hovered_ && hovered_->row == f.row && hovered_->column == f.column) shown = &f;
    }
    const int warnings = static_cast<int>(findings.size()) - faults;
    look.lines.push_back(findings.empty() ? "Contrôle : rien à signaler"
                                          : "Contrôle : " + counted(faults, "défaut") + ", " +
                                                counted(warnings, "avertissement"));
    // Two lines of the whole width, cut between words.
    std::string rest = shown ? shown->message : "";
    // A message longer than wideColumns is cut at its last space at or before that column, and the
    // space is dropped; anything past the second line is not shown, and no message gives two empty
    // lines.
    for (int line = 0; line < 2; ++line) {
      std::size_t cut = rest.size();
      if (codePoints(rest).size() > EditorWindow::wideColumns) {
        cut = rest.rfind(' ', EditorWindow::wideColumns);
        if (cut == std::string::npos) cut = EditorWindow::wideColumns;
      }
      look.wide.push_back(rest.substr(0, cut));
      rest = cut < rest.size() ? rest.substr(cut + 1) : "";
    }
    // The two finding lines pushed here come before the help lines that show adds next, so drawBar
    // paints only them orange.
    look.alert = 2;
  }

  void say(std::string message) {
    message_ = std::move(message);
    dirty_ = true;
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: askToQuit(); break;
      // Resizing or uncovering needs the picture put up again, not drawn again by the game.
      case SDL_WINDOWEVENT: dirty_ = true; break;
      case SDL_KEYDOWN: key(event.key); break;
      case SDL_MOUSEBUTTONDOWN: press(event.button); break;
      case SDL_MOUSEBUTTONUP:
        // Only the release of the button that began the stroke ends it.
        if (event.button.button == stroke_) {
          stroke_ = 0;
          editor_.endStroke();
        }
        break;
      case SDL_MOUSEMOTION: move(event.motion.x, event.motion.y); break;
      default: break;
    }
  }

  void askToQuit() {
    // The first request with unsaved changes only warns. A second one quits unless another key or
    // a press on the grid came between, since those reset quitAsked_. A closed window counts as a
    // request too.
    if (editor_.modified() && !quitAsked_) {
      quitAsked_ = true;
      say("Non enregistré ! Ctrl+Q encore : quitter");
      return;
    }
    quit_ = true;
  }

  void key(const SDL_KeyboardEvent& key) {
    const SDL_Keycode k = key.keysym.sym;
    const bool ctrl = key.keysym.mod & KMOD_CTRL;
    const bool shift = key.keysym.mod & KMOD_SHIFT;
    // Ctrl+Q returns before the reset below, so the warning stays armed.
    if (ctrl && k == SDLK_q) return askToQuit();
    quitAsked_ = false;
    if (!ctrl && k >= SDLK_0 && k <= SDLK_5) editor_.chooseCode(k - SDLK_0);
    else if (!ctrl && k >= SDLK_KP_1 && k <= SDLK_KP_5) editor_.chooseCode(k - SDLK_KP_1 + 1);
    else if (!ctrl && k == SDLK_KP_0) editor_.chooseCode(0);
    else if (ctrl && k == SDLK_z && !shift) changed(editor_.undo(), "Rien à annuler");
    else if (ctrl && (k == SDLK_y || (k == SDLK_z && shift))) changed(editor_.redo(), "Rien à refaire");
    else if (ctrl && k == SDLK_s) say(saveSaid(editor_.save()));
    else if (k == SDLK_PAGEUP || k == SDLK_PAGEDOWN) {
      k == SDLK_PAGEUP ? editor_.previousScreen() : editor_.nextScreen();
      // The painting button is forgotten, so motions on the new screen do not paint.
      stroke_ = 0;
      say("");
      redraw();
    } else if (k == SDLK_F5 && !key.repeat) playTest();
    else return;
    dirty_ = true;
  }

  void changed(bool done, const char* otherwise) {
    say(done ? "" : otherwise);
    if (done) redraw();
  }

  void press(const SDL_MouseButtonEvent& button) {
    // Any button on a swatch chooses its code; painting takes only the left button (the chosen
    // code) or the right one (code 0), and only on the grid.
    if (const std::optional<int> code = EditorWindow::swatchAt(button.x, button.y)) {
      editor_.chooseCode(*code);
      dirty_ = true;
      return;
    }
    if (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT) return;
    if (!EditorWindow::cellAt(button.x, button.y)) return;
    quitAsked_ = false;
    stroke_ = button.button;
    editor_.beginStroke();
    // With no previous cell, the pressed cell is painted alone.
    last_.reset();
    paintTo(*EditorWindow::cellAt(button.x, button.y));
  }

  void move(int x, int y) {
    const std::optional<CellPlace> place = EditorWindow::cellAt(x, y);
    // Leaving the grid clears the hover but keeps last_, so coming back in during a stroke paints
    // the line from the last cell painted.
    const bool same = place && hovered_ && place->row == hovered_->row && place->column == hovered_->column;
    if (same) return;
    hovered_ = place;
    dirty_ = true;
    if (stroke_ && place) paintTo(*place);
  }

  // A quick drag skips cells between two motions: every cell on the way is painted.
  void paintTo(CellPlace to) {
    const std::optional<int> code = stroke_ == SDL_BUTTON_RIGHT ? std::optional<int>(0) : std::nullopt;
    const CellPlace from = last_.value_or(to);
    // Example: from (0,0) to (3,6) takes 6 steps, and rows 3*i/6 give 0,0,1,1,2,2,3 against
    // columns 0 to 6: one cell per step, with no gaps. The start cell is painted again, which
    // paint reports as no change.
    const int steps = std::max(std::abs(to.row - from.row), std::abs(to.column - from.column));
    bool any = false;
    for (int i = 0; i <= steps; ++i) {
      const int row = from.row + (steps ? (to.row - from.row) * i / steps : 0);
      const int column = from.column + (steps ? (to.column - from.column) * i / steps : 0);
      any |= editor_.paint(row, column, code);
    }
    last_ = to;
    // The game draws again only when some cell really changed.
    if (any) redraw();
  }

  void playTest() {
    const int n = editor_.screenNo();
    PlaySeat seat(window_, bell_,
                  {"Essai de l'écran " + std::to_string(n), "Flèches : marcher, Haut : sauter",
                   "Échap : revenir à l'éditeur"});
    // Blocks until the game ends; meanwhile the seat carries keys and pictures between the window
    // and the game.
    const PlayTestEnd end = stage_.playTest(n, editor_.cells(), seat.seat());
    // The range also takes mouse motions and buttons, so clicks made during the test do not paint.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);  // what was typed for the game stays with it
    say(endSaid(end));
    // Play drew over the stage's frame, so the edited screen is drawn again.
    redraw();
    // Closing the window during the test goes through the same unsaved check as any quit.
    if (seat.windowClosed()) askToQuit();
  }

  // The pack first: a pack the game cannot read is said before a window opens.
  MapEditor editor_;
  Stage stage_;
  // The window opens only after the model and the stage have both read the pack.
  EditorWindow window_;
  SdlBell bell_;
  Frame frame_;
  std::string message_;
  std::optional<CellPlace> hovered_, last_;
  Uint8 stroke_ = 0;  // the mouse button painting, 0 when none
  // True while the window shows something older than the model or the messages.
  bool dirty_ = true;
  bool quit_ = false;
  bool quitAsked_ = false;
};

}  // namespace

int runEditor(const std::filesystem::path& pack, int screenNo) {
  EditorLoop loop(pack, screenNo);
  return loop.run();
}

}  // namespace ruxa::editing

#pragma once
#include <filesystem>
#include <string>

#include "services/platform/platform.h"
#include "services/platform/process_shell.h"
#include "services/services.h"
#include "game/game.h"
#include "tools/data_making/map_source.h"
#include "tools/solving/scratch_copy.h"

namespace ruxa::editing {

// Where a play-test's keys come from and its pictures go: the window, or a
// test's scripted keys. The same four sides the game's platform has.
struct Seat {
  Display& display;
  KeyInput& keys;
  TimeKeeper& time;
  Bell& bell;
};

// How a play-test ended.
struct PlayTestEnd {
  enum class Kind {
    Escaped,       // Esc: the game went to its title menu
    NoLivesLeft,   // the last life lost in lava
    CrossedRight,  // the hero walked off the right edge: the screen is crossed
    LeftToLeft,    // it walked off the left edge
    Stopped,       // the game ended it: the window was closed, or a failure that lasts
  };
  Kind kind;
  int deaths = 0;
  std::string message;  // for Stopped: what the game said, if anything
};

// The game itself, set up on a private folder of its own, to draw a screen
// and to play it with the game's own code while it is being edited. The
// pictures and the palette are loaded once from the pack by the game's own
// start-up steps; every drawing and play-test writes the edited map into the
// private folder and lets play read it from there, so what is drawn and
// played is what a save would write, and nothing (not even the state file)
// is ever written into the pack by it.
class Stage {
 public:
  // Throws RunTimeError when a picture or the palette of the pack cannot be
  // read, std::runtime_error when the private folder cannot be made.
  explicit Stage(const std::filesystem::path& pack);
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // The screen as the game draws it on entry: the background halves, the
  // tiles, the life icon (no hero, no life count).
  const Frame& draw(int screenNo, const CellCodes& cells);

  // Plays the screen from its entry with the game's play states, keys from
  // the seat, until one of the ends above. The cells are not changed.
  PlayTestEnd playTest(int screenNo, const CellCodes& cells, Seat seat);

  // Where a play-test starts: the new game's place on screen 1, the left
  // edge's top on the others, from where the hero falls to the floor.
  static GameState entryOf(int screenNo);

  const Pictures& pictures() const { return game_.pictures; }
  const Frame& frame() { return services_.screen().frame(); }
  VirtualTime now() const { return services_.now(); }
  // A play-test stopped at this game time ends as Stopped.
  void stopAt(VirtualTime limit) { services_.stopAt(limit); }

 private:
  // The four sides handed to the game's services: a seat's while a
  // play-test runs, nothing otherwise (drawing needs none).
  class Forwarder : public Display, public KeyInput, public TimeKeeper, public Bell {
   public:
    void refresh(const Frame& frame) override;
    void collect(VirtualTime now, KeyQueue& queue) override;
    void reach(VirtualTime now) override;
    void ring() override;
    void setContext(KeyContext context) override;
    Seat* seat = nullptr;
  };

  void writeMap(int screenNo, const CellCodes& cells);
  PlayTestEnd play(int screenNo);

  solving::ScratchFolder folder_;  // the private game folder, removed with the stage
  Forwarder forwarder_;
  ProcessShell shell_;
  Platform platform_;
  Services services_;
  Game game_;
};

}  // namespace ruxa::editing

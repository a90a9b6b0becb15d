#pragma once
#include <cstdint>
#include <string>

#include "services/services.h"

namespace ruxa {

// The five numbers of the game in progress, in the order of the state file.
struct GameState {
  std::int16_t heroX = 0;     // left edge of the hero's 20 x 20 picture
  std::int16_t heroY = 0;     // top edge
  std::int16_t screenNo = 0;  // 1 to 10; 11 once the game is won
  std::int16_t lives = 0;
  std::int16_t facing = 0;    // 1 = left, anything else = right
};

// Every picture of the game, created once at start-up and kept for the run.
struct Pictures {
  ImageBuffer heroRight1, heroRight2, heroLeft1, heroLeft2, heroDeath;
  ImageBuffer maskRight1, maskRight2, maskLeft1, maskLeft2, maskDeath;
  ImageBuffer underHero;      // the screen block under the hero (or the menu cursor)
  ImageBuffer heroComposite;  // the hero as last drawn over its background: redrawn as a pause
  ImageBuffer backLeft, backRight;
  ImageBuffer tile1, tile2, tile3, tileLava;
  ImageBuffer lifeIcon, lifeMask;
  ImageBuffer titleImg, titleMask, menuImg, menuMask;
};

// The states of the game. Each runs until it hands control to the next one.
enum class State {
  TitleMenu,
  NewGame,
  EnterScreen,
  IdleRight,      // top of the right-facing idle loop: full redraw
  IdleRightWait,  // its wait, after a cycle without a known key
  IdleLeft,
  IdleLeftWait,
  FallLoop,
  LavaDeath,
  LoadDialog,      // the heading, the listing and the heroes
  LoadDialogName,  // the name prompt and what follows it; refusals come back here
  SaveDialog,
  SaveDialogName,
  ClosingText,
};

// All the game's shared variables, for the whole run. Starts at zero.
struct Game {
  explicit Game(Services& services) : svc(services) {}

  Services& svc;
  GameState state;
  Pictures pictures;
  std::string imageFolder, maskFolder, mapFolder;
  std::string mapName;           // the current map file; empty until a screen is entered
  std::int16_t cell = 0;         // the number read last by any map lookup
  std::int16_t onGround = 0;     // set by the ground test
  std::int16_t blocked = 0;      // set by the side tests, read by the walks
  std::int16_t headBlocked = 0;  // set by the head test, read by the jump
  int closingFrame = 0;          // which hero frames the closing text's first row gets
  std::string saveName;          // the name typed in the load or save dialog
  State current = State::TitleMenu;
  // How many states have run to their end. A tool watching a run tells by it
  // that the state it sees is a new visit, not the same one still running.
  std::uint64_t stepsRun = 0;
};

}  // namespace ruxa

#include "tools/editing/stage.h"

#include <stdexcept>
#include <system_error>

#include "game/game_files.h"
#include "game/rules.h"
#include "play/play.h"
#include "shell/error_trap.h"
#include "game/state_machine.h"
#include "tools/editing/map_file.h"
#include "tools/pack_game/pack_game.h"

namespace ruxa::editing {

namespace {

// The private folder, with the map folder play reads from.
solving::ScratchFolder makePrivateFolder() {
  try {
    solving::ScratchFolder folder("ruxa-edit");
    std::filesystem::create_directories(folder.path() / "ruxa" / "map");
    return folder;
  } catch (const std::system_error& error) {
    throw std::runtime_error("impossible de créer un dossier temporaire : " + error.code().message());
  }
}

}  // namespace

Stage::Stage(const std::filesystem::path& pack)
    : folder_(makePrivateFolder()),
      platform_{forwarder_, forwarder_, forwarder_, forwarder_, shell_, folder_.path()},
      services_(platform_),
      game_(services_) {
  // The pack is read by the game's own start-up steps, on services of its
  // own: its failures reach the caller as they are.
  PackGame packGame(pack);

  services_.openScreen();
  game_.pictures = packGame.pictures();
  game_.imageFolder = folders::images;
  game_.maskFolder = folders::masks;
  game_.mapFolder = folders::maps;
  const Frame& loaded = packGame.frame();
  for (int i = 0; i < 256; ++i)
    services_.setPaletteEntry(i, loaded.palette[i].red, loaded.palette[i].green, loaded.palette[i].blue);
  // The state file stands, as the start-up leaves it: play's rewrite
  // deletes it first, and a missing one would be an error on the screen.
  services_.openDataFile("jeu.jeu", 1, DataFileMode::Output, Durability::UntilNextStart);
  services_.closeDataFile(1);
}

void Stage::writeMap(int screenNo, const CellCodes& cells) {
  // The private folder's state file and maps are thrown away with it.
  writeMapFile(services_.folder(), screenNo, cells, Durability::UntilNextStart);
}

const Frame& Stage::draw(int screenNo, const CellCodes& cells) {
  writeMap(screenNo, cells);
  game_.state = entryOf(screenNo);
  enterScreen(game_);  // it draws, then names the idle loop, which is not run
  return services_.screen().frame();
}

GameState Stage::entryOf(int screenNo) {
  GameState entry;
  entry.screenNo = static_cast<std::int16_t>(screenNo);
  entry.lives = rules::startingLives;
  entry.heroX = screenNo == 1 ? rules::newGameStart.x : rules::enteredFromLeftX;
  return entry;
}

PlayTestEnd Stage::playTest(int screenNo, const CellCodes& cells, Seat seat) {
  writeMap(screenNo, cells);
  game_.state = entryOf(screenNo);
  game_.onGround = game_.blocked = game_.headBlocked = 0;
  services_.keyboard().queue().clear();
  forwarder_.seat = &seat;
  GameErrorTrap trap(game_);
  services_.installTrap(trap);
  PlayTestEnd end{PlayTestEnd::Kind::Stopped, 0, {}};
  try {
    end = play(screenNo);
  } catch (const ProgramEnd& programEnd) {
    end.message = programEnd.message;
  }
  services_.removeTrap();
  services_.dataFiles().closeAll();
  forwarder_.seat = nullptr;
  services_.keyboard().queue().clear();
  return end;
}

PlayTestEnd Stage::play(int screenNo) {
  int deaths = 0;
  State state = State::EnterScreen;
  for (;;) {
    if (state == State::LavaDeath) ++deaths;
    if (state == State::TitleMenu)
      return {game_.state.lives > 0 ? PlayTestEnd::Kind::Escaped : PlayTestEnd::Kind::NoLivesLeft, deaths, {}};
    if (state == State::ClosingText) return {PlayTestEnd::Kind::CrossedRight, deaths, {}};
    if (state == State::EnterScreen && game_.state.screenNo != screenNo)
      return {game_.state.screenNo > screenNo ? PlayTestEnd::Kind::CrossedRight : PlayTestEnd::Kind::LeftToLeft,
              deaths, {}};
    state = runState(game_, state);
  }
}

void Stage::Forwarder::refresh(const Frame& frame) {
  if (seat) seat->display.refresh(frame);
}
void Stage::Forwarder::collect(VirtualTime now, KeyQueue& queue) {
  if (seat) seat->keys.collect(now, queue);
}
void Stage::Forwarder::reach(VirtualTime now) {
  if (seat) seat->time.reach(now);
}
void Stage::Forwarder::ring() {
  if (seat) seat->bell.ring();
}
void Stage::Forwarder::setContext(KeyContext context) {
  if (seat) seat->keys.setContext(context);
}

}  // namespace ruxa::editing

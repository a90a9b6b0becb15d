/*
 * Runs the game from its start-up in a scratch copy, with a headless platform whose key poll is
 * watched by KeyRecorder. The recorder gives Enter at the title menu, then each planned move's
 * keys once the hero has stood through a whole idle cycle, and checks that each move starts where
 * the search said. recordPlan then judges the end of the run: every move given, the closing text
 * on screen 11, and no life lost. checkReplay plays the recorded keys again in a fresh copy and
 * compares the stop time, the last frame and the state file; keyScriptText writes the keys out as
 * a script.
 */
#include "tools/solving/key_recorder.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "services/platform/headless/headless_platform.h"
#include "services/platform/key_script.h"
#include "services/services.h"
#include "shell/start_up.h"
#include "game/rules.h"
#include "tools/solving/scratch_copy.h"

namespace ruxa::solving {

namespace {

namespace fs = std::filesystem;

constexpr VirtualTime menuShown = seconds(1);  // Enter comes after the menu has been seen a moment
// The run is stopped at this time whatever happens, and the resulting ProgramEnd with
// timeLimitStatus is not taken as a problem.
constexpr VirtualTime longestRun = seconds(3600);  // a plan that goes astray still ends

bool isWait(State s) { return s == State::IdleRightWait || s == State::IdleLeftWait; }

std::string describe(const Standing& s) {
  return "(" + std::to_string(s.state.heroX) + ", " + std::to_string(s.state.heroY) + ") on screen " +
         std::to_string(s.state.screenNo) + " facing " + (s.state.facing == 1 ? "left" : "right");
}

// A headless platform that watches the game it runs and types the plan.
class KeyRecorder : public HeadlessPlatform {
 public:
  KeyRecorder(const fs::path& folder, const std::vector<PlannedMove>& plan, Recording& recording)
      : HeadlessPlatform(folder), plan_(plan), recording_(recording) {}

  void watch(Game& game) { game_ = &game; }
  std::size_t movesGiven() const { return next_; }

  // Runs at each key poll of the game. Until watch() has been called, game_ is null and nothing is
  // given.
  void collect(VirtualTime now, KeyQueue& queue) override {
    if (!game_) return;
    const Seen seen{game_->current, game_->stepsRun};
    // An idle wait that follows the same wait straight away: the hero has
    // stood a whole cycle without a key, and the next cycle's key poll is
    // still to come.
    const bool stoodACycle = isWait(seen.state) && seen.state == last_.state && seen.steps == last_.steps + 1;
    // last_ is set before any return, so the next poll is always compared with this one.
    last_ = seen;
    if (!entered_) {
      // Enter is given once, at the first poll at or after one second that finds the title menu.
      // It is noted with screen 0.
      if (seen.state == State::TitleMenu && now >= menuShown) {
        give(now, queue, "Enter", 0);
        entered_ = true;
      }
      return;
    }
    // Once a problem is noted or every move has been given, no more keys go in.
    if (!stoodACycle || next_ == plan_.size() || !recording_.problem.empty()) return;
    const PlannedMove& planned = plan_[next_];
    if (!(standingOf(*game_) == planned.from)) {
      recording_.problem = "before move " + std::to_string(next_ + 1) + " the hero stands at " +
                           describe(standingOf(*game_)) + ", not at " + describe(planned.from) +
                           " as the search found";
      // Stops the game at once, so recordPlan returns with this problem rather than playing on
      // from a wrong place.
      game_->svc.stopAt(now);
      return;
    }
    for (Arrow arrow : planned.move.keys()) give(now, queue, arrowName(arrow), planned.from.state.screenNo);
    // After the last move the run goes on for the closing text: a last key at 412 s stops the game
    // at 442 s.
    if (++next_ == plan_.size()) game_->svc.stopAt(now + closingTextTime);
  }

 private:
  struct Seen {
    State state = State::TitleMenu;
    std::uint64_t steps = 0;
  };

  // The key is queued and noted at the same `now`, so the script gives it at the very time the
  // game took it.
  void give(VirtualTime now, KeyQueue& queue, const char* name, int screenNo) {
    queue.push(*keyByName(name));
    recording_.keys.push_back({now, name, screenNo});
  }

  const std::vector<PlannedMove>& plan_;
  Recording& recording_;
  Game* game_ = nullptr;
  Seen last_;
  bool entered_ = false;
  std::size_t next_ = 0;
};

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

Recording recordPlan(const fs::path& gameFolder, const std::vector<PlannedMove>& plan) {
  Recording recording;
  ScratchCopy scratch(gameFolder);
  KeyRecorder recorder(scratch.path(), plan, recording);
  Services services(recorder.platform());
  services.stopAt(longestRun);
  Game game(services);
  // The game is watched before startUp, so the first poll already sees it.
  recorder.watch(game);
  try {
    startUp(game);
  } catch (const ProgramEnd& end) {
    // The time limit is the expected end. Any other status is a problem, unless a problem was
    // already noted.
    if (end.status != timeLimitStatus && recording.problem.empty())
      recording.problem = "the game ended with status " + std::to_string(end.status) + " " + end.message;
  }
  services.dataFiles().closeAll();
  recording.endedAt = services.now();
  recording.lastFrame = services.screen().frame();
  recording.stateFile = fileText(services.folder().locate("jeu.jeu"));
  if (!recording.problem.empty()) return recording;
  // The checks run in this order, so only the first failure is reported.
  if (recorder.movesGiven() < plan.size())
    recording.problem = "the run stopped before move " + std::to_string(recorder.movesGiven() + 1);
  else if (game.current != State::ClosingText || game.state.screenNo != 11)
    recording.problem = "the last move did not lead to the closing text";
  else if (game.state.lives != rules::startingLives)
    recording.problem = "a life was lost";
  return recording;
}

std::string checkReplay(const fs::path& gameFolder, const Recording& recording) {
  std::vector<ScriptedKey> keys;
  for (const RecordedKey& key : recording.keys) keys.push_back({key.at, *keyByName(key.name)});
  ScratchCopy scratch(gameFolder);
  HeadlessPlatform platform(scratch.path(), std::move(keys));
  Services services(platform.platform());
  // Stopping at the recorded end makes both runs stop at the same virtual time, so their frames
  // and state files can be compared.
  services.stopAt(recording.endedAt);
  try {
    startUp(services);
  } catch (const ProgramEnd& end) {
    if (end.status != timeLimitStatus) return "the replay ended with status " + std::to_string(end.status);
  }
  services.dataFiles().closeAll();
  if (services.now() != recording.endedAt) return "the replay stopped at another time";
  if (services.screen().frame().pixels != recording.lastFrame.pixels) return "the replay ends on another screen";
  if (fileText(services.folder().locate("jeu.jeu")) != recording.stateFile)
    return "the replay leaves another state file";
  return {};
}

std::string keyScriptText(const Recording& recording, std::string_view header) {
  std::string text(header);
  // Starting at -1 gives the first key a heading, even the title menu's key with screen 0.
  int screen = -1;
  for (const RecordedKey& key : recording.keys) {
    if (key.screenNo != screen) {
      screen = key.screenNo;
      text += screen == 0 ? "# The title menu: a new game\n" : "# Screen " + std::to_string(screen) + "\n";
    }
    char line[64];
    // The time is printed as whole seconds and nine digits of nanoseconds: 2500000000 gives
    // "2.500000000 Enter".
    std::snprintf(line, sizeof line, "%" PRId64 ".%09" PRId64 " %s\n", key.at / seconds(1), key.at % seconds(1),
                  key.name.c_str());
    text += line;
  }
  return text;
}

}  // namespace ruxa::solving

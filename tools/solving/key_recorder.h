#pragma once
// Turns a plan into a key script: the game is run from its start-up, and each
// move's keys are given as soon as the hero has stood through a whole idle
// cycle after the move before. The virtual time of each key is noted; keys
// reach the game only when the clock syncs, so a script that gives them at
// those times makes a replay the very same run.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "services/clock/virtual_time.h"
#include "services/platform/frame.h"
#include "tools/solving/screen_solver.h"

namespace ruxa::solving {

struct RecordedKey {
  VirtualTime at;
  std::string name;
  int screenNo;  // 0 for the title menu
};

struct Recording {
  std::vector<RecordedKey> keys;
  std::string problem;  // empty when the run went as the plan said and won
  VirtualTime endedAt = 0;
  Frame lastFrame;      // the screen when the run stopped
  std::string stateFile;
};

// How long the run goes on after the last key: the whole closing text.
constexpr VirtualTime closingTextTime = seconds(30);

// Runs the game from its start-up in a copy of `gameFolder`, giving the
// plan's keys (Enter at the title menu first), until `closingTextTime` after
// the last one. Checks that each move starts where the search said.
Recording recordPlan(const std::filesystem::path& gameFolder, const std::vector<PlannedMove>& plan);

// The recorded keys given as a script gives them, at their times, to a run
// of the game's start-up: the problem if that run ends otherwise than the
// recording did, else "".
std::string checkReplay(const std::filesystem::path& gameFolder, const Recording& recording);

// The script's text: `header` (already in comment lines), then one key a
// line at its absolute time, with a comment line before each screen's keys.
std::string keyScriptText(const Recording& recording, std::string_view header);

}  // namespace ruxa::solving

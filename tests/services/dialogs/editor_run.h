#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "scenarios/scenario.h"
#include "services/errors/error_trap.h"
#include "services/platform/headless/headless_platform.h"
#include "services/services.h"

namespace ruxa::testing {

// Key presses written as in a key script, all on one line: key names and
// quoted texts between blanks, such as  "abc" Left Insert "x" Enter
inline std::vector<ScriptedKey> typed(std::string_view sequence) {
  std::string script;
  for (std::size_t i = 0; i < sequence.size();) {
    if (sequence[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    if (sequence[i] == '"') {
      while (end < sequence.size() && sequence[end] != '"') end += sequence[end] == '\\' ? 2 : 1;
      ++end;
    } else {
      end = std::min(sequence.find(' ', i), sequence.size());
    }
    script += "0 " + std::string(sequence.substr(i, end - i)) + "\n";
    i = end;
  }
  KeyScriptError error{0, {}};
  std::vector<ScriptedKey> keys = parseKeyScript(script, &error);
  EXPECT_EQ(error.message, "") << "in: " << sequence;
  return keys;
}

// The services on a headless platform that types the given keys, with the
// screen open; a run that waits for more keys than it has stops at a limit.
class EditorRun {
 public:
  explicit EditorRun(std::string_view keys, VirtualTime limit = seconds(30))
      : platform_(std::filesystem::temp_directory_path(), typed(keys)), services(platform_.platform()) {
    services.openScreen();
    services.stopAt(limit);
  }

  // The line inputLine returns, or "(stopped)" when it was still waiting at the limit.
  std::string input(std::string_view prompt) {
    try {
      return services.inputLine(prompt);
    } catch (const ProgramEnd&) {
      return "(stopped)";
    }
  }

  std::string row(int r) {
    std::string shown = textAt(services.screen().frame(), r, 1, 40);
    shown.erase(shown.find_last_not_of(' ') + 1);
    return shown;
  }
  std::pair<int, int> cursor() { return {services.text().row(), services.text().column()}; }
  int bells() const { return platform_.bells(); }

 private:
  HeadlessPlatform platform_;

 public:
  Services services;
};

}  // namespace ruxa::testing

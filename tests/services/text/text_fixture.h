#pragma once
#include <string>

#include "scenarios/scenario.h"
#include "services/clock/virtual_clock.h"
#include "services/platform/platform.h"
#include "services/screen/screen.h"
#include "services/text/text_screen.h"

namespace ruxa::testing {

class CountingBell : public Bell {
 public:
  void ring() override { ++rings; }
  int rings = 0;
};

// The text grid on a screen opened as the game opens it.
struct TextFixture {
  TextFixture() { screen.open(); }

  // A row's characters as the cells show them, blanks at its end left out.
  std::string row(int r) const {
    std::string shown = textAt(screen.frame(), r, 1, 40);
    shown.erase(shown.find_last_not_of(' ') + 1);
    return shown;
  }
  std::pair<int, int> cursor() const { return {text.row(), text.column()}; }

  Screen screen;
  VirtualClock clock;
  CountingBell bell;
  TextScreen text{screen, clock, bell};
};

}  // namespace ruxa::testing

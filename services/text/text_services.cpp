/*
 * Routes each of Services' text calls to its TextScreen inside guardedCall.
 */
#include "services/clock/costs.h"
#include "services/services.h"

namespace ruxa {

void Services::setCursor(int row, int column) {
  guardedCall([&] { text_.setCursor(row, column); });
}

void Services::printText(std::string_view text, bool lineEnd) {
  guardedCall([&] { text_.printText(text, lineEnd); });
}

void Services::printHeldLine(std::string_view text) {
  // Charged costs::heldLinePrint in all, whatever the line's length, and always ends the line.
  guardedCall([&] { text_.printTextIn(costs::heldLinePrint, text, true); });
}

void Services::printNumber(int value) {
  guardedCall([&] { text_.printNumber(value); });
}

}  // namespace ruxa

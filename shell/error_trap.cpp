#include "shell/error_trap.h"

#include <string>

#include "shell/shell.h"
#include "game/state_machine.h"

namespace ruxa {

namespace {

bool inPlay(State s) {
  return s == State::IdleRight || s == State::IdleRightWait || s == State::IdleLeft || s == State::IdleLeftWait ||
         s == State::FallLoop;
}

bool atDialogName(State s) { return s == State::LoadDialogName || s == State::SaveDialogName; }

bool sameFile(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

TrapAction GameErrorTrap::onError(const RunTimeError& error, int failures) {
  // A picture refused by the screen (never loaded, or placed partly off it)
  // is passed over at once and silently: a number printed at every redraw
  // would scroll the whole play screen away.
  if (error.number == errors::illegalFunctionCall && error.source == ErrorSource::Drawing) return TrapAction::Skip;
  // A dialog's name prompt and the closing text's lines would fail the same
  // way again: their failures get an outcome at once (a missing closing text
  // is first passed over, as every missing file is).
  if (atDialogName(game_.current)) return goOnAt(dialogFailure(game_, error));
  if (game_.current == State::ClosingText && error.number != errors::fileNotFound)
    return goOnAt(closingTextFailure(game_, error));

  game_.svc.text().printNumber(error.number);
  if (error.number == errors::fileNotFound) {
    lastSkipped_ = error;
    return TrapAction::Skip;
  }
  if (failures < attempts) return TrapAction::Retry;
  return lastingFailure(error);
}

// What a failure that lasts leads to, case by case.
TrapAction GameErrorTrap::lastingFailure(const RunTimeError& error) {
  // The palette: the colours stay as they are and the game goes on.
  if (error.source == ErrorSource::Palette) return TrapAction::Skip;
  // The companion program: the game starts without it.
  if (error.source == ErrorSource::Companion) return TrapAction::Skip;
  // In play, a lookup past the map's last cell means the hero has left the
  // map at the bottom: it is lost as in lava, and play goes on.
  if (error.number == errors::inputPastEnd && inPlay(game_.current) && error.source == ErrorSource::Map) {
    game_.svc.dataFiles().closeAll();  // the lookup that failed is abandoned with its file
    return goOnAt(State::LavaDeath);
  }

  // Otherwise the game cannot go on: it ends, naming the file and the cause.
  // A read that fails because its file was never opened is reported as the
  // missing file it is.
  int number = error.number;
  if (number == errors::badFileNumber && !lastSkipped_.subject.empty() &&
      sameFile(lastSkipped_.subject, error.subject))
    number = errors::fileNotFound;
  return TrapAction::endWith(lastingFailureStatus, failureMessage(number, error.subject));
}

}  // namespace ruxa

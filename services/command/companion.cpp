#include <cstdlib>
#include <string>

#include "services/errors/run_time_error.h"
#include "services/services.h"

namespace ruxa {

namespace {
constexpr std::size_t longestCommandText = 124;
// What the built-in interpreter says when a program is not there.
constexpr std::string_view badCommand = "Commande ou nom de fichier incorrect";
}  // namespace

void Services::runCompanion(std::string_view commandText) {
  guardedCall([&] { runInterpreter(commandText); });
}

// With COMSPEC set, that interpreter is run with "/C" and the command text.
// Without it, the built-in interpreter runs the named program from the game
// folder when the player allowed it (--companion), or says in its own words
// that it is not there; it never goes through a host shell, so the text
// cannot change what is run.
//
// The game waits for the program as the player does: the wait is game time,
// so the time limit and a closed window end it (and the program) as they end
// any other pause.
void Services::runInterpreter(std::string_view commandText) {
  if (commandText.size() > longestCommandText) raise(ErrorSource::Companion, errors::illegalFunctionCall, "COMSPEC");
  const std::string text(commandText);
  // Passing the time gives the platform its turns, where the time limit and
  // a closed window end the game.
  const CommandShell::Waited waited = [this](std::chrono::nanoseconds span) { passTime(span.count()); };

  if (const char* comspec = std::getenv("COMSPEC"); comspec && *comspec) {
    switch (platform_.commandShell.run(comspec, {"/C", text}, folder_.root(), waited)) {
      case CommandShell::Outcome::Ran: return;
      case CommandShell::Outcome::OutOfMemory: raise(ErrorSource::Companion, errors::outOfMemory, "COMSPEC");
      case CommandShell::Outcome::NotRunnable: raise(ErrorSource::Companion, errors::illegalFunctionCall, "COMSPEC");
    }
  }

  if (!platform_.companionAllowed) {
    text_.printText(badCommand, true);
    return;
  }
  const std::size_t gap = text.find(' ');
  const std::string program = text.substr(0, gap);
  std::vector<std::string> arguments;
  if (gap != std::string::npos) arguments.push_back(text.substr(gap + 1));
  std::filesystem::path found;
  try {
    found = folder_.locateExisting(program);
  } catch (const RunTimeError&) {
  }
  if (found.empty() || platform_.commandShell.run(found, arguments, folder_.root(), waited) != CommandShell::Outcome::Ran) {
    text_.printText(badCommand, true);
  }
}

}  // namespace ruxa

/*
 * Ends the program by throwing ProgramEnd with its status and message.
 */
#include "services/errors/error_trap.h"

#include <utility>

namespace ruxa {

void endProgram(int status, std::string message) { throw ProgramEnd{status, std::move(message)}; }

}  // namespace ruxa

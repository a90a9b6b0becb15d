/*
 * Runs the line editor and the file listing for Services through guarded or guardedCall, handing
 * each the object's own screen, keyboard, bell, folder or clock.
 */
#include "services/dialogs/file_listing.h"
#include "services/dialogs/line_editor.h"
#include "services/services.h"

namespace ruxa {

std::string Services::inputLine(std::string_view prompt) {
  return guarded([&] { return ruxa::inputLine(text_, keyboard_, platform_.bell, prompt); });
}

void Services::listFiles(std::string_view pattern) {
  guardedCall([&] { ruxa::listFiles(text_, folder_, clock_, pattern); });
}

}  // namespace ruxa

#pragma once
#include <string>
#include <string_view>

#include "services/keyboard/keyboard.h"
#include "services/text/text_screen.h"

namespace ruxa {

// Prompted line input with its editor, and the listing of files, for the
// load and save dialogs. Failures throw RunTimeError.
std::string inputLine(TextScreen& text, Keyboard& keyboard, Bell& bell, std::string_view prompt);

}  // namespace ruxa

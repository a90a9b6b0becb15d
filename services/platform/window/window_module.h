#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "services/platform/window/window.h"

namespace ruxa {

// Loads the window module `module` (an absolute path, found beside the
// program: windowModuleFile()) and opens a window through it. Only a
// regular file is loaded, so a FIFO or a device there is never waited on.
// The module stays loaded until the program ends: the window's code is in
// it. Returns null with the one line for the player in `error`.
std::unique_ptr<Window> openWindow(const std::filesystem::path& module, WindowRequest request, std::string* error);

}  // namespace ruxa

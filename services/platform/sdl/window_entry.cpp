// The window module's one entry point (ruxa-window.so), which the program
// looks up by name when it opens a window.
#include <exception>
#include <string>

#include "services/platform/sdl/sdl_platform.h"
#include "services/platform/window/window.h"

extern "C" __attribute__((visibility("default"))) ruxa::Window* ruxa_open_window(int contractVersion,
                                                                                  ruxa::WindowRequest* request,
                                                                                  std::string* error) {
  using namespace ruxa;
  if (contractVersion != windowContractVersion) {
    *error = "la fenêtre installée ne va pas avec ce programme (version " + std::to_string(contractVersion) +
             " demandée, " + std::to_string(windowContractVersion) + " installée)" + playHeadlessAdvice;
    return nullptr;
  }
  try {
    return new SdlPlatform(std::move(request->gameFolder), std::move(request->keys), request->options);
  } catch (const std::exception& failure) {
    *error = failure.what();
    return nullptr;
  }
}

// The program finds the entry point by this name: a rename must break the build, not the game.
static_assert(std::char_traits<char>::compare(ruxa::openWindowSymbol, "ruxa_open_window", 17) == 0);

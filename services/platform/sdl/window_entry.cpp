// The window module's two symbols (ruxa-window.so), which the program looks
// up by name when it opens a window: the build it comes from, then the
// entry point.
#include <cstring>
#include <exception>
#include <string>

#include "services/platform/sdl/sdl_platform.h"
#include "services/platform/window/window.h"
#include "window_build_identity.h"

namespace {
// The module's own copy, so that its check never goes through the exported name.
constexpr char ownBuild[] = RUXA_WINDOW_BUILD_IDENTITY;
}  // namespace

extern "C" __attribute__((visibility("default"))) const char ruxa_window_build_identity[] = RUXA_WINDOW_BUILD_IDENTITY;

extern "C" __attribute__((visibility("default"))) ruxa::Window* ruxa_window_open(const char* buildIdentity,
                                                                                  ruxa::WindowRequest* request,
                                                                                  std::string* error) {
  using namespace ruxa;
  if (std::strcmp(buildIdentity, ownBuild) != 0) {
    *error = otherBuildMessage("", ownBuild, buildIdentity);
    return nullptr;
  }
  try {
    return new SdlPlatform(std::move(request->gameFolder), std::move(request->keys), request->options);
  } catch (const std::exception& failure) {
    *error = failure.what();
    return nullptr;
  }
}

// The program finds both by these names: a rename must break the build, not the game.
static_assert(std::char_traits<char>::compare(ruxa::openWindowSymbol, "ruxa_window_open", 17) == 0);
static_assert(std::char_traits<char>::compare(ruxa::buildIdentitySymbol, "ruxa_window_build_identity", 27) == 0);

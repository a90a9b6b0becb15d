#include "services/platform/sdl/screenshot_key.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "services/platform/png/indexed_png.h"

namespace ruxa {

namespace fs = std::filesystem;

bool isScreenshotKey(const SDL_Event& event) {
  // Only a key event holds a key: the union's other members are not one.
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Scancode key = event.key.keysym.scancode;
  return (key == SDL_SCANCODE_PRINTSCREEN || key == SDL_SCANCODE_F12) &&
         !(event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT | KMOD_GUI));
}

fs::path saveScreenshot(const Frame& frame, const fs::path& folder, std::time_t when, std::string* error) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "ruxa-%Y%m%d-%H%M%S", &local);
  for (int n = 1; n < 100; ++n) {
    const fs::path path = folder / (std::string(stamp) + (n == 1 ? "" : "-" + std::to_string(n)) + ".png");
    // Claim the name first: O_EXCL never follows a link nor replaces a file.
    const int claimed = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (claimed < 0 && errno == EEXIST) continue;
    if (claimed < 0) {
      *error = std::strerror(errno);
      return {};
    }
    ::close(claimed);
    *error = writeIndexedPng(path, pictureOfFrame(frame));
    if (!error->empty()) return {};
    return path;
  }
  *error = "trop de captures dans la même seconde";
  return {};
}

}  // namespace ruxa

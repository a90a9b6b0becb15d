#include "services/platform/window/window_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "window_build_identity.h"

namespace ruxa {

std::unique_ptr<Window> openWindow(const std::filesystem::path& module, WindowRequest request, std::string* error) {
  const std::string missing = "la fenêtre n'est pas installée (" + module.string() + " : ";
  struct stat status {};
  if (::stat(module.c_str(), &status) != 0) {
    *error = missing + std::strerror(errno) + ")" + playHeadlessAdvice;
    return nullptr;
  }
  if (!S_ISREG(status.st_mode)) {
    *error = missing + "ce n'est pas un fichier)" + playHeadlessAdvice;
    return nullptr;
  }
  const auto cannotLoad = [&] {
    const char* reason = ::dlerror();
    *error = std::string("la fenêtre ne peut pas être chargée (") + (reason ? reason : module.c_str()) + ")" +
             playHeadlessAdvice;
    return nullptr;
  };
  // Every symbol is bound now, so a module from another build fails here,
  // with its reason, rather than midway through a game. Its own symbols stay
  // its own.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return cannotLoad();
  // Its build is read as a plain string before any of the game's objects
  // cross: a module from another build may lay them out otherwise. One that
  // names no build is older than the names.
  const auto* identity = static_cast<const char*>(::dlsym(handle, buildIdentitySymbol));
  const std::string_view build = identity ? std::string_view(identity, ::strnlen(identity, 64)) : "";
  if (build != RUXA_WINDOW_BUILD_IDENTITY) {
    *error = otherBuildMessage(module.string() + " : ", build, RUXA_WINDOW_BUILD_IDENTITY);
    return nullptr;
  }
  void* entry = ::dlsym(handle, openWindowSymbol);
  if (!entry) return cannotLoad();
  const auto open = reinterpret_cast<OpenWindowFunction>(entry);
  return std::unique_ptr<Window>(open(RUXA_WINDOW_BUILD_IDENTITY, &request, error));
}

}  // namespace ruxa

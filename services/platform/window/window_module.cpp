#include "services/platform/window/window_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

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
  // Every symbol is bound now, so a module from another build fails here,
  // with its reason, rather than midway through a game. Its own symbols stay
  // its own.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* entry = handle ? ::dlsym(handle, openWindowSymbol) : nullptr;
  if (!entry) {
    const char* reason = ::dlerror();
    *error = std::string("la fenêtre ne peut pas être chargée (") + (reason ? reason : module.c_str()) + ")" +
             playHeadlessAdvice;
    return nullptr;
  }
  const auto open = reinterpret_cast<OpenWindowFunction>(entry);
  return std::unique_ptr<Window>(open(windowContractVersion, &request, error));
}

}  // namespace ruxa

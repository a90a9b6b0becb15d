#include "services/platform/option_files.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruxa {

std::string reasonOf(int error) {
  switch (error) {
    case ENOENT: return "fichier introuvable";
    case EACCES:
    case EPERM: return "accès refusé";
    case EISDIR: return "c'est un dossier";
    case ENOSPC:
    case EDQUOT: return "disque saturé";
    case EROFS: return "système de fichiers en lecture seule";
    case ENXIO: return "ce n'est pas un fichier ordinaire";
    default: return "erreur du système " + std::to_string(error);
  }
}

namespace {

// Refuses whatever is not a regular file; closes `fd` when it does.
bool regularFile(int fd, std::string* error) {
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return true;
  *error = S_ISDIR(status.st_mode) ? "c'est un dossier" : "ce n'est pas un fichier ordinaire";
  ::close(fd);
  return false;
}

}  // namespace

std::optional<std::string> readOptionFile(const std::filesystem::path& file, std::size_t limit, std::string* error) {
  error->clear();
  // O_NONBLOCK: opening a FIFO does not wait for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = reasonOf(errno);
    return std::nullopt;
  }
  if (!regularFile(fd, error)) return std::nullopt;
  std::string text;
  // Room for the whole file at once: a growing text would take up to twice
  // its size while it grows.
  struct stat status {};
  if (::fstat(fd, &status) == 0 && status.st_size > 0)
    text.reserve(std::min(static_cast<std::size_t>(status.st_size), limit) + 1);
  char block[65536];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) *error = reasonOf(errno);
    else if (text.size() + static_cast<std::size_t>(got) > limit)
      *error = "trop grand (plus de " + std::to_string(limit >> 20) + " Mio)";
    if (got <= 0 || !error->empty()) break;
    text.append(block, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!error->empty()) return std::nullopt;
  return text;
}

std::FILE* createOptionFile(const std::filesystem::path& file, std::string* error) {
  // Opened without emptying and without waiting (a FIFO with no reader
  // fails at once); emptied only once it is known to be a regular file.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    *error = reasonOf(errno);
    return nullptr;
  }
  if (!regularFile(fd, error)) return nullptr;
  if (::ftruncate(fd, 0) != 0) {
    *error = reasonOf(errno);
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* stream = ::fdopen(fd, "w");
  if (!stream) {
    *error = reasonOf(errno);
    ::close(fd);
  }
  return stream;
}

}  // namespace ruxa

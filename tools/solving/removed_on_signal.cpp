#include "tools/solving/removed_on_signal.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

namespace ruxa::solving {

namespace {

constexpr std::array<int, 3> endingSignals{SIGINT, SIGTERM, SIGHUP};

// The folders to remove, read by the signal handler: fixed room, no
// allocation, each path whole before it is marked ready.
struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<bool> ready{false};
  char path[4096];
};
std::array<Slot, 8> slots;

std::mutex installing;
int registered = 0;
std::array<struct sigaction, endingSignals.size()> before{};

// Removes `name` in the folder `parentFd` and everything it holds, with
// system calls only, as a signal handler must; links are removed, never
// followed. A tree deeper than the game's is left as it is.
void removeTree(int parentFd, const char* name, int depth) {
  if (::unlinkat(parentFd, name, 0) == 0 || errno == ENOENT || depth > 8) return;
  const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  // Entries removed while the folder is read may hide others: read it again
  // until a reading finds nothing.
  for (int reading = 0; reading < 8; ++reading) {
    ::lseek(fd, 0, SEEK_SET);
    bool found = false;
    alignas(dirent64) char entries[2048];
    ssize_t got = 0;
    while ((got = ::getdents64(fd, entries, sizeof entries)) > 0) {
      for (ssize_t at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
        at += entry->d_reclen;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        removeTree(fd, entry->d_name, depth + 1);
        found = true;
      }
    }
    if (!found) break;
  }
  ::close(fd);
  ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

void onEndingSignal(int signal) {
  const int savedErrno = errno;
  for (Slot& slot : slots)
    if (slot.ready.load()) removeTree(AT_FDCWD, slot.path, 0);
  // Ends as the signal would have: the disposition from before is back, and
  // the signal, raised again, arrives once this handler returns.
  for (std::size_t i = 0; i < endingSignals.size(); ++i)
    if (endingSignals[i] == signal) ::sigaction(signal, &before[i], nullptr);
  ::raise(signal);
  errno = savedErrno;
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const std::filesystem::path& folder) : slot_(-1) {
  const std::string& path = folder.native();
  if (path.empty() || path.size() >= sizeof(Slot::path)) return;
  for (std::size_t i = 0; i < slots.size() && slot_ < 0; ++i) {
    if (slots[i].taken.exchange(true)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].ready.store(true);
    slot_ = static_cast<int>(i);
  }
  if (slot_ < 0) return;
  const std::lock_guard lock(installing);
  if (registered++ > 0) return;
  struct sigaction handler {};
  handler.sa_handler = onEndingSignal;
  sigemptyset(&handler.sa_mask);
  for (int signal : endingSignals) sigaddset(&handler.sa_mask, signal);
  for (std::size_t i = 0; i < endingSignals.size(); ++i) {
    ::sigaction(endingSignals[i], nullptr, &before[i]);
    if (before[i].sa_handler != SIG_IGN) ::sigaction(endingSignals[i], &handler, nullptr);
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  if (slot_ < 0) return;
  slots[slot_].ready.store(false);
  slots[slot_].taken.store(false);
  const std::lock_guard lock(installing);
  if (--registered > 0) return;
  for (std::size_t i = 0; i < endingSignals.size(); ++i)
    if (before[i].sa_handler != SIG_IGN) ::sigaction(endingSignals[i], &before[i], nullptr);
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal : endingSignals) sigaddset(&ending, signal);
  ::pthread_sigmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace ruxa::solving

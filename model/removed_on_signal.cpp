#include "model/removed_on_signal.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// SIGBUS ends the program when a file it has mapped is cut short under it by another program.
constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGBUS};

// The signal handler can reach nothing else: the names are held where it finds them, each slot owned by
// whoever empties it (the handler, or the thread that keeps the file). A run has one or two such files at
// a time; a name that finds no free slot is simply not removed.
constexpr std::size_t kSlots = 32;
std::array<std::atomic<char*>, kSlots> namesToRemove{};

void RemoveNamesAndEnd(int signal) {
  const int savedErrno = errno;
  for (std::atomic<char*>& slot : namesToRemove) {
    if (char* name = slot.exchange(nullptr)) ::unlink(name);
  }
  errno = savedErrno;
  // The handler was reset to the default on entry: raised again, the signal ends the program as usual.
  ::raise(signal);
}

void HandleEndingSignals() {
  for (const int signal : kEndingSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction removal {};
    removal.sa_handler = RemoveNamesAndEnd;
    removal.sa_flags = SA_RESETHAND;
    sigfillset(&removal.sa_mask);
    ::sigaction(signal, &removal, nullptr);
  }
}

}  // namespace

void RemoveOnSignal(const std::string& name) {
  static std::once_flag handled;
  std::call_once(handled, HandleEndingSignals);
  char* copy = ::strdup(name.c_str());
  if (copy == nullptr) return;
  for (std::atomic<char*>& slot : namesToRemove) {
    char* empty = nullptr;
    if (slot.compare_exchange_strong(empty, copy)) return;
  }
  std::free(copy);
}

void KeepOnSignal(const std::string& name) noexcept {
  for (std::atomic<char*>& slot : namesToRemove) {
    char* held = slot.load();
    if (held == nullptr || name != held) continue;
    if (slot.compare_exchange_strong(held, nullptr)) std::free(held);
    return;
  }
}

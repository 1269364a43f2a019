#pragma once

#include <cerrno>

/// Makes a system call again for as long as a signal interrupts it (it fails with EINTR), and gives its
/// result: the one place that knows an interrupted call is not a failure.
template <typename Call>
auto RetriedIfInterrupted(Call call) {
  auto result = call();
  while (result == -1 && errno == EINTR) result = call();
  return result;
}

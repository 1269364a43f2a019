#include "model/fast_path.h"

#include <atomic>

namespace {

// A count only, read by tests and benchmarks; nothing the program does depends on it.
std::atomic<std::uint64_t> givenUp{0};

}  // namespace

void CountFastPathGivenUp() noexcept { givenUp.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t FastPathsGivenUp() noexcept { return givenUp.load(std::memory_order_relaxed); }

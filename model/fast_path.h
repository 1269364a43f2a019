#pragma once

#include <cstdint>

// The fast paths of the conversions (several threads, batches) give up on the failures they expect (a
// failure of the input, no thread to be had) and leave the work to the reading on one thread, which
// then meets the failure and tells it as it always does. A valid input never takes that way: the
// times it was taken are counted where the tests and the benchmarks look.

/// Counts one fast path given up.
void CountFastPathGivenUp() noexcept;

/// How many fast paths this process has given up so far.
std::uint64_t FastPathsGivenUp() noexcept;

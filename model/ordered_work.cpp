#include "model/ordered_work.h"

#include <algorithm>
#include <thread>

namespace {

constexpr std::size_t kMostThreads = 12;

}  // namespace

std::size_t ThreadsBesidesThisOne() {
  const unsigned threads = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(threads > 1 ? threads - 1 : 1, 1, kMostThreads);
}

void OrderedWork::WaitForOldest() {
  const std::shared_future<void> oldest = std::move(pending_.front());
  pending_.pop_front();
  oldest.get();
}

void OrderedWork::Finish() {
  while (!pending_.empty()) WaitForOldest();
}

void OrderedWork::FinishQuietly() noexcept {
  for (const std::shared_future<void>& piece : pending_) piece.wait();
  pending_.clear();
}

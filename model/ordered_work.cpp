#include "model/ordered_work.h"

#include <algorithm>
#include <system_error>

namespace {

constexpr std::size_t kMostThreads = 12;

}  // namespace

std::size_t ThreadsBesidesThisOne() {
  const unsigned threads = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(threads > 1 ? threads - 1 : 1, 1, kMostThreads);
}

OrderedWork::~OrderedWork() {
  FinishQuietly();
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  queued_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

bool OrderedWork::HaveThread() {
  const std::lock_guard lock(mutex_);
  if (idle_ > queue_.size() || threads_.size() >= inFlight_) return !threads_.empty();
  try {
    threads_.emplace_back([this] { RunPieces(); });
  } catch (const std::system_error&) {
    // Fewer threads than pieces: the ones there are take the others in turn.
  }
  return !threads_.empty();
}

void OrderedWork::Queue(std::packaged_task<void()> piece) {
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(piece));
  }
  queued_.notify_one();
}

void OrderedWork::RunPieces() {
  std::unique_lock lock(mutex_);
  while (true) {
    ++idle_;
    queued_.wait(lock, [this] { return closing_ || !queue_.empty(); });
    --idle_;
    if (queue_.empty()) return;
    std::packaged_task<void()> piece = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    piece();
    piece = {};  // what it held goes here, on this thread
    lock.lock();
  }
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

#include "model/ordered_work.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

namespace {

constexpr std::size_t kMostThreads = 12;

}  // namespace

std::size_t ProcessorsOfThisProcess() {
  // Those of the affinity mask (taskset, a container's CPU set), which may be fewer than the machine's;
  // one call, where counting the machine's reads a file.
  cpu_set_t processors;
  if (::sched_getaffinity(0, sizeof processors, &processors) == 0 && CPU_COUNT(&processors) > 0) {
    return static_cast<std::size_t>(CPU_COUNT(&processors));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t ThreadsOfThisMachine(ThreadedJob job) {
  const std::size_t processors = ProcessorsOfThisProcess();
  // Cutting: one thread for every five processors, at most three (the thread that checks the cuts mostly
  // waits). Listing: the processors less those cutting; at least two, as the listing also waits for its
  // files, and at most sixteen. Anything else: one per processor besides the one asking, up to a dozen:
  // more gained nothing.
  const std::size_t cutting = std::clamp<std::size_t>(processors / 5, 1, 3);
  switch (job) {
    case ThreadedJob::Cutting: return cutting;
    case ThreadedJob::Listing: return std::clamp<std::size_t>(processors > cutting ? processors - cutting : 0, 2, 16);
    case ThreadedJob::Conversion: break;
  }
  return std::clamp<std::size_t>(processors > 1 ? processors - 1 : 1, 1, kMostThreads);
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

void OrderedWork::Hand(std::shared_ptr<Piece> piece) {
  std::unique_lock lock(mutex_);
  const auto full = [this] { return !failure_ && order_.size() + (taking_ ? 1 : 0) >= inFlight_; };
  while (full()) {
    TakeReady(lock);
    if (full()) taken_.wait(lock);
  }
  if (failure_) std::rethrow_exception(failure_);
  // No thread to be had: made when its turn comes.
  if (piece->where == MadeOn::AnyThread && !HaveThread()) piece->where = MadeOn::TakingThread;
  order_.push_back(piece);
  if (piece->where == MadeOn::AnyThread) {
    queue_.push_back(std::move(piece));
    lock.unlock();
    queued_.notify_one();
  }
}

bool OrderedWork::StartTakingAtOnce() {
  const std::lock_guard lock(mutex_);
  if (failure_) std::rethrow_exception(failure_);
  if (taking_ || !order_.empty()) return false;
  taking_ = true;
  return true;
}

void OrderedWork::EndTakingAtOnce(std::exception_ptr failure) {
  {
    const std::lock_guard lock(mutex_);
    if (failure && !failure_) failure_ = failure;
    taking_ = false;
  }
  taken_.notify_all();
}

bool OrderedWork::HaveThread() {
  // Idle threads not yet spoken for by queued pieces are enough: with 2 idle and 1 queued none is
  // started, with 1 and 1 another is.
  if (idle_ > queue_.size() || threads_.size() >= wantedThreads_) return !threads_.empty();
  try {
    threads_.emplace_back([this] { MakePieces(); });
  } catch (const std::system_error&) {
    // Fewer threads than pieces: the ones there are make the others in turn.
  }
  return !threads_.empty();
}

void OrderedWork::MakePieces() {
  std::unique_lock lock(mutex_);
  while (true) {
    ++idle_;
    queued_.wait(lock, [this] { return closing_ || !queue_.empty(); });
    --idle_;
    // Empty here means closing; pieces still queued at closing are made first.
    if (queue_.empty()) return;
    const std::shared_ptr<Piece> piece = std::move(queue_.front());
    queue_.pop_front();
    const bool failed = failure_ != nullptr;  // then it would not be taken
    lock.unlock();
    try {
      if (!failed) piece->make();
    } catch (...) {
      piece->failure = std::current_exception();
    }
    lock.lock();
    piece->made = true;
    TakeReady(lock);
    taken_.notify_all();
  }
}

void OrderedWork::TakeReady(std::unique_lock<std::mutex>& lock) {
  while (!taking_ && !order_.empty() && (order_.front()->made || order_.front()->where == MadeOn::TakingThread)) {
    std::shared_ptr<Piece> piece = std::move(order_.front());
    order_.pop_front();
    taking_ = true;
    const bool failed = failure_ != nullptr;
    lock.unlock();
    std::exception_ptr failure;
    if (!failed) {
      try {
        if (piece->where == MadeOn::TakingThread) piece->make();
        if (piece->failure) std::rethrow_exception(piece->failure);
        piece->take();
      } catch (...) {
        failure = std::current_exception();
      }
    }
    piece.reset();  // what it holds goes here, on this thread
    lock.lock();
    if (failure && !failure_) failure_ = failure;
    taking_ = false;
  }
}

void OrderedWork::WaitForAll(std::unique_lock<std::mutex>& lock) {
  while (true) {
    TakeReady(lock);
    // The last piece may have left `order_` and still be in its take.
    if (order_.empty() && !taking_) return;
    taken_.wait(lock);
  }
}

void OrderedWork::Finish() {
  std::unique_lock lock(mutex_);
  WaitForAll(lock);
  if (const std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

void OrderedWork::FinishQuietly() noexcept {
  std::unique_lock lock(mutex_);
  WaitForAll(lock);
  failure_ = nullptr;
}

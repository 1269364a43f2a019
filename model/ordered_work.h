#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

/// One per thread the machine has besides the one asking, from one to a dozen: more gained nothing.
std::size_t ThreadsBesidesThisOne();

/// Pieces of work, each made on a thread of its own and then taken in the order the pieces were handed
/// in: a piece's `take` runs once the piece before it is taken, so that what they write goes in order.
/// At most `inFlight` pieces are under way; handing in one more first waits for the oldest. A failure
/// of a piece is thrown by every piece after it, so that the first one in order is what `Finish` throws.
/// The threads are started as pieces come, up to `inFlight`, and kept for the pieces after.
class OrderedWork {
 public:
  explicit OrderedWork(std::size_t inFlight = ThreadsBesidesThisOne()) : inFlight_(inFlight) {}
  OrderedWork(const OrderedWork&) = delete;
  OrderedWork& operator=(const OrderedWork&) = delete;
  /// Waits for every piece: no thread outlives the work.
  ~OrderedWork();

  /// Runs `make()` on another thread, then `take(result)` after the piece before it was taken. With
  /// `here`, or when no thread can be had, both run on the thread that awaits the piece's turn: the
  /// last piece of a small job starts no thread.
  template <typename Make, typename Take>
  void Hand(Make make, Take take, bool here = false);

  /// Waits until every piece handed in is taken; throws the first failure among them.
  void Finish();
  /// Waits until no piece is under way, whatever failed.
  void FinishQuietly() noexcept;

 private:
  void WaitForOldest();
  /// True when a thread will run a piece queued now: one is idle, or was started for it, or a piece
  /// under way will be done with its thread.
  bool HaveThread();
  void Queue(std::packaged_task<void()> piece);
  void RunPieces();

  std::size_t inFlight_;
  std::deque<std::shared_future<void>> pending_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<std::packaged_task<void()>> queue_;
  std::size_t idle_ = 0;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

template <typename Make, typename Take>
void OrderedWork::Hand(Make make, Take take, bool here) {
  if (pending_.size() >= inFlight_) WaitForOldest();
  std::shared_future<void> previous = pending_.empty() ? std::shared_future<void>() : pending_.back();
  // The piece owns what it is given, and lets go of the piece before once that is taken, so that the
  // chain holds no more than the pieces under way.
  auto piece = [make = std::move(make), take = std::move(take), previous = std::move(previous)]() mutable {
    auto made = make();
    const std::shared_future<void> before = std::move(previous);
    if (before.valid()) before.get();
    take(std::move(made));
  };
  // Without a thread to be had, the piece is made when its turn is awaited.
  if (here || !HaveThread()) {
    pending_.push_back(std::async(std::launch::deferred, std::move(piece)).share());
    return;
  }
  std::packaged_task<void()> queued(std::move(piece));
  pending_.push_back(queued.get_future().share());
  Queue(std::move(queued));
}

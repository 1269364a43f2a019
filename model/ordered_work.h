#pragma once

#include <cstddef>
#include <deque>
#include <future>
#include <system_error>
#include <utility>

/// One per thread the machine has besides the one asking, from one to a dozen: more gained nothing.
std::size_t ThreadsBesidesThisOne();

/// Pieces of work, each made on a thread of its own and then taken in the order the pieces were handed
/// in: a piece's `take` runs once the piece before it is taken, so that what they write goes in order.
/// At most `inFlight` pieces are under way; handing in one more first waits for the oldest. A failure
/// of a piece is thrown by every piece after it, so that the first one in order is what `Finish` throws.
class OrderedWork {
 public:
  explicit OrderedWork(std::size_t inFlight = ThreadsBesidesThisOne()) : inFlight_(inFlight) {}
  OrderedWork(const OrderedWork&) = delete;
  OrderedWork& operator=(const OrderedWork&) = delete;
  /// Waits for every piece: no thread outlives the work.
  ~OrderedWork() { FinishQuietly(); }

  /// Runs `make()` on another thread, then `take(result)` after the piece before it was taken. With
  /// `here`, or when no thread can be started, both run on the thread that awaits the piece's turn: the
  /// last piece of a small job starts no thread.
  template <typename Make, typename Take>
  void Hand(Make make, Take take, bool here = false);

  /// Waits until every piece handed in is taken; throws the first failure among them.
  void Finish();
  /// Waits until no piece is under way, whatever failed.
  void FinishQuietly() noexcept;

 private:
  void WaitForOldest();

  std::size_t inFlight_;
  std::deque<std::shared_future<void>> pending_;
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
  if (!here) {
    try {
      pending_.push_back(std::async(std::launch::async, piece).share());
      return;
    } catch (const std::system_error&) {
      // No thread to be had: the piece is made when its turn is awaited.
    }
  }
  pending_.push_back(std::async(std::launch::deferred, std::move(piece)).share());
}

#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

/// The processors this process may run on.
std::size_t ProcessorsOfThisProcess();

/// The jobs that start threads of their own.
enum class ThreadedJob {
  Conversion,  ///< the batches of a conversion and the look over its input
  Cutting,     ///< cutting a drawing into stretches
  Listing,     ///< listing the stretches of a drawing, beside the cutting
};

/// How many threads `job` starts on this machine, from the processors this process may run on: the one
/// place of every such rule.
std::size_t ThreadsOfThisMachine(ThreadedJob job);

/// Where a piece of ordered work is made.
enum class MadeOn {
  AnyThread,     ///< on one of the work's threads, as soon as one is free
  TakingThread,  ///< on the thread that takes it, when its turn comes: a piece too small to hand over
};

/// Pieces of work made on other threads and taken in the order they were handed in, so that what they
/// write goes in order: whichever thread finishes making the piece whose turn it is takes it, and the
/// pieces after it that are made, without waiting for anyone. At most `inFlight` pieces are handed in
/// and not yet taken; handing in one more first waits for the oldest. The first failure in that order
/// is the work's: no piece after it is taken, and `Finish` throws it. The threads are started as pieces
/// come, up to `threads`, and kept for the pieces after.
class OrderedWork {
 public:
  /// Pieces queued for threads keep them busy: a thread woken for each piece would wait to be woken.
  explicit OrderedWork(std::size_t threads = ThreadsOfThisMachine(ThreadedJob::Conversion), std::size_t inFlight = 0)
      : wantedThreads_(threads), inFlight_(inFlight > 0 ? inFlight : kPiecesPerThread * threads) {}
  OrderedWork(const OrderedWork&) = delete;
  OrderedWork& operator=(const OrderedWork&) = delete;
  /// Waits for every piece: no thread outlives the work.
  ~OrderedWork();

  /// Runs `make()` on another thread, then `take(result)` once every piece before it is taken. Made on
  /// the taking thread, or when no thread can be had, both run when its turn comes, on that thread:
  /// the last piece of a small job starts no thread, and one whose turn has come (nothing before it
  /// waits) runs at once. Throws the work's failure, if there is one.
  template <typename Make, typename Take>
  void Hand(Make make, Take take, MadeOn where = MadeOn::AnyThread);

  /// Waits until every piece handed in is taken; throws the work's failure, which is then forgotten.
  void Finish();
  /// Waits until every piece handed in is taken or left, whatever failed; the failure is forgotten.
  void FinishQuietly() noexcept;

 private:
  struct Piece {
    std::function<void()> make;  // keeps what it makes for `take`
    std::function<void()> take;
    MadeOn where = MadeOn::AnyThread;
    bool made = false;
    std::exception_ptr failure;  // of `make`
  };

  void Hand(std::shared_ptr<Piece> piece);
  /// True when a piece made on the taking thread may be made and taken at once, as nothing handed before it is left to
  /// take; it is then being taken. Throws the work's failure, if there is one.
  bool StartTakingAtOnce();
  /// Ends the taking that `StartTakingAtOnce` began; `failure` is of that piece, if it failed.
  void EndTakingAtOnce(std::exception_ptr failure);
  /// Takes the pieces whose turn it is and that are made (or to be made on this thread), unless another thread
  /// is taking them; `lock` holds `mutex_`, and is let go of while a piece is made or taken.
  void TakeReady(std::unique_lock<std::mutex>& lock);
  /// Waits until every piece is taken or left, taking them here when their turn comes.
  void WaitForAll(std::unique_lock<std::mutex>& lock);
  /// True when a thread will make a piece queued now; `lock` holds `mutex_`.
  bool HaveThread();
  void MakePieces();

  static constexpr std::size_t kPiecesPerThread = 3;

  std::size_t wantedThreads_;
  std::size_t inFlight_;
  std::mutex mutex_;
  std::condition_variable queued_;            // for the threads: a piece to make, or the work closing
  std::condition_variable taken_;             // for those who wait: a piece made or taken
  std::deque<std::shared_ptr<Piece>> order_;  // handed in and not yet taken, in order
  std::deque<std::shared_ptr<Piece>> queue_;  // to be made by the threads
  bool taking_ = false;
  std::exception_ptr failure_;
  std::size_t idle_ = 0;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

template <typename Make, typename Take>
void OrderedWork::Hand(Make make, Take take, MadeOn where) {
  // Taken at once it needs no record of its own: a section of a few rows costs what its rows do.
  if (where == MadeOn::TakingThread && StartTakingAtOnce()) {
    std::exception_ptr failure;
    try {
      take(make());
    } catch (...) {
      failure = std::current_exception();
    }
    EndTakingAtOnce(failure);
    return;
  }
  using Made = decltype(make());
  auto made = std::make_shared<std::optional<Made>>();
  auto piece = std::make_shared<Piece>();
  piece->make = [make = std::optional<Make>(std::move(make)), made]() mutable {
    made->emplace((*make)());
    make.reset();  // what it was given goes now, on the thread that made it
  };
  piece->take = [take = std::move(take), made] {
    take(std::move(**made));
    made->reset();
  };
  piece->where = where;
  Hand(std::move(piece));
}

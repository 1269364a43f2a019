#include "dxf_to_txt/stretch_listing.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "dxf/drawing_reader.h"
#include "dxf/pair_reader.h"
#include "dxf_to_txt/chunk_cutting.h"

namespace {

/// The rows of one stretch, read as a drawing of its own.
ListedStretch ListStretch(const DrawingStretch& stretch) {
  TextInput input(BytesInMemory{stretch.bytes()});
  PairReader pairs(input);
  ListedStretch listed;
  EntityRows rows({listed.points, listed.texts, listed.lines, listed.polylines, listed.blocks}, listed.counts,
                  false);
  ReadDrawing(pairs, rows, stretch.encoding);
  return listed;
}

/// Threads that list the stretches handed to them and add their rows to the listing in the order
/// handed: whichever thread lists the stretch whose turn it is adds it, and those listed after it
/// while it adds, so that no thread waits for another's turn. The first failure of any ends them all,
/// and is thrown to whoever hands on a stretch or waits for the end.
class StretchListers {
 public:
  StretchListers(Listing& listing, std::size_t threads);
  StretchListers(const StretchListers&) = delete;
  StretchListers& operator=(const StretchListers&) = delete;
  ~StretchListers() { Stop(); }

  /// Hands on the next stretches; waits while twice as many as there are threads are not yet added.
  void HandOn(std::vector<DrawingStretch> stretches);
  /// Waits until every stretch handed on is added.
  void Finish();

 private:
  void Work();
  /// Adds the listed stretches whose turn has come, unless another thread is adding them.
  void AddInTurn(std::unique_lock<std::mutex>& lock);
  void Fail() noexcept;
  void Stop() noexcept;

  Listing& listing_;
  std::size_t threadCount_;
  std::mutex mutex_;
  std::condition_variable work_;  // a stretch waits, or the listing is over
  std::condition_variable room_;  // a stretch was added, or the listing is over
  std::deque<DrawingStretch> waiting_;
  std::map<std::size_t, ListedStretch> listed_;  // by turn, not yet added
  std::size_t handedOn_ = 0;
  std::size_t added_ = 0;
  bool adding_ = false;
  bool over_ = false;  // abandoned, or failed with `failure_`
  std::exception_ptr failure_;
  std::vector<std::thread> threads_;
};

StretchListers::StretchListers(Listing& listing, std::size_t threads)
    : listing_(listing), threadCount_(std::max<std::size_t>(threads, 1)) {
  try {
    while (threads_.size() < threadCount_) threads_.emplace_back([this] { Work(); });
  } catch (...) {
    Stop();
    throw;
  }
}

void StretchListers::HandOn(std::vector<DrawingStretch> stretches) {
  std::unique_lock lock(mutex_);
  room_.wait(lock, [&] { return handedOn_ - added_ < 2 * threadCount_ || over_; });
  if (failure_) std::rethrow_exception(failure_);
  for (DrawingStretch& stretch : stretches) waiting_.push_back(std::move(stretch));
  handedOn_ += stretches.size();
  // Waking threads costs the waker: one for each stretch at most.
  for (std::size_t k = 0; k < stretches.size() && k < threadCount_; ++k) work_.notify_one();
}

void StretchListers::Finish() {
  std::unique_lock lock(mutex_);
  room_.wait(lock, [&] { return added_ == handedOn_ || over_; });
  if (failure_) std::rethrow_exception(failure_);
}

void StretchListers::Work() {
  try {
    std::unique_lock lock(mutex_);
    while (true) {
      work_.wait(lock, [&] { return !waiting_.empty() || over_; });
      if (over_) return;
      DrawingStretch stretch = std::move(waiting_.front());
      waiting_.pop_front();
      const std::size_t turn = handedOn_ - waiting_.size() - 1;
      lock.unlock();
      ListedStretch rows = ListStretch(stretch);
      stretch = {};  // its piece of the file may go while the rows wait for their turn
      lock.lock();
      listed_.emplace(turn, std::move(rows));
      AddInTurn(lock);
    }
  } catch (...) {
    Fail();
  }
}

void StretchListers::AddInTurn(std::unique_lock<std::mutex>& lock) {
  if (adding_) return;
  adding_ = true;
  while (!over_ && !listed_.empty() && listed_.begin()->first == added_) {
    const ListedStretch rows = std::move(listed_.begin()->second);
    listed_.erase(listed_.begin());
    lock.unlock();
    // Only the thread adding touches the listing, so it needs no lock of its own.
    listing_.Add(rows);
    lock.lock();
    ++added_;
    room_.notify_one();
  }
  adding_ = false;
}

void StretchListers::Fail() noexcept {
  std::lock_guard lock(mutex_);
  if (!over_) failure_ = std::current_exception();
  over_ = true;
  work_.notify_all();
  room_.notify_all();
}

void StretchListers::Stop() noexcept {
  {
    std::lock_guard lock(mutex_);
    over_ = true;
    work_.notify_all();
    room_.notify_all();
  }
  for (std::thread& thread : threads_) thread.join();
}

}  // namespace

bool ListInStretches(TextInput& dxf, Listing& listing, const StretchPlan& plan) {
  try {
    StretchListers listers(listing, plan.threads);
    CutInChunks(dxf, plan, [&](std::vector<DrawingStretch> stretches) { listers.HandOn(std::move(stretches)); });
    listers.Finish();
    return true;
  } catch (...) {
    return false;
  }
}

#include "dxf_to_txt/stretch_listing.h"

#include <algorithm>
#include <array>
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

/// The rows of one stretch, read as a drawing of its own, in place of those `listed` held, in the room
/// they took.
void ListStretch(const DrawingStretch& stretch, ListedStretch& listed) {
  for (StringLines* rows : {&listed.points, &listed.texts, &listed.lines, &listed.polylines, &listed.blocks}) {
    rows->text.clear();
  }
  listed.counts = {};
  TextInput input(BytesInMemory{stretch.bytes()});
  PairReader pairs(input);
  EntityRows rows({listed.points, listed.texts, listed.lines, listed.polylines, listed.blocks}, listed.counts,
                  false);
  ReadDrawing(pairs, rows, stretch.encoding);
}

/// Threads that list the stretches handed to them and add their rows to the listing in the order
/// handed, each section in its own turn: whichever thread lists the stretch whose turn has come for a
/// section adds that section of it, and of those listed after it while it adds, unless another thread
/// adds that section already. No thread waits for another's turn, and the sections, written to files
/// of their own, are added side by side. The first failure of any ends them all, and is thrown to
/// whoever hands on a stretch or waits for the end.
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
  /// A stretch listed, and how many of its sections are still to be added.
  struct Listed {
    ListedStretch rows;
    std::size_t sectionsLeft = kListedSections;
  };

  void Work();
  /// Adds the sections whose turn has come, those that no other thread is adding.
  void AddInTurn(std::unique_lock<std::mutex>& lock);
  /// The stretches of which every section is added.
  std::size_t Added() const { return *std::min_element(added_.begin(), added_.end()); }
  void Fail() noexcept;
  void Stop() noexcept;

  Listing& listing_;
  std::size_t threadCount_;
  std::mutex mutex_;
  std::condition_variable work_;  // a stretch waits, or the listing is over
  std::condition_variable room_;  // a stretch was added, or the listing is over
  std::deque<DrawingStretch> waiting_;
  std::map<std::size_t, Listed> listed_;  // by turn, until every section is added
  // Rows added, whose room is used again: growing and freeing rows on many threads at once makes the
  // memory allocator take and give back pages, for which every thread waits.
  std::vector<ListedStretch> spare_;
  std::size_t handedOn_ = 0;
  std::array<std::size_t, kListedSections> added_{};  // for each section, the stretches added
  std::array<bool, kListedSections> adding_{};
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
  room_.wait(lock, [&] { return handedOn_ - Added() < 2 * threadCount_ || over_; });
  if (failure_) std::rethrow_exception(failure_);
  for (DrawingStretch& stretch : stretches) waiting_.push_back(std::move(stretch));
  handedOn_ += stretches.size();
  // Waking threads costs the waker: one for each stretch at most.
  for (std::size_t k = 0; k < stretches.size() && k < threadCount_; ++k) work_.notify_one();
}

void StretchListers::Finish() {
  std::unique_lock lock(mutex_);
  room_.wait(lock, [&] { return Added() == handedOn_ || over_; });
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
      ListedStretch rows;
      if (!spare_.empty()) {
        rows = std::move(spare_.back());
        spare_.pop_back();
      }
      lock.unlock();
      ListStretch(stretch, rows);
      stretch = {};  // its piece of the file may go while the rows wait for their turn
      lock.lock();
      listed_.emplace(turn, Listed{std::move(rows)});
      AddInTurn(lock);
    }
  } catch (...) {
    Fail();
  }
}

void StretchListers::AddInTurn(std::unique_lock<std::mutex>& lock) {
  for (std::size_t section = 0; section < kListedSections; ++section) {
    if (adding_[section]) continue;
    adding_[section] = true;
    for (auto next = listed_.find(added_[section]); !over_ && next != listed_.end();
         next = listed_.find(added_[section])) {
      lock.unlock();
      // Only the thread adding a section writes to its output, so the listing needs no lock of its own.
      listing_.AddSection(section, next->second.rows);
      lock.lock();
      ++added_[section];
      room_.notify_one();
      if (--next->second.sectionsLeft == 0) {
        spare_.push_back(std::move(next->second.rows));
        listed_.erase(next);
      }
    }
    adding_[section] = false;
  }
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

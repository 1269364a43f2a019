#include "dxf_to_txt/chunk_cutting.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

/// The cut of one chunk: the cutter where it stopped and the stretches it cut, or what it failed with.
struct ChunkCut {
  std::unique_ptr<StretchCutter> cutter;
  bool entered = false;  // it found where to start
  std::vector<DrawingStretch> stretches;
  std::exception_ptr failure;
};

/// Cuts the chunk [from, until): from the drawing's start for the first, from a guess for the others.
ChunkCut CutChunk(TextInput& dxf, const StretchPlan& plan, PieceBuffers& buffers, std::int64_t from,
                  std::int64_t until) {
  ChunkCut cut;
  try {
    cut.cutter = std::make_unique<StretchCutter>(dxf, plan, &buffers);
    cut.entered = from == 0 || cut.cutter->EnterNear(from, until);
    if (!cut.entered) return cut;
    cut.cutter->StopAt(until);
    while (std::optional<DrawingStretch> stretch = cut.cutter->Next()) cut.stretches.push_back(std::move(*stretch));
  } catch (...) {
    cut.failure = std::current_exception();
  }
  return cut;
}

/// True when the guess `cut` starts where `drawing`, the cut from the drawing's start, stopped between
/// entities and kept to the entities: from there it walked as the cut of the drawing walks.
bool GoesOnFrom(const StretchCutter& drawing, const ChunkCut& cut) {
  return cut.entered && drawing.stopped() && drawing.StoppedBetweenEntities() &&
         cut.cutter->entry() == drawing.stop() && !cut.cutter->GaveUp();
}

/// Threads that cut the chunks of a drawing in file order, no more than `plan.cutters` chunks ahead of
/// the one taken last, so that the pieces of the file held stay as many.
class ChunkCutters {
 public:
  ChunkCutters(TextInput& dxf, const StretchPlan& plan, std::int64_t chunks);
  ChunkCutters(const ChunkCutters&) = delete;
  ChunkCutters& operator=(const ChunkCutters&) = delete;
  ~ChunkCutters() { Stop(); }

  /// The cut of the next chunk, once cut; none after the last.
  std::optional<ChunkCut> Take();

 private:
  void Work();
  void Stop() noexcept;

  TextInput& dxf_;
  const StretchPlan& plan_;
  std::int64_t chunks_;
  std::int64_t chunkBytes_;
  std::int64_t ahead_;
  // A chunk's cut reads it in one piece, with the byte before it and a piece after it.
  PieceBuffers buffers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::optional<ChunkCut>> cuts_;  // chunk k's in place k % ahead_, until taken
  std::int64_t started_ = 0;
  std::int64_t taken_ = 0;
  bool over_ = false;
  std::vector<std::thread> threads_;
};

ChunkCutters::ChunkCutters(TextInput& dxf, const StretchPlan& plan, std::int64_t chunks)
    : dxf_(dxf),
      plan_(plan),
      chunks_(chunks),
      chunkBytes_(static_cast<std::int64_t>(plan.chunkBytes)),
      ahead_(static_cast<std::int64_t>(std::max<std::size_t>(plan.cutters, 1))),
      buffers_(plan.chunkBytes + plan.pieceBytes + 1),
      cuts_(static_cast<std::size_t>(ahead_)) {
  try {
    const auto threads = static_cast<std::size_t>(std::min(ahead_, chunks_));
    while (threads_.size() < threads) threads_.emplace_back([this] { Work(); });
  } catch (...) {
    Stop();
    throw;
  }
}

std::optional<ChunkCut> ChunkCutters::Take() {
  std::unique_lock lock(mutex_);
  if (taken_ == chunks_) return std::nullopt;
  std::optional<ChunkCut>& place = cuts_[static_cast<std::size_t>(taken_ % ahead_)];
  changed_.wait(lock, [&] { return place.has_value(); });
  std::optional<ChunkCut> cut = std::move(place);
  place.reset();
  ++taken_;
  changed_.notify_all();
  return cut;
}

void ChunkCutters::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return over_ || started_ == chunks_ || started_ < taken_ + ahead_; });
    if (over_ || started_ == chunks_) return;
    const std::int64_t chunk = started_++;
    lock.unlock();
    ChunkCut cut = CutChunk(dxf_, plan_, buffers_, chunk * chunkBytes_, (chunk + 1) * chunkBytes_);
    lock.lock();
    cuts_[static_cast<std::size_t>(chunk % ahead_)] = std::move(cut);
    changed_.notify_all();
  }
}

void ChunkCutters::Stop() noexcept {
  {
    std::lock_guard lock(mutex_);
    over_ = true;
    changed_.notify_all();
  }
  for (std::thread& thread : threads_) thread.join();
}

}  // namespace

void CutInChunks(TextInput& dxf, const StretchPlan& plan,
                 const std::function<void(std::vector<DrawingStretch>)>& take) {
  const auto chunk = static_cast<std::int64_t>(plan.chunkBytes);
  ChunkCutters cutters(dxf, plan, std::max<std::int64_t>(1, (dxf.Size() + chunk - 1) / chunk));
  std::unique_ptr<StretchCutter> drawing;  // the cut from the drawing's start, stopped after chunk k - 1
  for (std::int64_t k = 0; k == 0 || drawing->stopped(); ++k) {
    std::optional<ChunkCut> cut = cutters.Take();
    if (k == 0 || (cut && GoesOnFrom(*drawing, *cut))) {
      if (cut->failure) std::rethrow_exception(cut->failure);
      if (k > 0) {
        cut->cutter->Confirm(drawing->encoding());
        for (DrawingStretch& stretch : cut->stretches) stretch.encoding = drawing->encoding();
      }
      drawing = std::move(cut->cutter);
      take(std::move(cut->stretches));
    } else {
      drawing->StopAt((k + 1) * chunk);
      std::vector<DrawingStretch> stretches;
      while (std::optional<DrawingStretch> stretch = drawing->Next()) stretches.push_back(std::move(*stretch));
      take(std::move(stretches));
    }
  }
}

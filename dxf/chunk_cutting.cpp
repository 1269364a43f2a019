#include "dxf/chunk_cutting.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/ordered_work.h"

namespace {

/// The cut of one chunk: the cutter where it stopped and the stretches it cut, or what it failed with.
struct ChunkCut {
  std::unique_ptr<StretchCutter> cutter;
  bool entered = false;  // it found where to start
  std::vector<DrawingStretch> stretches;
  std::exception_ptr failure;
};

/// Cuts the chunk [from, until): from the drawing's start for the first, from a guess for the others.
ChunkCut CutChunk(TextInput& dxf, const StretchPlan& plan, ReadBuffers& buffers, std::int64_t from,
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

}  // namespace

void CutInChunks(TextInput& dxf, const StretchPlan& plan,
                 const std::function<void(std::vector<DrawingStretch>)>& take) {
  const auto chunk = static_cast<std::int64_t>(plan.chunkBytes);
  const std::int64_t chunks = std::max<std::int64_t>(1, (dxf.Size() + chunk - 1) / chunk);
  // A chunk's cut reads it in one piece, with the byte before it and a piece after it. No more than
  // `plan.cutters` chunks are cut ahead of the one checked, so that the pieces of the file held stay
  // as many.
  ReadBuffers buffers(plan.chunkBytes + plan.readBytes + 1);
  const std::size_t cutters = std::max<std::size_t>(plan.cutters, 1);
  OrderedWork cuts(cutters, cutters);
  std::unique_ptr<StretchCutter> drawing;  // the cut from the drawing's start, stopped after chunk k - 1
  std::atomic<bool> ended = false;         // the cut from the start has met the drawing's end
  for (std::int64_t k = 0; k < chunks && !ended; ++k) {
    cuts.Hand([&, k] { return CutChunk(dxf, plan, buffers, k * chunk, (k + 1) * chunk); },
              [&, k](ChunkCut cut) {
                if (ended) return;
                if (k == 0 || GoesOnFrom(*drawing, cut)) {
                  if (cut.failure) std::rethrow_exception(cut.failure);
                  if (k > 0) {
                    cut.cutter->Confirm(drawing->encoding());
                    for (DrawingStretch& stretch : cut.stretches) stretch.encoding = drawing->encoding();
                  }
                  drawing = std::move(cut.cutter);
                  take(std::move(cut.stretches));
                } else {
                  drawing->StopAt((k + 1) * chunk);
                  std::vector<DrawingStretch> stretches;
                  while (std::optional<DrawingStretch> stretch = drawing->Next()) stretches.push_back(std::move(*stretch));
                  take(std::move(stretches));
                }
                if (!drawing->stopped()) ended = true;
              });
  }
  cuts.Finish();
}

#include "dxf_to_txt/stretch_listing.h"

#include <deque>
#include <future>
#include <optional>
#include <utility>

#include "dxf/drawing_reader.h"
#include "dxf/pair_reader.h"
#include "dxf_to_txt/drawing_stretches.h"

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

}  // namespace

bool ListInStretches(TextInput& dxf, Listing& listing, const StretchPlan& plan) {
  try {
    StretchCutter cutter(dxf, plan.stretchBytes, plan.pieceBytes, plan.longestStretch);
    // Each stretch is listed by a thread of its own, which then waits for the stretch before it to be
    // added and adds its own rows: the rows go in file order, and this thread only cuts. A failure
    // passes down the chain. Futures of std::async wait for their thread when the last of them is
    // destroyed, so that none outlives a failure.
    std::deque<std::shared_future<void>> pending;
    std::shared_future<void> previous;
    while (std::optional<DrawingStretch> stretch = cutter.Next()) {
      if (pending.size() >= plan.threads) {
        pending.front().get();
        pending.pop_front();
      }
      previous = std::async(std::launch::async, [stretch = std::move(*stretch), previous, &listing]() mutable {
                   const ListedStretch rows = ListStretch(stretch);
                   stretch = {};
                   // Let go of the stretch before, so that the chain holds no more than those in flight.
                   const std::shared_future<void> before = std::move(previous);
                   if (before.valid()) before.get();
                   listing.Add(rows);
                 }).share();
      pending.push_back(previous);
    }
    for (; !pending.empty(); pending.pop_front()) pending.front().get();
    return true;
  } catch (...) {
    return false;
  }
}

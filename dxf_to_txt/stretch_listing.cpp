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
    // Futures of std::async wait for their thread when destroyed, so that none outlives a failure.
    std::deque<std::future<ListedStretch>> pending;
    while (std::optional<DrawingStretch> stretch = cutter.Next()) {
      if (pending.size() >= plan.threads) {
        listing.Add(pending.front().get());
        pending.pop_front();
      }
      pending.push_back(std::async(std::launch::async, ListStretch, std::move(*stretch)));
    }
    for (; !pending.empty(); pending.pop_front()) listing.Add(pending.front().get());
    return true;
  } catch (...) {
    return false;
  }
}

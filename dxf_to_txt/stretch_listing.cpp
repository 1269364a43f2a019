#include "dxf_to_txt/stretch_listing.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dxf/drawing_reader.h"
#include "dxf/pair_reader.h"
#include "dxf_to_txt/chunk_cutting.h"
#include "model/failure.h"
#include "model/fast_path.h"
#include "model/ordered_work.h"

namespace {

/// The rows of one stretch, read as a drawing of its own.
ListedStretch ListStretch(const DrawingStretch& stretch) {
  ListedStretch listed;
  TextInput input(BytesInMemory{stretch.bytes()});
  PairReader pairs(input);
  EntityRows rows({listed.points, listed.texts, listed.lines, listed.polylines, listed.blocks}, listed.counts,
                  false);
  ReadDrawing(pairs, rows, stretch.encoding);
  return listed;
}

}  // namespace

bool ListInStretches(TextInput& dxf, Listing& listing, const StretchPlan& plan) {
  try {
    const std::size_t threads = std::max<std::size_t>(plan.threads, 1);
    // Twice as many stretches as threads: one listed by each, and one waiting for it.
    OrderedWork listers(threads, 2 * threads);
    CutInChunks(dxf, plan, [&](std::vector<DrawingStretch> stretches) {
      for (DrawingStretch& stretch : stretches) {
        listers.Hand([stretch = std::move(stretch)] { return ListStretch(stretch); },
                     [&](const ListedStretch& rows) { listing.Add(rows); });
      }
    });
    listers.Finish();
    return true;
  } catch (const Failure&) {
    // A failure of the drawing, or a stretch too long to hold: the reading whole meets it again.
    CountFastPathGivenUp();
    return false;
  }
}

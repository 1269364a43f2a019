#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "dxf/chunk_cutting.h"
#include "dxf/drawing_reader.h"
#include "dxf/drawing_stretches.h"
#include "dxf/pair_reader.h"
#include "model/failure.h"
#include "model/fast_path.h"
#include "model/ordered_work.h"
#include "model/text_input.h"

/// From this size on, a drawing is read in stretches by several threads: below it, starting them
/// would cost more than they save.
inline constexpr std::int64_t kReadInStretchesFrom = std::int64_t{4} << 20;

/// True when a drawing of `size` bytes is read the quicker in stretches; on one processor the threads
/// would take turns, and the reading whole is quicker.
inline bool WorthReadingInStretches(std::int64_t size) {
  return size >= kReadInStretchesFrom && ProcessorsOfThisProcess() > 1;
}

/// The entities of one stretch handed to `visitor`, the stretch read as a drawing of its own.
inline void ReadStretch(const DrawingStretch& stretch, DrawingVisitor& visitor) {
  TextInput input(BytesInMemory{stretch.bytes()});
  PairReader pairs(input);
  ReadDrawing(pairs, visitor, stretch.encoding);
}

/// Reads the drawing `dxf` holds as reading it whole would, in stretches: it is cut on `plan.cutters`
/// threads, each stretch is read by `read(stretch)` on one of `plan.threads` others, and what that
/// gives is handed to `take` in file order; where no thread can be had, the threads' work is done on
/// this one. False when it cannot, after every thread has ended: a failure on the way (of the drawing,
/// of `read` or `take`, or a stretch too long to hold), counted as a fast path given up
/// (`FastPathsGivenUp`). What was taken is then incomplete; reading the drawing whole tells what
/// failed, and where. Anything else thrown (memory running out, a fault of the program) goes on as it
/// would from the reading whole.
template <typename Read, typename Take>
bool ReadInStretches(TextInput& dxf, const StretchPlan& plan, Read read, Take take) {
  try {
    const std::size_t threads = std::max<std::size_t>(plan.threads, 1);
    // Twice as many stretches as threads: one read by each, and one waiting for it.
    OrderedWork readers(threads, 2 * threads);
    CutInChunks(dxf, plan, [&](std::vector<DrawingStretch> stretches) {
      for (DrawingStretch& stretch : stretches) {
        readers.Hand([&read, stretch = std::move(stretch)] { return read(stretch); },
                     [&take](auto&& result) { take(std::move(result)); });
      }
    });
    readers.Finish();
    return true;
  } catch (const Failure&) {
    CountFastPathGivenUp();
    return false;
  }
}

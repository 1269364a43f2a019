#pragma once

#include <cstddef>
#include <cstdint>

#include "dxf_to_txt/listing.h"
#include "model/text_files.h"

/// From this size on, a drawing is listed by several threads: below it, starting them would cost more
/// than they save.
inline constexpr std::int64_t kListedByThreadsFrom = std::int64_t{4} << 20;

/// How a drawing is cut for listing by several threads, and by how many.
struct StretchPlan {
  std::size_t stretchBytes = std::size_t{1} << 19;
  std::size_t pieceBytes = std::size_t{4} << 20;      // read from the file at a time
  std::size_t longestStretch = std::size_t{64} << 20;  // beyond it, the drawing is not cut
  std::size_t threads = 6;
};

/// Lists the drawing `dxf` holds in `listing`, as reading it whole into `listing.entities()` would:
/// stretches of it are listed by up to `plan.threads` other threads at a time and added to `listing`
/// in file order. False when it cannot, after every thread has ended: any failure on the way (of the
/// drawing, of the listing's files, of starting a thread), or a stretch too long to hold. The listing is
/// then incomplete and is to be abandoned; reading the drawing whole tells what failed, and where.
bool ListInStretches(TextInput& dxf, Listing& listing, const StretchPlan& plan = {});

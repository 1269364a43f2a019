#include "dxf_to_txt/stretch_listing.h"

#include "dxf/stretch_reading.h"

namespace {

/// The rows of one stretch, read as a drawing of its own.
ListedStretch ListStretch(const DrawingStretch& stretch) {
  ListedStretch listed;
  EntityRows rows({listed.points, listed.texts, listed.lines, listed.polylines, listed.blocks}, listed.counts,
                  false);
  ReadStretch(stretch, rows);
  return listed;
}

}  // namespace

bool ListInStretches(TextInput& dxf, Listing& listing, const StretchPlan& plan) {
  return ReadInStretches(dxf, plan, ListStretch, [&](const ListedStretch& rows) { listing.Add(rows); });
}

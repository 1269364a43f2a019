#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/world_bounds.h"

/// A uniform grid over the extent of a set of items, each entered in the cells its bounds meet, so
/// that a look at an area costs the items near it, not a scan of all of them. An item that would fill
/// many cells is kept aside and tested by its bounds instead.
class GridIndex {
 public:
  /// Indexes the items 0 to count - 1, whose bounds `boundsOf(i)` gives.
  template <typename BoundsOf>
  static GridIndex Build(std::size_t count, BoundsOf boundsOf);

  /// Calls `visit(i)` once for each item whose cells meet `area`, so also some just outside it.
  template <typename Visit>
  void Query(const WorldBounds& area, Visit visit) const;

  /// The columns and rows of the grid.
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  struct CellRange {
    int column0;
    int row0;
    int column1;
    int row1;
  };
  /// An item entered in more than one cell, with the first of them.
  struct SpreadItem {
    std::uint32_t item;
    std::int32_t column0;
    std::int32_t row0;
  };
  struct LargeItem {
    std::uint32_t item;
    WorldBounds bounds;
  };

  static constexpr std::uint32_t kSpread = 0x80000000u;

  void Size(const WorldBounds& extent, std::size_t count);
  CellRange CellsOf(const WorldBounds& bounds) const;
  void Count(const WorldBounds& bounds);
  void StartPlacing();
  void Place(std::uint32_t item, const WorldBounds& bounds);

  WorldBounds extent_;
  double columnsPerUnit_ = 0;
  double rowsPerUnit_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::size_t> cellStart_;  // columns * rows + 1 offsets into entries_
  std::vector<std::uint32_t> entries_;  // an item, or kSpread with its place in spread_
  std::vector<SpreadItem> spread_;
  std::vector<LargeItem> large_;
};

template <typename BoundsOf>
GridIndex GridIndex::Build(std::size_t count, BoundsOf boundsOf) {
  WorldBounds extent;
  for (std::size_t i = 0; i < count; ++i) extent.AddBounds(boundsOf(i));
  GridIndex index;
  index.Size(extent, count);
  for (std::size_t i = 0; i < count; ++i) index.Count(boundsOf(i));
  index.StartPlacing();
  for (std::size_t i = 0; i < count; ++i) index.Place(static_cast<std::uint32_t>(i), boundsOf(i));
  return index;
}

template <typename Visit>
void GridIndex::Query(const WorldBounds& area, Visit visit) const {
  if (columns_ == 0 || !area.Intersects(extent_)) return;
  const CellRange range = CellsOf(area);
  for (int row = range.row0; row <= range.row1; ++row) {
    for (int column = range.column0; column <= range.column1; ++column) {
      const std::size_t cell = static_cast<std::size_t>(row) * columns_ + column;
      for (std::size_t e = cellStart_[cell]; e < cellStart_[cell + 1]; ++e) {
        const std::uint32_t entry = entries_[e];
        if ((entry & kSpread) == 0) {
          visit(entry);
          continue;
        }
        // Seen from every cell it is in; visited from the first of them inside the area.
        const SpreadItem& spread = spread_[entry & ~kSpread];
        if (column == std::max(spread.column0, range.column0) && row == std::max(spread.row0, range.row0)) {
          visit(spread.item);
        }
      }
    }
  }
  for (const LargeItem& large : large_) {
    if (large.bounds.Intersects(area)) visit(large.item);
  }
}

#include "model/grid_index.h"

#include <cmath>

#include "model/failure.h"

namespace {

/// About this many items to a cell: few enough cells to keep the grid small, enough to keep cells short.
constexpr std::size_t kItemsPerCell = 4;
constexpr std::size_t kMostCells = std::size_t{1} << 22;
/// An item that would be entered in more cells than this is tested by its bounds instead.
constexpr int kMostCellsPerItem = 64;

/// The cell at `place` cells from the grid's start, within the grid.
int CellAt(double place, int cells) {
  if (!(place >= 1)) return 0;
  return place >= cells - 1 ? cells - 1 : static_cast<int>(place);
}

std::size_t CellCount(int column0, int row0, int column1, int row1) {
  return static_cast<std::size_t>(column1 - column0 + 1) * static_cast<std::size_t>(row1 - row0 + 1);
}

}  // namespace

void GridIndex::Size(const WorldBounds& extent, std::size_t count) {
  // Entries keep an item in 31 bits.
  if (count >= kSpread) throw Failure(kOverflow);
  extent_ = extent;
  if (count == 0 || extent.empty()) {
    columns_ = 0;
    rows_ = 0;
    return;
  }
  const double cells = static_cast<double>(std::clamp(count / kItemsPerCell, std::size_t{1}, kMostCells));
  const double width = extent.width();
  const double height = extent.height();
  double columns = 1;
  if (width > 0 && height > 0) {
    columns = std::round(std::sqrt(cells * width / height));
  } else if (width > 0) {
    columns = cells;
  }
  columns = std::clamp(columns, 1.0, cells);
  const double rows = std::clamp(std::floor(cells / columns), 1.0, cells);
  columns_ = static_cast<int>(columns);
  rows_ = static_cast<int>(rows);
  columnsPerUnit_ = width > 0 ? columns_ / width : 0;
  rowsPerUnit_ = height > 0 ? rows_ / height : 0;
  cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
}

GridIndex::CellRange GridIndex::CellsOf(const WorldBounds& bounds) const {
  return {CellAt((bounds.minX - extent_.minX) * columnsPerUnit_, columns_),
          CellAt((bounds.minY - extent_.minY) * rowsPerUnit_, rows_),
          CellAt((bounds.maxX - extent_.minX) * columnsPerUnit_, columns_),
          CellAt((bounds.maxY - extent_.minY) * rowsPerUnit_, rows_)};
}

void GridIndex::Count(const WorldBounds& bounds) {
  const CellRange range = CellsOf(bounds);
  if (CellCount(range.column0, range.row0, range.column1, range.row1) > kMostCellsPerItem) return;
  for (int row = range.row0; row <= range.row1; ++row) {
    for (int column = range.column0; column <= range.column1; ++column) {
      ++cellStart_[static_cast<std::size_t>(row) * columns_ + column];
    }
  }
}

void GridIndex::StartPlacing() {
  // Each offset becomes the end of its cell; placing counts it down to the cell's start.
  std::size_t total = 0;
  for (std::size_t& start : cellStart_) {
    total += start;
    start = total;
  }
  entries_.resize(total);
}

void GridIndex::Place(std::uint32_t item, const WorldBounds& bounds) {
  const CellRange range = CellsOf(bounds);
  const std::size_t cells = CellCount(range.column0, range.row0, range.column1, range.row1);
  if (cells > kMostCellsPerItem) {
    large_.push_back({item, bounds});
    return;
  }
  std::uint32_t entry = item;
  if (cells > 1) {
    if (spread_.size() >= kSpread) throw Failure(kOverflow);
    entry = kSpread | static_cast<std::uint32_t>(spread_.size());
    spread_.push_back({item, range.column0, range.row0});
  }
  for (int row = range.row0; row <= range.row1; ++row) {
    for (int column = range.column0; column <= range.column1; ++column) {
      entries_[--cellStart_[static_cast<std::size_t>(row) * columns_ + column]] = entry;
    }
  }
}

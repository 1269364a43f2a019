/*
 * Checks GridIndex::Query against a plain look at each item's bounds. The index may visit items
 * outside the area, but it must visit those that meet it, none twice, and few in all. The edge
 * cases are an index of no items and one whose items share a single point.
 */
#include "model/grid_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/test_support.h"

namespace {

/// Items of random sizes, a few of them long, over a square of 1000 units.
std::vector<WorldBounds> RandomItems(std::size_t count) {
  RandomBits random(20240613);
  const auto unit = [&] { return static_cast<double>(random() % 1000000) / 1000; };
  std::vector<WorldBounds> items;
  for (std::size_t i = 0; i < count; ++i) {
    WorldBounds item;
    const WorldPoint at{unit(), unit()};
    item.Add(at);
    // Item 0 and each fiftieth after it may reach up to 1000 units and so cross many cells, where
    // a double visit could arise. Other multiples of three reach up to 10 units, and the rest are
    // single points.
    const double reach = i % 50 == 0 ? unit() : i % 3 == 0 ? unit() / 100 : 0;
    item.Add({at.x + reach, at.y + reach / 2});
    items.push_back(item);
  }
  return items;
}

TEST(GridIndex, VisitsEveryItemMeetingTheAreaOnceAndFewOthers) {
  const std::vector<WorldBounds> items = RandomItems(20000);
  const GridIndex index = GridIndex::Build(items.size(), [&](std::size_t i) { return items[i]; });
  // With too few cells a query would visit a large share of the items, and the limit below would
  // mean little.
  EXPECT_GT(index.columns() * index.rows(), 1000);
  RandomBits random(7);
  for (int query = 0; query < 200; ++query) {
    // Corners run from -50 to 1049, so some areas lie partly or wholly outside the items.
    const double x = static_cast<double>(random() % 1100) - 50;
    const double y = static_cast<double>(random() % 1100) - 50;
    const double size = static_cast<double>(random() % 80 + 1);
    const WorldBounds area{x, y, x + size, y + size};
    std::vector<int> visits(items.size());
    index.Query(area, [&](std::uint32_t i) { ++visits[i]; });
    std::size_t visited = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Zero is allowed here, and so is one for an item that does not meet the area; the check
      // below demands exactly one where it does.
      ASSERT_LE(visits[i], 1) << "item " << i;
      if (items[i].Intersects(area)) {
        ASSERT_EQ(visits[i], 1) << "item " << i << " of query " << query;
      }
      visited += visits[i];
    }
    // An area of at most 80 x 80 units of the 1000 x 1000 sees a small share of the items.
    EXPECT_LT(visited, items.size() / 20);
  }
}

TEST(GridIndex, OfNoItemsOrOfItemsAtOnePointVisitsWhatThereIs) {
  const GridIndex none = GridIndex::Build(0, [](std::size_t) { return WorldBounds(); });
  int visits = 0;
  none.Query({-1e9, -1e9, 1e9, 1e9}, [&](std::uint32_t) { ++visits; });
  EXPECT_EQ(visits, 0);
  // A hundred points in one place give the index no width or height to divide into cells.
  const GridIndex stacked = GridIndex::Build(100, [](std::size_t) { return AroundPoint({5, 5}, 0); });
  stacked.Query(AroundPoint({5, 5}, 1), [&](std::uint32_t) { ++visits; });
  EXPECT_EQ(visits, 100);
}

}  // namespace

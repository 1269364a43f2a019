#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "model/records.h"

/// Fails with overflow (6) when a list that already holds `entries` may take no more (`kMaxListEntries`).
void CheckRoomForOneMore(std::size_t entries);

/// Adds a point to the list: counted, and kept when it is the first of its number. A list
/// that already holds `kMaxListEntries` points fails with overflow (6).
void AppendPoint(const PointRecord& point, PointList& list);

/// A point as the list finds it: its number as it was read, its coordinates, and its code when the list
/// keeps codes.
struct FoundPoint {
  std::string_view number;  ///< valid while the list and the number looked up are
  PointCoordinates at;
  std::string_view code;  ///< valid while the list is
};

/// The first point whose number, without trailing blanks, equals `number` without them.
std::optional<FoundPoint> FindPointByNumber(const PointList& list, std::string_view number);

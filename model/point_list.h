#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "model/records.h"

/// Fails with overflow (6) when a list that already holds `entries` may take no more (`kMaxListEntries`).
void CheckRoomForOneMore(std::size_t entries);

/// Appends a copy of the record; a list that already holds `kMaxListEntries` points fails with overflow (6).
void AppendPoint(const PointRecord& point, PointList& list);

/// Index of the first entry whose number, without trailing blanks, equals `number` without them.
std::optional<int> FindPointByNumber(const PointList& list, std::string_view number);

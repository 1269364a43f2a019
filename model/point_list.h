#pragma once

#include <optional>
#include <string_view>

#include "model/records.h"

/// Appends a copy of the record; a list that already holds 32767 points fails with overflow (6).
void AppendPoint(const PointRecord& point, PointList& list);

/// Index of the first entry whose number, without trailing blanks, equals `number` without them.
std::optional<int> FindPointByNumber(const PointList& list, std::string_view number);

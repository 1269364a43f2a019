#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "picture/drawing_sink.h"

/// A DXF of the given (code, value) pairs, each code right-aligned in three columns, CR LF line ends.
std::string DxfText(std::initializer_list<std::pair<int, const char*>> pairs);

/// Records what a reader tells it, one line per call, numbers in the "0.000" form.
class RecordingSink final : public DrawingSink {
 public:
  void AddPoint(std::string_view layer, WorldPoint at) override;
  void AddText(std::string_view layer, WorldPoint at, double height, double rotation, std::string_view text) override;
  void AddLine(std::string_view layer, WorldPoint start, WorldPoint end) override;
  void AddPolyline(std::string_view layer, std::span<const WorldPoint> vertices, bool closed) override;
  void AddInsert(std::string_view layer, WorldPoint at, std::string_view blockName) override;

  std::vector<std::string> calls;
};

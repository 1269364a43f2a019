#include "tests/picture/picture_test_support.h"

#include <charconv>

#include "model/number_format.h"

namespace {

std::string At(WorldPoint point) { return FormatFixed3(point.x) + " " + FormatFixed3(point.y); }

}  // namespace

std::string DxfText(std::initializer_list<std::pair<int, const char*>> pairs) {
  std::string text;
  for (const auto& [code, value] : pairs) {
    std::string codeText = std::to_string(code);
    text += std::string(codeText.size() < 3 ? 3 - codeText.size() : 0, ' ') + codeText + "\r\n" + value + "\r\n";
  }
  return text;
}

void RecordingSink::AddPoint(std::string_view layer, WorldPoint at) {
  calls.push_back("POINT " + std::string(layer) + " " + At(at));
}

void RecordingSink::AddText(std::string_view layer, WorldPoint at, double height, double rotation,
                            std::string_view text) {
  calls.push_back("TEXT " + std::string(layer) + " " + At(at) + " h " + FormatFixed3(height) + " r " +
                  FormatFixed3(rotation) + " \"" + std::string(text) + "\"");
}

void RecordingSink::AddLine(std::string_view layer, WorldPoint start, WorldPoint end) {
  calls.push_back("LINE " + std::string(layer) + " " + At(start) + " " + At(end));
}

void RecordingSink::AddPolyline(std::string_view layer, std::span<const WorldPoint> vertices, bool closed) {
  std::string call = "POLYLINE " + std::string(layer) + (closed ? " closed" : " open");
  for (const WorldPoint vertex : vertices) {
    call += ' ';
    call += At(vertex);
  }
  calls.push_back(call);
}

void RecordingSink::AddInsert(std::string_view layer, WorldPoint at, std::string_view blockName) {
  calls.push_back("INSERT " + std::string(layer) + " " + At(at) + " " + std::string(blockName));
}

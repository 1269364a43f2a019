/*
 * Turns short tables of DXF pairs into drawings, and turns a reader's calls back into text that
 * tests can compare. DxfText makes the bytes and SceneOfDxf passes them through a temporary file
 * to ReadScene. In RecordingSink the entity methods each build one line, with the colour last, and
 * hand it to Record, which picks the list by whether a block is open. Layer colours, block starts
 * and ends and the point style skip Record and go straight to the definitions. Order within each
 * list is the order of the calls, but the order between the two lists is not kept.
 */
#include "tests/picture/picture_test_support.h"

#include <charconv>

#include "model/number_format.h"
#include "picture/load_scene.h"
#include "tests/support/test_support.h"

namespace {

std::string At(WorldPoint point) { return FormatFixed3(point.x) + " " + FormatFixed3(point.y); }

std::string Colour(int colour) { return colour == kColourByLayer ? "" : " c" + std::to_string(colour); }

}  // namespace

std::string DxfText(std::initializer_list<std::pair<int, const char*>> pairs) {
  std::string text;
  for (const auto& [code, value] : pairs) {
    std::string codeText = std::to_string(code);
    // Code 0 becomes "  0" and 40 becomes " 40". The size is tested first because it is unsigned:
    // for a code of four digits, 3 - 4 would wrap around to a huge count of blanks.
    text += std::string(codeText.size() < 3 ? 3 - codeText.size() : 0, ' ') + codeText + "\r\n" + value + "\r\n";
  }
  return text;
}

// ReadScene takes a path, so the text has to be written to a file first. The folder object lives
// until the scene has been read.
Scene SceneOfDxf(const std::string& dxf) {
  TempDir dir;
  std::int64_t lines = 0;
  return ReadScene(dir.write("dibujo.dxf", dxf), lines);
}

void RecordingSink::AddPoint(std::string_view layer, WorldPoint at, int colour) {
  Record("POINT " + std::string(layer) + " " + At(at) + Colour(colour));
}

void RecordingSink::AddText(std::string_view layer, WorldPoint at, double height, double rotation,
                            std::string_view text, int colour) {
  Record("TEXT " + std::string(layer) + " " + At(at) + " h " + FormatFixed3(height) + " r " + FormatFixed3(rotation) +
         " \"" + std::string(text) + "\"" + Colour(colour));
}

void RecordingSink::AddLine(std::string_view layer, WorldPoint start, WorldPoint end, int colour) {
  Record("LINE " + std::string(layer) + " " + At(start) + " " + At(end) + Colour(colour));
}

void RecordingSink::AddPolyline(std::string_view layer, std::span<const WorldPoint> vertices, bool closed, int colour) {
  // A polyline without vertices is still recorded, as "POLYLINE A open" with no coordinates after
  // it.
  std::string call = "POLYLINE " + std::string(layer) + (closed ? " closed" : " open");
  for (const WorldPoint vertex : vertices) {
    call += ' ';
    call += At(vertex);
  }
  Record(call + Colour(colour));
}

void RecordingSink::AddInsert(std::string_view layer, const InsertPlacement& placement, std::string_view blockName,
                              int colour) {
  std::string call = "INSERT " + std::string(layer) + " " + At(placement.at) + " " + std::string(blockName);
  // The comparison is exact, so axes that differ from the world's by a rounding error are still
  // written out, even if three decimals make them look the same.
  const bool worldAxes =
      placement.xAxis.x == 1 && placement.xAxis.y == 0 && placement.yAxis.x == 0 && placement.yAxis.y == 1;
  if (!worldAxes) call += " axes " + At(placement.xAxis) + " " + At(placement.yAxis);
  Record(call + Colour(colour));
}

void RecordingSink::AddArc(std::string_view layer, WorldPoint centre, double radius, double startAngle, double endAngle,
                           int colour) {
  Record("ARC " + std::string(layer) + " " + At(centre) + " r " + FormatFixed3(radius) + " from " +
         FormatFixed3(startAngle) + " to " + FormatFixed3(endAngle) + Colour(colour));
}

void RecordingSink::AddSolid(std::string_view layer, std::span<const WorldPoint, 4> corners, int colour) {
  std::string call = "SOLID " + std::string(layer);
  for (const WorldPoint corner : corners) call.append(" ").append(At(corner));
  Record(call + Colour(colour));
}

void RecordingSink::AddLayerColour(std::string_view layer, int colour) {
  definitions.push_back("LAYER " + std::string(layer) + " " + std::to_string(colour));
}

void RecordingSink::StartBlock(std::string_view name, WorldPoint base) {
  definitions.push_back("BLOCK " + std::string(name) + " " + At(base));
  // Set after the BLOCK line, so the entities that follow land between it and ENDBLK. It is a
  // plain flag, not a depth: the first EndBlock ends the block, and without one all later entities
  // stay in the definitions.
  inBlock_ = true;
}

void RecordingSink::EndBlock() {
  definitions.push_back("ENDBLK");
  inBlock_ = false;
}

// Both operands are members, so the choice yields a reference and the line is added to the real
// list, not to a copy.
void RecordingSink::Record(std::string call) { (inBlock_ ? definitions : calls).push_back(std::move(call)); }

void RecordingSink::SetPointStyle(const PointStyle& style) {
  // The test is for a missing mode, not for mode 0: mode 0 with size 0 is recorded as "POINTSTYLE
  // 0 0.000", and a size of 8 without a mode as "POINTSTYLE - 8.000".
  if (!style.mode && style.size == 0) return;  // a header without them: nothing to tell
  definitions.push_back("POINTSTYLE " + (style.mode ? std::to_string(*style.mode) : std::string("-")) + " " +
                        FormatFixed3(style.size));
}

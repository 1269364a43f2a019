#include "dxf/writer.h"

#include <cmath>
#include <string>

#include "model/failure.h"
#include "model/fields.h"
#include "model/number_format.h"

namespace {

void Pair(LineOutput& out, std::string_view code, std::string_view value) {
  out.WriteLine(code);
  out.WriteLine(value);
}

void Layer(LineOutput& out, std::string_view layer) { Pair(out, "  8", TrimTrailingBlanks(layer)); }

/// A value past the range of a double (a label or grid line beyond it) would write "inf": overflow (6).
double Finite(double value) {
  if (!std::isfinite(value)) throw Failure(kOverflow);
  return value;
}

void Coordinates(LineOutput& out, double x, double y, double z) {
  Pair(out, " 10", FormatFixed3(Finite(x)));
  Pair(out, " 20", FormatFixed3(Finite(y)));
  Pair(out, " 30", FormatFixed3(Finite(z)));
}

}  // namespace

void WriteDxfOpening(LineOutput& out) {
  Pair(out, "  0", "SECTION");
  Pair(out, "  2", "ENTITIES");
}

void WriteDxfClosing(LineOutput& out) {
  Pair(out, "  0", "ENDSEC");
  Pair(out, "  0", "EOF");
}

void WritePointEntity(LineOutput& out, const PointRecord& point) {
  Pair(out, "  0", "POINT");
  Layer(out, point.layer);
  Coordinates(out, point.x, point.y, point.z);
}

void WriteTextEntity(LineOutput& out, const PointRecord& position, std::string_view text, double textHeight) {
  Pair(out, "  0", "TEXT");
  Layer(out, position.layer);
  Coordinates(out, position.x, position.y, position.z);
  Pair(out, " 40", FormatGeneral(Finite(textHeight)));
  Pair(out, "  1", text);
}

void WriteInsertEntity(LineOutput& out, const InsertRecord& insert) {
  Pair(out, "  0", "INSERT");
  Layer(out, insert.layer);
  Coordinates(out, insert.x, insert.y, insert.z);
  Pair(out, "  2", TrimTrailingBlanks(insert.blockName));
}

void WritePolylineHeader(LineOutput& out, const PointRecord& polyline) {
  Pair(out, "  0", "POLYLINE");
  Pair(out, " 66", "     1");
  Pair(out, " 70", "     8");
  Layer(out, polyline.layer);
  Pair(out, " 10", "0.000");
  Pair(out, " 20", "0.000");
  Pair(out, " 30", "0.000");
}

void WriteVertexEntity(LineOutput& out, const PointRecord& vertex) {
  Pair(out, "  0", "VERTEX");
  Pair(out, " 66", "     1");
  Pair(out, " 70", "    32");
  Layer(out, vertex.layer);
  Coordinates(out, vertex.x, vertex.y, vertex.z);
}

void WriteSeqEnd(LineOutput& out) { Pair(out, "  0", "SEQEND"); }

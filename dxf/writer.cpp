#include "dxf/writer.h"

#include "dxf/entity_lines.h"
#include "model/fields.h"
#include "model/number_format.h"

namespace {

void Layer(EntityLines& out, std::string_view layer) { Pair(out, "  8", TrimTrailingBlanks(layer)); }

void Coordinates(EntityLines& out, double x, double y, double z) {
  Pair(out, " 10", Fixed3Text(Finite(x)).view());
  Pair(out, " 20", Fixed3Text(Finite(y)).view());
  Pair(out, " 30", Fixed3Text(Finite(z)).view());
}

}  // namespace

void WriteDxfOpening(LineOutput& out, const DrawingHeader& header, const DrawingTables& tables,
                     const DrawingBlocks& blocks) {
  WriteHeaderSection(out, header);
  WriteTablesSection(out, header, tables);
  EntityLines lines(out);
  WriteBlocksSection(lines, blocks);
  Pair(lines, "  0", "SECTION");
  Pair(lines, "  2", "ENTITIES");
  lines.Flush();
}

void WriteDxfClosing(LineOutput& out) {
  EntityLines lines(out);
  Pair(lines, "  0", "ENDSEC");
  Pair(lines, "  0", "EOF");
  lines.Flush();
}

void WritePointEntity(LineOutput& out, const PointRecord& point) {
  EntityLines lines(out);
  Pair(lines, "  0", "POINT");
  Layer(lines, point.layer);
  Coordinates(lines, point.x, point.y, point.z);
  lines.Flush();
}

void WriteTextEntity(LineOutput& out, const PointRecord& position, std::string_view text, double textHeight) {
  EntityLines lines(out);
  Pair(lines, "  0", "TEXT");
  Layer(lines, position.layer);
  Coordinates(lines, position.x, position.y, position.z);
  Pair(lines, " 40", FormatGeneral(Finite(textHeight)));
  Pair(lines, "  1", text);
  lines.Flush();
}

void WriteInsertEntity(LineOutput& out, const InsertRecord& insert) {
  EntityLines lines(out);
  Pair(lines, "  0", "INSERT");
  Layer(lines, insert.layer);
  Coordinates(lines, insert.x, insert.y, insert.z);
  Pair(lines, "  2", TrimTrailingBlanks(insert.blockName));
  lines.Flush();
}

void WritePolylineHeader(LineOutput& out, const PointRecord& polyline) {
  EntityLines lines(out);
  Pair(lines, "  0", "POLYLINE");
  Pair(lines, " 66", "     1");
  Pair(lines, " 70", "     8");
  Layer(lines, polyline.layer);
  Pair(lines, " 10", "0.000");
  Pair(lines, " 20", "0.000");
  Pair(lines, " 30", "0.000");
  lines.Flush();
}

void WriteVertexEntity(LineOutput& out, const PointRecord& vertex) {
  EntityLines lines(out);
  Pair(lines, "  0", "VERTEX");
  Pair(lines, " 66", "     1");
  Pair(lines, " 70", "    32");
  Layer(lines, vertex.layer);
  Coordinates(lines, vertex.x, vertex.y, vertex.z);
  lines.Flush();
}

void WriteSeqEnd(LineOutput& out) {
  EntityLines lines(out);
  Pair(lines, "  0", "SEQEND");
  lines.Flush();
}

/*
 * Writes a DXF as pairs of a group code and its value: the sections before the entities, the
 * entities one per call, and the closing lines. The entity functions share no state: each makes
 * its own EntityLines over the output, adds its pairs and ends with Flush. The order of the file
 * is the caller's to keep: WriteDxfOpening, the entities, then WriteDxfClosing, and for a polyline
 * its header, its vertices and WriteSeqEnd.
 */
#include "dxf/writer.h"

#include <array>

#include "dxf/entity_lines.h"
#include "model/fields.h"
#include "model/number_format.h"

namespace {

void Layer(EntityLines& out, std::string_view layer) { Pair(out, "  8", TrimTrailingBlanks(layer)); }

/// A point's three groups: `codes` are those of x, y and z (" 10", " 20", " 30" for the first point).
void Coordinates(EntityLines& out, double x, double y, double z,
                 const std::array<std::string_view, 3>& codes = {" 10", " 20", " 30"}) {
  // Fixed3Text returns a temporary that lasts until the end of the statement, so its view is
  // passed straight on; a view kept in a variable would outlive it.
  Pair(out, codes[0], Fixed3Text(Finite(x)).view());
  Pair(out, codes[1], Fixed3Text(Finite(y)).view());
  Pair(out, codes[2], Fixed3Text(Finite(z)).view());
}

/// A TEXT's start: its kind, layer, first point, height and string.
void TextGroups(EntityLines& out, const PointRecord& position, std::string_view text, double textHeight) {
  Pair(out, "  0", "TEXT");
  Layer(out, position.layer);
  Coordinates(out, position.x, position.y, position.z);
  Pair(out, " 40", FormatGeneral(Finite(textHeight)));
  // The string goes on as the caller gave it, without the trimming that layer and block names get.
  Pair(out, "  1", text);
}

}  // namespace

void WriteDxfOpening(LineOutput& out, const DrawingHeader& header, const DrawingTables& tables,
                     const DrawingBlocks& blocks) {
  WriteHeaderSection(out, header);
  WriteTablesSection(out, header, tables);
  EntityLines lines(out);
  WriteBlocksSection(lines, blocks);
  // The ENTITIES section stays open after this; the ENDSEC that ends it comes from
  // WriteDxfClosing.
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
  TextGroups(lines, position, text, textHeight);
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

void WritePolylineHeader(LineOutput& out, const PointRecord& polyline, PolylineShape shape) {
  EntityLines lines(out);
  Pair(lines, "  0", "POLYLINE");
  // Group 66 set to 1 announces that vertices follow, up to the SEQEND.
  Pair(lines, " 66", "     1");
  // 8: a 3D polyline; 1 more: closed.
  Pair(lines, " 70", shape == PolylineShape::Closed ? "     9" : "     8");
  Layer(lines, polyline.layer);
  // Only the layer of the record is used: the header's point is zero, and the vertices carry the
  // positions.
  Pair(lines, " 10", "0.000");
  Pair(lines, " 20", "0.000");
  Pair(lines, " 30", "0.000");
  lines.Flush();
}

void WriteVertexEntity(LineOutput& out, const PointRecord& vertex) {
  EntityLines lines(out);
  Pair(lines, "  0", "VERTEX");
  Pair(lines, " 66", "     1");
  // 32 marks a vertex of a 3D polyline, in keeping with the 8 in the header's group 70.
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

void WriteCentredTextEntity(LineOutput& out, const PointRecord& middle, std::string_view text, double textHeight,
                            double rotation) {
  EntityLines lines(out);
  // A justified text is placed by its alignment point (11); the first point (10) is written the same, as
  // readers that do not justify place the text there.
  TextGroups(lines, middle, text, textHeight);
  Pair(lines, " 50", Fixed3Text(Finite(rotation)).view());
  // 72 = 1 centres the text horizontally and 73 = 2 vertically, which together make group 11 its
  // middle.
  Pair(lines, " 72", "     1");
  Coordinates(lines, middle.x, middle.y, middle.z, {" 11", " 21", " 31"});
  Pair(lines, " 73", "     2");
  lines.Flush();
}

void WriteTriangleFace(LineOutput& out, std::string_view layer, const std::array<PointCoordinates, 3>& corners) {
  static constexpr std::array<std::array<std::string_view, 3>, 4> kCornerCodes = {
      {{" 10", " 20", " 30"}, {" 11", " 21", " 31"}, {" 12", " 22", " 32"}, {" 13", " 23", " 33"}}};
  EntityLines lines(out);
  Pair(lines, "  0", "3DFACE");
  Layer(lines, layer);
  for (std::size_t i = 0; i < kCornerCodes.size(); ++i) {
    // For i = 0, 1 and 2 this takes corner i; for i = 3 it takes corner 2, so groups 13, 23 and 33
    // repeat the third corner.
    const PointCoordinates& corner = corners[std::min<std::size_t>(i, 2)];
    Coordinates(lines, corner.x, corner.y, corner.z, kCornerCodes[i]);
  }
  lines.Flush();
}

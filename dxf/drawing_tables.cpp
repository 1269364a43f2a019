#include "dxf/drawing_tables.h"

#include <algorithm>
#include <string>

#include "dxf/entity_lines.h"
#include "model/fields.h"
#include "model/number_format.h"
#include "model/text_encoding.h"

namespace {

/// The view's width over its height: a landscape screen or sheet.
constexpr double kViewAspect = 1.5;
/// The view shows a tenth more than the extents, so that nothing drawn touches its edges.
constexpr double kViewMargin = 1.1;
/// $PDMODE 2: a point is drawn as a "+".
constexpr std::string_view kPlusPointMark = "     2";

void Real(EntityLines& out, std::string_view code, double value) { Pair(out, code, Fixed3Text(Finite(value)).view()); }

void Point2(EntityLines& out, std::string_view x, std::string_view y, double atX, double atY) {
  Real(out, x, atX);
  Real(out, y, atY);
}

void Point3(EntityLines& out, double x, double y, double z) {
  Point2(out, " 10", " 20", x, y);
  Real(out, " 30", z);
}

void Variable(EntityLines& out, std::string_view name) { Pair(out, "  9", name); }

void OpenTable(EntityLines& out, std::string_view name, std::size_t entries) {
  Pair(out, "  0", "TABLE");
  Pair(out, "  2", name);
  Pair(out, " 70", WholeValueText(static_cast<int>(std::min<std::size_t>(entries, 32767))));
}

void CloseTable(EntityLines& out) { Pair(out, "  0", "ENDTAB"); }

void OpenEntry(EntityLines& out, std::string_view table, std::string_view name) {
  Pair(out, "  0", table);
  Pair(out, "  2", name);
  Pair(out, " 70", "     0");
}

/// The one viewport, centred on the extents and tall enough to show them whole at its aspect; a view
/// is never lower than one text, so that a drawing of a single point still opens at a size.
void WriteViewportTable(EntityLines& out, const DrawingHeader& header) {
  const DrawingBox& box = header.extents;
  const double width = box.maxX() - box.minX();
  const double height = box.maxY() - box.minY();
  const double viewHeight = kViewMargin * std::max({height, width / kViewAspect, header.textHeight});
  OpenTable(out, "VPORT", 1);
  OpenEntry(out, "VPORT", "*ACTIVE");
  Point2(out, " 10", " 20", 0, 0);  // the viewport fills the screen
  Point2(out, " 11", " 21", 1, 1);
  Point2(out, " 12", " 22", box.minX() + width / 2, box.minY() + height / 2);
  Point2(out, " 13", " 23", 0, 0);  // snap base and spacing, grid spacing
  Point2(out, " 14", " 24", 1, 1);
  Point2(out, " 15", " 25", 0, 0);
  Pair(out, " 16", "0.000");  // seen from above...
  Pair(out, " 26", "0.000");
  Pair(out, " 36", "1.000");
  Pair(out, " 17", "0.000");  // ...looking at the origin of the plane
  Pair(out, " 27", "0.000");
  Pair(out, " 37", "0.000");
  Real(out, " 40", viewHeight);
  Real(out, " 41", kViewAspect);
  Pair(out, " 42", "50.000");  // lens length, front and back clipping, snap rotation, twist
  Pair(out, " 43", "0.000");
  Pair(out, " 44", "0.000");
  Pair(out, " 50", "0.000");
  Pair(out, " 51", "0.000");
  Pair(out, " 71", "     0");  // view mode, circle zoom percent, fast zoom, UCS icon, snap and grid off
  Pair(out, " 72", "   100");
  Pair(out, " 73", "     1");
  Pair(out, " 74", "     3");
  Pair(out, " 75", "     0");
  Pair(out, " 76", "     0");
  Pair(out, " 77", "     0");
  Pair(out, " 78", "     0");
  CloseTable(out);
}

void WriteLinetypeTable(EntityLines& out, const std::vector<Linetype>& linetypes) {
  OpenTable(out, "LTYPE", linetypes.size());
  for (const Linetype& linetype : linetypes) {
    OpenEntry(out, "LTYPE", linetype.name);
    Pair(out, "  3", linetype.description);
    Pair(out, " 72", "    65");  // the alignment code every linetype has
    Pair(out, " 73", WholeValueText(static_cast<int>(linetype.pattern.size())));
    double length = 0;
    for (const double element : linetype.pattern) length += element < 0 ? -element : element;
    Real(out, " 40", length);
    for (const double element : linetype.pattern) Real(out, " 49", element);
  }
  CloseTable(out);
}

void WriteLayerTable(EntityLines& out, const std::vector<LayerEntry>& layers) {
  OpenTable(out, "LAYER", layers.size());
  for (const LayerEntry& layer : layers) {
    OpenEntry(out, "LAYER", layer.name);
    Pair(out, " 62", WholeValueText(layer.colour));
    Pair(out, "  6", layer.linetype);
  }
  CloseTable(out);
}

void WriteStyleTable(EntityLines& out, double textHeight) {
  OpenTable(out, "STYLE", 1);
  OpenEntry(out, "STYLE", "STANDARD");
  Pair(out, " 40", "0.000");  // no fixed height: every text gives its own
  Pair(out, " 41", "1.000");
  Pair(out, " 50", "0.000");
  Pair(out, " 71", "     0");
  Real(out, " 42", textHeight);
  Pair(out, "  3", "txt");
  Pair(out, "  4", "");
  CloseTable(out);
}

void WriteEmptyTable(EntityLines& out, std::string_view name) {
  OpenTable(out, name, 0);
  CloseTable(out);
}

void WriteOneNameTable(EntityLines& out, std::string_view table, std::string_view name) {
  OpenTable(out, table, 1);
  OpenEntry(out, table, name);
  CloseTable(out);
}

}  // namespace

std::string TableNameKey(std::string_view name) { return Windows1252UpperCase(TrimTrailingBlanks(name)); }

DrawingTables::DrawingTables() {
  AddLinetype(Linetype{"CONTINUOUS", "Solid line", {}});
  AddLayer("0", kWhiteOrBlack);
}

bool DrawingTables::AddLayer(std::string_view name, int colour, std::string_view linetype) {
  const std::string_view kept = TrimTrailingBlanks(name);
  if (kept.empty() || !layerKeys_.insert(TableNameKey(kept)).second) return false;
  layers_.push_back(LayerEntry{std::string(kept), colour, std::string(linetype)});
  return true;
}

bool DrawingTables::AddLinetype(const Linetype& linetype) {
  if (!linetypeKeys_.insert(TableNameKey(linetype.name)).second) return false;
  linetypes_.push_back(linetype);
  return true;
}

void WriteHeaderSection(LineOutput& out, const DrawingHeader& header) {
  EntityLines lines(out);
  const DrawingBox& box = header.extents;
  // Release 12 and its code page: readers decode the names and texts as the Windows-1252 they are.
  Pair(lines, "  0", "SECTION");
  Pair(lines, "  2", "HEADER");
  Variable(lines, "$ACADVER");
  Pair(lines, "  1", "AC1009");
  Variable(lines, "$DWGCODEPAGE");
  Pair(lines, "  3", "ANSI_1252");
  Variable(lines, "$INSBASE");
  Point3(lines, 0, 0, 0);
  // A CAD program opens the drawing at its data, not at the origin far from it.
  Variable(lines, "$EXTMIN");
  Point3(lines, box.minX(), box.minY(), box.minZ());
  Variable(lines, "$EXTMAX");
  Point3(lines, box.maxX(), box.maxY(), box.maxZ());
  Variable(lines, "$LIMMIN");
  Point2(lines, " 10", " 20", box.minX(), box.minY());
  Variable(lines, "$LIMMAX");
  Point2(lines, " 10", " 20", box.maxX(), box.maxY());
  Variable(lines, "$TEXTSIZE");
  Pair(lines, " 40", FormatGeneral(Finite(header.textHeight)));
  Variable(lines, "$TEXTSTYLE");
  Pair(lines, "  7", "STANDARD");
  // A point shows as a "+" that ends before its labels, which begin half a text height to its right.
  Variable(lines, "$PDMODE");
  Pair(lines, " 70", kPlusPointMark);
  Variable(lines, "$PDSIZE");
  Pair(lines, " 40", FormatGeneral(Finite(header.textHeight / 2)));
  Pair(lines, "  0", "ENDSEC");
  lines.Flush();
}

void WriteTablesSection(LineOutput& out, const DrawingHeader& header, const DrawingTables& tables) {
  EntityLines lines(out);
  Pair(lines, "  0", "SECTION");
  Pair(lines, "  2", "TABLES");
  WriteViewportTable(lines, header);
  WriteLinetypeTable(lines, tables.linetypes());
  WriteLayerTable(lines, tables.layers());
  WriteStyleTable(lines, header.textHeight);
  WriteEmptyTable(lines, "VIEW");
  WriteEmptyTable(lines, "UCS");
  WriteOneNameTable(lines, "APPID", "ACAD");
  WriteOneNameTable(lines, "DIMSTYLE", "STANDARD");
  Pair(lines, "  0", "ENDSEC");
  lines.Flush();
}

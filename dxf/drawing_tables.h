#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "dxf/drawing_box.h"
#include "model/text_output.h"

/// The colour of a layer that no rule gives another: white on a dark background, black on a light one.
inline constexpr int kWhiteOrBlack = 7;

/// A table name as CAD programs compare them: without its trailing blanks, its Windows-1252 letters in
/// capitals.
std::string TableNameKey(std::string_view name);

/// A linetype of the LTYPE table: its name, its description and its pattern, one length per element
/// (a dash above 0, a gap below 0, a dot 0).
struct Linetype {
  std::string name;
  std::string description;
  std::vector<double> pattern;
};

/// A layer of the LAYER table: its name, its colour (an AutoCAD Color Index) and its linetype.
struct LayerEntry {
  std::string name;
  int colour = kWhiteOrBlack;
  std::string linetype;
};

/// The layers and linetypes a drawing defines, in the order they are added: layer "0" and linetype
/// CONTINUOUS from the start. Names are told apart as CAD programs tell them, regardless of case.
class DrawingTables {
 public:
  DrawingTables();

  /// Adds a layer unless the table already has one of that name, or the name is empty (no table
  /// entry may have one); true when added.
  bool AddLayer(std::string_view name, int colour, std::string_view linetype = "CONTINUOUS");
  /// Adds a linetype unless the table already has one of that name; true when added.
  bool AddLinetype(const Linetype& linetype);

  const std::vector<LayerEntry>& layers() const { return layers_; }
  const std::vector<Linetype>& linetypes() const { return linetypes_; }

 private:
  std::vector<LayerEntry> layers_;
  std::vector<Linetype> linetypes_;
  std::unordered_set<std::string> layerKeys_;
  std::unordered_set<std::string> linetypeKeys_;
};

/// What the HEADER tells besides the version and code page: the box of every coordinate written, and
/// the text height, which sizes the texts and the marks of the points.
struct DrawingHeader {
  DrawingBox extents;
  double textHeight = 1;
};

/// The HEADER section: version and code page, insertion base, extents and limits, text size and style,
/// and the mark of the points, a "+" half a text height across.
void WriteHeaderSection(LineOutput& out, const DrawingHeader& header);

/// The TABLES section of a release 12 drawing: one viewport that shows the extents, the linetypes, the
/// layers, the STANDARD text style, no views or coordinate systems, the ACAD application and the
/// STANDARD dimension style.
void WriteTablesSection(LineOutput& out, const DrawingHeader& header, const DrawingTables& tables);

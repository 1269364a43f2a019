#pragma once

#include <string_view>

#include "dxf/definition_readers.h"
#include "dxf/entity_readers.h"
#include "dxf/pair_reader.h"

/// What a drawing reader hands on: the model-space entities of a drawing, in file order, decoded; and,
/// for a reading with definitions, the layers, the blocks with their entities, and the header.
class DrawingVisitor {
 public:
  virtual void Point(const PointEntity& point) = 0;
  /// A TEXT, an MTEXT, or an ATTRIB (those of an INSERT come after it).
  virtual void Text(const TextRecord& text) = 0;
  virtual void Line(const LineRecord& line) = 0;
  /// A POLYLINE or an LWPOLYLINE: its start with its colour, then each vertex, then its end.
  virtual void PolylineStart(int colour) = 0;
  /// Right after the start of a polyline whose flag 70 (bit 1) joins its last vertex to its first.
  virtual void PolylineClosed() {}
  /// Right after the start of a polyline that is an LWPOLYLINE.
  virtual void PolylineLightweight() {}
  virtual void PolylineVertex(const PointRecord& vertex) = 0;
  virtual void PolylineEnd() = 0;
  virtual void Insert(const InsertEntity& insert) = 0;
  /// A 3DFACE, for a visitor that draws faces; for any other it is an entity of another kind.
  virtual bool DrawsFaces() const { return false; }
  virtual void Face(const FaceRecord&) {}
  /// An entity of any other kind, by its name, decoded as the drawing's other strings are.
  virtual void OtherEntity(std::string_view name) = 0;

  /// An entry of the LAYER table.
  virtual void Layer(const LayerRecord&) {}
  /// A block definition: its start, then each of its entities as the calls above and below tell them,
  /// then its end.
  virtual void BlockStart(const BlockRecord&) {}
  virtual void BlockEnd() {}
  /// An ARC or CIRCLE of a block.
  virtual void Arc(const ArcRecord&) {}
  /// A SOLID of a block.
  virtual void Solid(const SolidRecord&) {}
  /// The header's variables, once the whole drawing has been read.
  virtual void Header(const HeaderRecord&) {}

 protected:
  ~DrawingVisitor() = default;
};

/// Reads a drawing from its first pair to its (0, EOF) pair or the end of the file, and hands every
/// model-space entity to `visitor`, following the drawing's structure (`DrawingStructure`): the
/// HEADER's $ACADVER and $DWGCODEPAGE say how the strings are decoded (`EncodingOfVersion`).
void ReadDrawing(PairReader& pairs, DrawingVisitor& visitor);

/// The same reading that also hands on the drawing's definitions: the LAYER table's entries, each block
/// of the BLOCKS section with its entities (ARC, CIRCLE and SOLID among them), and, at the end, the
/// header's variables.
void ReadDrawingWithDefinitions(PairReader& pairs, DrawingVisitor& visitor);

/// The same reading of a stretch of a drawing that starts after its HEADER: its strings are decoded by
/// `encoding` until a HEADER of its own says otherwise.
void ReadDrawing(PairReader& pairs, DrawingVisitor& visitor, DxfEncoding encoding);

#pragma once

#include <string_view>

#include "dxf/entity_readers.h"
#include "dxf/pair_reader.h"

/// What a drawing reader hands on: the model-space entities of a drawing, in file order, decoded.
class DrawingVisitor {
 public:
  virtual void Point(const PointRecord& point) = 0;
  /// A TEXT, an MTEXT, or an ATTRIB (those of an INSERT come after it).
  virtual void Text(const TextRecord& text) = 0;
  virtual void Line(const LineRecord& line) = 0;
  /// A POLYLINE or an LWPOLYLINE: its start, then each vertex, then its end.
  virtual void PolylineStart() = 0;
  /// Right after the start of a polyline whose flag 70 (bit 1) joins its last vertex to its first.
  virtual void PolylineClosed() {}
  /// Right after the start of a polyline that is an LWPOLYLINE.
  virtual void PolylineLightweight() {}
  virtual void PolylineVertex(const PointRecord& vertex) = 0;
  virtual void PolylineEnd() = 0;
  virtual void Insert(const InsertRecord& insert) = 0;
  /// An entity of any other kind, by its name, decoded as the drawing's other strings are.
  virtual void OtherEntity(std::string_view name) = 0;

 protected:
  ~DrawingVisitor() = default;
};

/// Reads a drawing from its first pair to its (0, EOF) pair or the end of the file, and hands every
/// model-space entity to `visitor`, following the drawing's structure (`DrawingStructure`): the
/// HEADER's $ACADVER says how the strings are decoded (`EncodingOfVersion`).
void ReadDrawing(PairReader& pairs, DrawingVisitor& visitor);

/// The same reading of a stretch of a drawing that starts after its HEADER: its strings are decoded by
/// `encoding` until a HEADER of its own says otherwise.
void ReadDrawing(PairReader& pairs, DrawingVisitor& visitor, DxfEncoding encoding);

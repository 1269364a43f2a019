#pragma once

#include <string>
#include <string_view>

#include "dxf/pair_reader.h"
#include "model/records.h"
#include "model/text_files.h"

// Each reader continues from the line after the one that named its entity and returns what it
// read; what is done with it is the caller's. The pair readers consume the entity up to and
// including its closing group code "0"; a group that does not appear leaves its field as it was.

/// The two end points of a LINE, both on the line's layer.
struct LineRecord {
  PointRecord start;
  PointRecord end;
};

/// A POINT: layer (8) and coordinates (10, 20, 30) into `record`.
void ReadPointEntity(TextInput& dxf, PointRecord& record);

/// A polyline's VERTEX, read like a POINT.
void ReadVertexEntity(TextInput& dxf, PointRecord& record);

/// A TEXT or ATTRIB: layer and insertion point into `record`; group 1 replaces `text`, which on
/// entry holds the line that named the entity.
void ReadTextEntity(TextInput& dxf, PointRecord& record, std::string& text);

/// A LINE, its two end points read into fresh records.
LineRecord ReadLineEntity(TextInput& dxf);

/// A POLYLINE up to its SEQEND or the end of the file, handing every VERTEX to `takeVertex` as it is
/// read. Within one polyline a vertex that lacks a group keeps the previous vertex's value.
template <typename TakeVertex>
void ReadPolylineEntity(TextInput& dxf, TakeVertex takeVertex) {
  PointRecord vertex;
  bool ended = false;
  while (!ended) {
    const std::string_view line = dxf.ReadLine();
    ended = NamesEntity(line, "SEQEND");
    if (NamesEntity(line, "VERTEX")) {
      ReadVertexEntity(dxf, vertex);
      takeVertex(static_cast<const PointRecord&>(vertex));
    }
    ended = ended || dxf.AtEnd();
  }
}

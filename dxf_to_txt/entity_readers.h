#pragma once

#include <string>
#include <string_view>

#include "model/records.h"
#include "model/text_files.h"

/// True when the line, without its trailing blanks, is exactly the entity name (case-sensitive).
bool NamesEntity(std::string_view line, std::string_view name);

// Each reader continues from the line after the one that named its entity. The pair readers
// consume the entity up to and including its closing group code "0"; a group that does not
// appear leaves its field as it was.

/// A POINT: layer (8) and coordinates (10, 20, 30) into `record`.
void ReadPointEntity(TextInput& dxf, PointRecord& record);

/// A polyline's VERTEX, read like a POINT.
void ReadVertexEntity(TextInput& dxf, PointRecord& record);

/// A TEXT or ATTRIB: layer and insertion point into `record`; group 1 replaces `text`, which on
/// entry holds the line that named the entity.
void ReadTextEntity(TextInput& dxf, PointRecord& record, std::string& text);

/// A LINE into two fresh end points, then their two rows and one empty line to `txt`.
void ReadLineEntity(TextInput& dxf, LineOutput& txt);

/// A POLYLINE up to its SEQEND or the end of the file: one row per VERTEX, then one empty line.
void ReadPolylineEntity(TextInput& dxf, LineOutput& txt);

#pragma once

#include <array>
#include <string_view>

#include "dxf/drawing_blocks.h"
#include "dxf/drawing_tables.h"
#include "model/records.h"
#include "model/text_output.h"

/// The first lines of every drawing written: the HEADER and the TABLES, then, when there are blocks, the
/// BLOCKS with their definitions, then the start of the ENTITIES.
void WriteDxfOpening(LineOutput& out, const DrawingHeader& header, const DrawingTables& tables,
                     const DrawingBlocks& blocks);
/// "  0" ENDSEC "  0" EOF: the last lines, after the last entity.
void WriteDxfClosing(LineOutput& out);

/// One POINT at the record's coordinates on its layer.
void WritePointEntity(LineOutput& out, const PointRecord& point);
/// One TEXT of the given height, its baseline starting at the record's coordinates.
void WriteTextEntity(LineOutput& out, const PointRecord& position, std::string_view text, double textHeight);
/// One INSERT of the record's block at its coordinates.
void WriteInsertEntity(LineOutput& out, const InsertRecord& insert);
/// Whether a polyline's last vertex joins its first.
enum class PolylineShape { Open, Closed };

/// The header of a 3D polyline on the record's layer; its vertices follow.
void WritePolylineHeader(LineOutput& out, const PointRecord& polyline, PolylineShape shape = PolylineShape::Open);
/// One vertex of the 3D polyline.
void WriteVertexEntity(LineOutput& out, const PointRecord& vertex);
/// The end of the polyline.
void WriteSeqEnd(LineOutput& out);
/// One TEXT of the given height whose middle is at the record's coordinates, turned `rotation` degrees.
void WriteCentredTextEntity(LineOutput& out, const PointRecord& middle, std::string_view text, double textHeight,
                            double rotation);
/// One 3DFACE with three corners on `layer`, its fourth corner the third again.
void WriteTriangleFace(LineOutput& out, std::string_view layer, const std::array<PointCoordinates, 3>& corners);

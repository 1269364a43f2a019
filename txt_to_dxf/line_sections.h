#pragma once

#include <span>
#include <string_view>

#include "model/records.h"
#include "model/settings.h"
#include "model/text_output.h"
#include "txt_to_dxf/section_run.h"

/// Reads a "[LINEA1]" section: one 3D polyline through its rows, each row also remembered as a point,
/// then the labels of its vertices.
void ReadLinea1Section(SectionRun& run);

/// Reads a "[LINEA2]" section: one 3D polyline through earlier points named by number, then their labels;
/// a vertex has the code of the point it names.
/// Stop when a number names no earlier point.
ReaderResult ReadLinea2Section(SectionRun& run);

/// Writes the elevation and identifier labels of a polyline's vertices, in polyline order; `layerText` is
/// what a label that shows the layer reads.
void WriteLineLabels(LineOutput& out, std::span<const PointRecord> vertices, std::string_view layerText,
                     const Settings& settings);

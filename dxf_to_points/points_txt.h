#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dxf_to_points/drawing_points.h"
#include "model/text_output.h"

/// A point as the TXT gives it back: its number and its elevation; its layer and place are the drawn point's.
struct SurveyPoint {
  std::string number;
  double z = 0;
};

/// Writes the points as a survey the TXT to DXF side reads: a "[PUNTO2]" section for each of
/// `sections` (`PointsByLayer`), its layer line the layer, then a row "NUMBER X Y Z" per point, the
/// coordinates in "0.000", then "[FIN]".
void WritePointSections(LineOutput& out, const DrawingPoints& drawing,
                        const std::vector<std::vector<std::uint32_t>>& sections, const std::vector<SurveyPoint>& survey);

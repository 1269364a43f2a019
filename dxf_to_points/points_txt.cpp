/*
 * Writes points as TXT sections, matching two lists by point index: layer, x and y come from the
 * drawing, number and elevation from the survey.
 */
#include "dxf_to_points/points_txt.h"

#include "model/number_format.h"

namespace {

void AppendField(std::string& row, double value) {
  row += ' ';
  row += Fixed3Text(value).view();
}

}  // namespace

void WritePointSections(LineOutput& out, const DrawingPoints& drawing,
                        const std::vector<std::vector<std::uint32_t>>& sections, const std::vector<SurveyPoint>& survey) {
  std::string row;
  for (const std::vector<std::uint32_t>& points : sections) {
    out.WriteLine("[PUNTO2]");
    // A section must not be empty: its first point gives the layer for all.
    out.WriteLine(drawing.layers.Name(drawing.points[points.front()].layer));
    for (const std::uint32_t p : points) {
      // Assigning drops the previous row; a blank inside the number would shift the fields after
      // it.
      row = survey[p].number;
      AppendField(row, drawing.points[p].x);
      AppendField(row, drawing.points[p].y);
      AppendField(row, survey[p].z);
      out.WriteLine(row);
    }
    out.WriteLine("[FIN]");
  }
}

#include "dxf_to_points/points_txt.h"

#include <cstdint>

#include "model/number_format.h"

namespace {

/// The points of each layer, in file order, the layers in the order they are first met.
std::vector<std::vector<std::uint32_t>> PointsByLayer(const DrawingPoints& drawing) {
  std::vector<std::uint32_t> section(drawing.layers.size(), UINT32_MAX);
  std::vector<std::vector<std::uint32_t>> sections;
  for (std::uint32_t p = 0; p < drawing.points.size(); ++p) {
    std::uint32_t& place = section[drawing.points[p].layer];
    if (place == UINT32_MAX) {
      place = static_cast<std::uint32_t>(sections.size());
      sections.emplace_back();
    }
    sections[place].push_back(p);
  }
  return sections;
}

void AppendField(std::string& row, double value) {
  row += ' ';
  row += Fixed3Text(value).view();
}

}  // namespace

void WritePointSections(LineOutput& out, const DrawingPoints& drawing, const std::vector<SurveyPoint>& survey) {
  std::string row;
  for (const std::vector<std::uint32_t>& points : PointsByLayer(drawing)) {
    out.WriteLine("[PUNTO2]");
    out.WriteLine(drawing.layers.Name(drawing.points[points.front()].layer));
    for (const std::uint32_t p : points) {
      row = survey[p].number;
      AppendField(row, drawing.points[p].x);
      AppendField(row, drawing.points[p].y);
      AppendField(row, survey[p].z);
      out.WriteLine(row);
    }
    out.WriteLine("[FIN]");
  }
}

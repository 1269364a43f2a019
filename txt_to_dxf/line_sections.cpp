#include "txt_to_dxf/line_sections.h"

#include <vector>

#include "dxf/writer.h"
#include "model/failure.h"
#include "model/point_list.h"
#include "txt_to_dxf/labels.h"
#include "txt_to_dxf/point_sections.h"

namespace {

constexpr int kLineFieldEntries = 5;

/// A [LINEA2] polyline holds as many vertices as the point list holds points.
void AppendVertex(const PointRecord& vertex, std::vector<PointRecord>& vertices) {
  if (vertices.size() >= static_cast<std::size_t>(PointList::kMaxPoints)) throw Failure(kOverflow);
  vertices.push_back(vertex);
}

}  // namespace

void ReadLinea1Section(SectionRun& run) {
  CountSection(run.counters, Linea1Section);
  const int firstIndex = run.points.pointCount();
  PointRecord vertex;
  FieldArray fields(kLineFieldEntries);
  TextOutput& out = run.output();
  vertex.layer = run.input().ReadLine();
  int rows = 0;
  ForEachRow(run, EndsLineSection, [&](std::string_view line) {
    ++rows;
    ReadPointRow(line, fields, vertex);
    AppendPoint(vertex, run.points);
    if (rows == 1) WritePolylineHeader(out, vertex);
    WriteVertexEntity(out, vertex);
    return ReaderResult::Continue;
  });
  if (rows > 0) WriteSeqEnd(out);
  WriteLineLabels(out, std::span<const PointRecord>(run.points.entries).subspan(firstIndex), run.settings);
}

ReaderResult ReadLinea2Section(SectionRun& run) {
  CountSection(run.counters, Linea2Section);
  PointRecord vertex;
  std::vector<PointRecord> vertices;
  TextOutput& out = run.output();
  vertex.layer = run.input().ReadLine();
  WritePolylineHeader(out, vertex);
  const ReaderResult result = ForEachRow(run, EndsLineSection, [&](std::string_view line) {
    const std::optional<int> found = FindPointByNumber(run.points, line);
    if (!found) return StopAtMissingPoint(run, line);
    const PointRecord& point = run.points.entries[*found];
    vertex.number = point.number;
    vertex.x = point.x;
    vertex.y = point.y;
    vertex.z = point.z;
    AppendVertex(vertex, vertices);
    WriteVertexEntity(out, vertex);
    return ReaderResult::Continue;
  });
  if (result == ReaderResult::Stop) return result;
  WriteSeqEnd(out);
  WriteLineLabels(out, vertices, run.settings);
  return ReaderResult::Continue;
}

void WriteLineLabels(LineOutput& out, std::span<const PointRecord> vertices, const Settings& settings) {
  const LabelChoice labels = LineaLabelChoice(settings);
  if (!labels.elevation && !labels.identifier) return;
  for (const PointRecord& vertex : vertices) {
    WriteElevationAndIdentifierLabels(out, vertex, labels, settings.textHeight);
  }
}

#include "txt_to_dxf/line_sections.h"

#include <string>
#include <vector>

#include "dxf/writer.h"
#include "model/point_list.h"
#include "txt_to_dxf/labels.h"
#include "txt_to_dxf/point_sections.h"
#include "txt_to_dxf/txt_characters.h"

namespace {

constexpr int kLineFieldEntries = 5;

/// A [LINEA2] polyline holds as many vertices as the point list holds points.
void AppendVertex(const PointRecord& vertex, std::vector<PointRecord>& vertices) {
  CheckRoomForOneMore(vertices.size());
  vertices.push_back(vertex);
}

}  // namespace

void ReadLinea1Section(SectionRun& run) {
  CountSection(run.counters, Linea1Section);
  PointRecord vertex;
  std::vector<PointRecord> vertices;  // for the labels after the polyline
  FieldArray fields(kLineFieldEntries);
  TextOutput& out = run.output();
  const SectionLayer layer(run.input().ReadLine(), run.characters);
  vertex.layer = layer.name;
  int rows = 0;
  ForEachRow(run, EndsLineSection, [&](std::string_view line) {
    ++rows;
    ReadPointRow(line, run.characters, fields, vertex);
    AppendPoint(vertex, run.points);
    AppendVertex(vertex, vertices);
    if (rows == 1) WritePolylineHeader(out, vertex);
    WriteVertexEntity(out, vertex);
    return ReaderResult::Continue;
  });
  if (rows > 0) WriteSeqEnd(out);
  WriteLineLabels(out, vertices, layer.text, run.settings);
}

ReaderResult ReadLinea2Section(SectionRun& run) {
  CountSection(run.counters, Linea2Section);
  PointRecord vertex;
  std::vector<PointRecord> vertices;
  std::string number;
  TextOutput& out = run.output();
  const SectionLayer layer(run.input().ReadLine(), run.characters);
  vertex.layer = layer.name;
  WritePolylineHeader(out, vertex);
  const ReaderResult result = ForEachRow(run, EndsLineSection, [&](std::string_view line) {
    // The points keep their numbers as the drawing writes them, so the row is looked up the same way.
    const std::optional<FoundPoint> found =
        FindPointByNumber(run.points, AsDxfText(TrimTrailingTxtBlanks(line), run.characters, number));
    if (!found) return StopAtMissingPoint(run, line);
    vertex.number = found->number;
    vertex.x = found->at.x;
    vertex.y = found->at.y;
    vertex.z = found->at.z;
    AppendVertex(vertex, vertices);
    WriteVertexEntity(out, vertex);
    return ReaderResult::Continue;
  });
  if (result == ReaderResult::Stop) return result;
  WriteSeqEnd(out);
  WriteLineLabels(out, vertices, layer.text, run.settings);
  return ReaderResult::Continue;
}

void WriteLineLabels(LineOutput& out, std::span<const PointRecord> vertices, std::string_view layerText,
                     const Settings& settings) {
  const LabelChoice labels = LineaLabelChoice(settings);
  if (!labels.elevation && !labels.identifier) return;
  for (const PointRecord& vertex : vertices) {
    WriteElevationAndIdentifierLabels(out, vertex, layerText, labels, settings.textHeight);
  }
}

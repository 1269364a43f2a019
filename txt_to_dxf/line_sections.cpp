#include "txt_to_dxf/line_sections.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "dxf/writer.h"
#include "model/ordered_work.h"
#include "model/point_list.h"
#include "model/string_lines.h"
#include "txt_to_dxf/entity_batches.h"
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

/// The SEQEND that closes a polyline, after its vertices.
void HandSeqEnd(OrderedWork& work, TextOutput& out) {
  HandText(
      work, out,
      [] {
        StringLines lines;
        WriteSeqEnd(lines);
        return std::move(lines.text);
      },
      true);
}

/// The labels of a polyline's vertices, in batches written after what was handed before them. The
/// vertices stay as they are until the work is finished.
void HandLineLabels(OrderedWork& work, TextOutput& out, std::span<const PointRecord> vertices,
                    std::string_view layerText, const Settings& settings) {
  // About a megabyte of labels each.
  constexpr std::size_t kBatchVertices = 4096;
  for (std::size_t first = 0; first < vertices.size(); first += kBatchVertices) {
    const std::span<const PointRecord> batch = vertices.subspan(first, std::min(kBatchVertices, vertices.size() - first));
    HandText(
        work, out,
        [batch, layerText, &settings] {
          StringLines lines;
          WriteLineLabels(lines, batch, layerText, settings);
          return std::move(lines.text);
        },
        first + batch.size() == vertices.size());
  }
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
  OrderedWork work;
  EntityBatches<PointRecord> entities(work, out, WriteVertexEntity);
  ForEachRow(run, EndsLineSection, [&](std::string_view line) {
    ReadPointRow(line, run.characters, fields, vertex);
    AppendPoint(vertex, run.points);
    AppendVertex(vertex, vertices);
    if (vertices.size() == 1) WritePolylineHeader(out, vertex);  // before anything is handed to the work
    entities.Add(vertex);
    return ReaderResult::Continue;
  });
  entities.HandRest();
  if (!vertices.empty()) HandSeqEnd(work, out);
  HandLineLabels(work, out, vertices, layer.text, run.settings);
  work.Finish();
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
  OrderedWork work;
  EntityBatches<PointRecord> entities(work, out, WriteVertexEntity);
  const ReaderResult result = ForEachRow(run, EndsLineSection, [&](std::string_view line) {
    // The points keep their numbers as the drawing writes them, so the row is looked up the same way.
    const std::optional<FoundPoint> found =
        FindPointByNumber(run.points, AsDxfText(TrimTrailingTxtBlanks(line), run.characters, number));
    if (!found) {
      work.Finish();  // what was read before the missing point is written, or its failure told
      return StopAtMissingPoint(run, line);
    }
    vertex.number = found->number;
    vertex.x = found->at.x;
    vertex.y = found->at.y;
    vertex.z = found->at.z;
    AppendVertex(vertex, vertices);
    entities.Add(vertex);
    return ReaderResult::Continue;
  });
  if (result == ReaderResult::Stop) return result;
  entities.HandRest();
  HandSeqEnd(work, out);
  HandLineLabels(work, out, vertices, layer.text, run.settings);
  work.Finish();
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

#include "txt_to_dxf/line_sections.h"

#include <algorithm>
#include <cstddef>
#include <memory>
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

/// Writes what `write` writes to a string after everything handed to the work before it.
template <typename Write>
void HandWritten(OrderedWork& work, TextOutput& out, Write write) {
  StringLines lines;
  write(lines);
  HandText(
      work, out, [text = std::move(lines.text)]() mutable { return std::move(text); }, true);
}

/// The labels of a polyline's vertices, in batches written after what was handed before them; they
/// keep the vertices and the layer's text until they are written.
void HandLineLabels(OrderedWork& work, TextOutput& out, std::vector<PointRecord> vertices, std::string layerText,
                    const Settings& settings) {
  // About a megabyte of labels each.
  constexpr std::size_t kBatchVertices = 4096;
  const auto kept = std::make_shared<const std::vector<PointRecord>>(std::move(vertices));
  const auto text = std::make_shared<const std::string>(std::move(layerText));
  for (std::size_t first = 0; first < kept->size(); first += kBatchVertices) {
    const std::size_t count = std::min(kBatchVertices, kept->size() - first);
    HandText(
        work, out,
        [kept, text, first, count, &settings] {
          StringLines lines;
          WriteLineLabels(lines, std::span(*kept).subspan(first, count), *text, settings);
          return std::move(lines.text);
        },
        first + count == kept->size());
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
  EntityBatches<PointRecord> entities(run.work, out, WriteVertexEntity);
  ForEachRow(run, EndsLineSection, [&](std::string_view line) {
    ReadPointRow(line, run.characters, fields, vertex);
    AppendPoint(vertex, run.points);
    AppendVertex(vertex, vertices);
    if (vertices.size() == 1)
      HandWritten(run.work, out, [&](LineOutput& header) { WritePolylineHeader(header, vertex); });
    entities.Add(vertex);
    return ReaderResult::Continue;
  });
  entities.HandRest();
  if (!vertices.empty()) HandWritten(run.work, out, WriteSeqEnd);
  HandLineLabels(run.work, out, std::move(vertices), layer.text, run.settings);
}

ReaderResult ReadLinea2Section(SectionRun& run) {
  CountSection(run.counters, Linea2Section);
  PointRecord vertex;
  std::vector<PointRecord> vertices;
  std::string number;
  TextOutput& out = run.output();
  const SectionLayer layer(run.input().ReadLine(), run.characters);
  vertex.layer = layer.name;
  HandWritten(run.work, out, [&](LineOutput& header) { WritePolylineHeader(header, vertex); });
  EntityBatches<PointRecord> entities(run.work, out, WriteVertexEntity);
  const ReaderResult result = ForEachRow(run, EndsLineSection, [&](std::string_view line) {
    // The points keep their numbers as the drawing writes them, so the row is looked up the same way.
    const std::optional<FoundPoint> found =
        FindPointByNumber(run.points, AsDxfText(TrimTrailingTxtBlanks(line), run.characters, number));
    if (!found) {
      run.work.Finish();  // what was read before the missing point is written, or its failure told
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
  HandWritten(run.work, out, WriteSeqEnd);
  HandLineLabels(run.work, out, std::move(vertices), layer.text, run.settings);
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

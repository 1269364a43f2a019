#include "txt_to_dxf/line_sections.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dxf/writer.h"
#include "model/ordered_work.h"
#include "model/point_list.h"
#include "model/string_lines.h"
#include "txt_to_dxf/labels.h"
#include "txt_to_dxf/point_sections.h"
#include "txt_to_dxf/txt_characters.h"

namespace {

constexpr std::size_t kLineFieldEntries = 5;

/// Writes to `out`, after everything handed to `work` before it, the text that `make` gives where `where`
/// says.
template <typename Make>
void HandText(OrderedWork& work, TextOutput& out, Make make, MadeOn where) {
  work.Hand(
      std::move(make), [&out](const std::string& text) { out.WriteLines(text); }, where);
}

/// Writes what `write` writes to a string after everything handed to the work before it.
template <typename Write>
void HandWritten(OrderedWork& work, TextOutput& out, Write write) {
  StringLines lines;
  write(lines);
  HandText(
      work, out, [text = std::move(lines.text)]() mutable { return std::move(text); }, MadeOn::TakingThread);
}

/// The vertices of a polyline, their VERTEX entities formatted by other threads and written in order:
/// the vertices read here are gathered in batches, each formatted on a thread of its own and written
/// after everything handed to the work before it. The batches are kept for the labels.
class VertexBatches {
 public:
  VertexBatches(OrderedWork& work, TextOutput& out) : work_(work), out_(out) { batch_.reserve(kBatchVertices); }

  /// A polyline holds as many vertices as the point list holds points.
  void Add(const PointRecord& vertex) {
    CheckRoomForOneMore(count_);
    ++count_;
    batch_.push_back(vertex);
    if (batch_.size() == kBatchVertices) Hand(MadeOn::AnyThread);
  }
  /// Hands the vertices gathered since the last batch; their entities are formatted when their turn
  /// comes, so that a small section starts no thread.
  void HandRest() { Hand(MadeOn::TakingThread); }

  std::size_t count() const { return count_; }
  /// Every batch handed, in order.
  const std::vector<std::shared_ptr<const std::vector<PointRecord>>>& batches() const { return batches_; }

 private:
  // About half a megabyte of entities, or of labels.
  static constexpr std::size_t kBatchVertices = 4096;

  void Hand(MadeOn where) {
    if (batch_.empty()) return;
    auto vertices = std::make_shared<const std::vector<PointRecord>>(std::move(batch_));
    batch_ = {};
    batch_.reserve(kBatchVertices);
    batches_.push_back(vertices);
    HandText(
        work_, out_,
        [vertices = std::move(vertices)] {
          StringLines lines;
          for (const PointRecord& vertex : *vertices) WriteVertexEntity(lines, vertex);
          return std::move(lines.text);
        },
        where);
  }

  OrderedWork& work_;
  TextOutput& out_;
  std::size_t count_ = 0;
  std::vector<PointRecord> batch_;
  std::vector<std::shared_ptr<const std::vector<PointRecord>>> batches_;
};

/// The SEQEND after the vertices, then their labels, a batch of them at a time; the labels keep the
/// vertices and the layer's text until they are written.
void HandPolylineEnd(OrderedWork& work, TextOutput& out, const VertexBatches& vertices, std::string layerText,
                     const Settings& settings) {
  HandWritten(work, out, WriteSeqEnd);
  const auto text = std::make_shared<const std::string>(std::move(layerText));
  const auto& batches = vertices.batches();
  for (std::size_t batch = 0; batch < batches.size(); ++batch) {
    HandText(
        work, out,
        [labelled = batches[batch], text, &settings] {
          StringLines lines;
          WriteLineLabels(lines, *labelled, *text, settings);
          return std::move(lines.text);
        },
        batch + 1 == batches.size() ? MadeOn::TakingThread : MadeOn::AnyThread);
  }
}

}  // namespace

void ReadLinea1Section(SectionRun& run) {
  CountSection(run.counters, Linea1Section);
  PointRecord vertex;
  FieldArray fields(kLineFieldEntries);
  TextOutput& out = run.output();
  const SectionLayer layer(run.input().ReadLine(), run.characters);
  vertex.layer = layer.name;
  VertexBatches vertices(run.work, out);
  run.surface.StartBreakline();
  ForEachRow(run, EndsLineSection, [&](std::string_view line) {
    ReadPointRow(line, Linea1Section, run.characters, fields, vertex);
    KeepPoint(run, vertex);
    run.surface.AddBreaklineVertex(vertex);
    if (vertices.count() == 0) {
      HandWritten(run.work, out, [&](LineOutput& header) { WritePolylineHeader(header, vertex); });
    }
    vertices.Add(vertex);
    return ReaderResult::Continue;
  });
  vertices.HandRest();
  if (vertices.count() > 0) HandPolylineEnd(run.work, out, vertices, layer.text, run.settings);
}

ReaderResult ReadLinea2Section(SectionRun& run) {
  CountSection(run.counters, Linea2Section);
  PointRecord vertex;
  std::string number;
  TextOutput& out = run.output();
  const SectionLayer layer(run.input().ReadLine(), run.characters);
  vertex.layer = layer.name;
  HandWritten(run.work, out, [&](LineOutput& header) { WritePolylineHeader(header, vertex); });
  VertexBatches vertices(run.work, out);
  run.surface.StartBreakline();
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
    vertex.code = found->code;  // the code of the point it names, kept while line codes are labelled
    vertices.Add(vertex);
    run.surface.AddBreaklineVertex(vertex);
    return ReaderResult::Continue;
  });
  if (result == ReaderResult::Stop) return result;
  vertices.HandRest();
  HandPolylineEnd(run.work, out, vertices, layer.text, run.settings);
  return ReaderResult::Continue;
}

void WriteLineLabels(LineOutput& out, std::span<const PointRecord> vertices, std::string_view layerText,
                     const Settings& settings) {
  const LabelChoice labels = LineaLabelChoice(settings);
  if (!labels.elevation && !labels.identifier && !labels.code) return;
  for (const PointRecord& vertex : vertices) {
    WriteElevationAndIdentifierLabels(out, vertex, layerText, labels, settings.textHeight);
  }
}

#include "txt_to_dxf/block_sections.h"

#include <cmath>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "dxf/writer.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/point_list.h"
#include "model/string_lines.h"
#include "txt_to_dxf/txt_characters.h"

namespace {

constexpr int kBloque1FieldEntries = 6;
constexpr int kBloque1FieldCount = 4;
constexpr int kBloque2FieldEntries = 3;
constexpr int kBloque2FieldCount = 2;

// A batch is about a megabyte of entities; a few are formatted at once while the next is read.
constexpr std::size_t kBatchRows = 8192;
constexpr std::size_t kBatchesInFlight = 4;

/// A "[BLOQUE1]" row as read: its coordinates and where its block name lies in the batch's names.
struct Bloque1Row {
  double x;
  double y;
  double z;
  std::size_t nameBegin;
  std::size_t nameLength;
};

struct Bloque1Batch {
  std::string names;
  std::vector<Bloque1Row> rows;
};

/// The INSERT entities of the rows of `batch`, on `layer`, as the DXF writer writes them.
std::string FormattedRows(const Bloque1Batch& batch, const std::string& layer) {
  StringLines lines;
  InsertRecord insert;
  insert.layer = layer;
  for (const Bloque1Row& row : batch.rows) {
    insert.blockName.assign(batch.names, row.nameBegin, row.nameLength);
    insert.x = row.x;
    insert.y = row.y;
    insert.z = row.z;
    WriteInsertEntity(lines, insert);
  }
  return std::move(lines.text);
}

}  // namespace

std::size_t BlockNameField(SectionKind kind) { return kind == Bloque1Section ? 0 : 1; }

void ReadBloque1Section(SectionRun& run) {
  InsertRecord insert;
  FieldArray fields(kBloque1FieldEntries);
  TextOutput& out = run.output();
  const std::string layer = SectionLayer(run.input().ReadLine(), run.characters).name;
  // Rows are read, checked and parsed here, in the file's order, so that a failure is met on its own
  // line; whole batches of them are then formatted by other threads and written in the same order.
  std::deque<std::future<std::string>> formatting;
  Bloque1Batch batch;
  const auto writeOldest = [&] {
    out.WriteLines(formatting.front().get());
    formatting.pop_front();
  };
  ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
    CountSection(run.counters, Bloque1Section);
    SplitFields(line, kBloque1FieldCount, fields);
    AssignDxfName(insert.blockName, fields[BlockNameField(Bloque1Section)], run.characters);
    const Bloque1Row row{ParseDecimal(fields[1]), ParseDecimal(fields[2]), ParseDecimal(fields[3]),
                         batch.names.size(), insert.blockName.size()};
    if (!std::isfinite(row.x) || !std::isfinite(row.y) || !std::isfinite(row.z)) throw Failure(kOverflow);
    batch.names += insert.blockName;
    batch.rows.push_back(row);
    if (batch.rows.size() == kBatchRows) {
      if (formatting.size() == kBatchesInFlight) writeOldest();
      const auto rows = std::make_shared<const Bloque1Batch>(std::move(batch));
      batch = Bloque1Batch();
      try {
        formatting.push_back(std::async(std::launch::async, [rows, &layer] { return FormattedRows(*rows, layer); }));
      } catch (const std::system_error&) {
        // No thread to be had: the batch is formatted here, after the ones before it.
        while (!formatting.empty()) writeOldest();
        out.WriteLines(FormattedRows(*rows, layer));
      }
    }
    return ReaderResult::Continue;
  });
  while (!formatting.empty()) writeOldest();
  out.WriteLines(FormattedRows(batch, layer));
}

ReaderResult ReadBloque2Section(SectionRun& run) {
  InsertRecord insert;
  FieldArray fields(kBloque2FieldEntries);
  std::string number;
  TextOutput& out = run.output();
  insert.layer = SectionLayer(run.input().ReadLine(), run.characters).name;
  return ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
    CountSection(run.counters, Bloque2Section);
    SplitFields(line, kBloque2FieldCount, fields);
    AssignDxfName(insert.blockName, fields[BlockNameField(Bloque2Section)], run.characters);
    const std::optional<int> found = FindPointByNumber(run.points, AsDxfText(fields[0], run.characters, number));
    if (!found) return StopAtMissingPoint(run, fields[0]);
    const PointRecord& point = run.points.entries[*found];
    insert.x = point.x;
    insert.y = point.y;
    insert.z = point.z;
    WriteInsertEntity(out, insert);
    return ReaderResult::Continue;
  });
}

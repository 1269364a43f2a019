#include "txt_to_dxf/block_sections.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "dxf/writer.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/ordered_work.h"
#include "model/point_list.h"
#include "model/string_lines.h"
#include "txt_to_dxf/txt_characters.h"
#include "txt_to_dxf/txt_rows.h"

namespace {

constexpr int kBloque1FieldEntries = 6;
constexpr int kBloque1FieldCount = 4;
constexpr int kBloque2FieldEntries = 3;
constexpr int kBloque2FieldCount = 2;

// A batch is half a megabyte of rows as the file has them, about 25 000 rows and 1.2 MB of entities.
constexpr std::size_t kBatchBytes = 1 << 18;

/// The entities of a batch's rows and how many rows there were.
struct FormattedBatch {
  std::string entities;
  std::int32_t rows = 0;
};

/// Cuts a "[BLOQUE1]" row into its block name, set in `insert` as the drawing holds it, and its
/// checked coordinates; a row that fails does so here.
void ReadBloque1Row(std::string_view line, TxtCharacters characters, FieldArray& fields, InsertRecord& insert) {
  SplitFields(line, kBloque1FieldCount, fields);
  AssignDxfName(insert.blockName, fields[BlockNameField(Bloque1Section)], characters);
  insert.x = ParseDecimal(fields[1]);
  insert.y = ParseDecimal(fields[2]);
  insert.z = ParseDecimal(fields[3]);
  if (!std::isfinite(insert.x) || !std::isfinite(insert.y) || !std::isfinite(insert.z)) throw Failure(kOverflow);
}

/// The INSERT entities of the rows of a batch, on `layer`, as the DXF writer writes them. A row that
/// fails throws its failure, without telling which row: the reading thread finds it again.
FormattedBatch FormattedRows(std::string_view lines, const std::string& layer, TxtCharacters characters) {
  // An entity is about two and a half times its row; reserved, the text is not copied as it grows.
  constexpr std::size_t kEntityBytesPerRowByte = 3;
  StringLines entities;
  entities.text.reserve(kEntityBytesPerRowByte * lines.size());
  FieldArray fields(kBloque1FieldEntries);
  InsertRecord insert;
  insert.layer = layer;
  std::int32_t rows = 0;
  ForEachLineOf(lines, [&](std::string_view line) {
    if (IsBlankTxtRow(line)) return;
    ++rows;
    ReadBloque1Row(line, characters, fields, insert);
    WriteInsertEntity(entities, insert);
  });
  return {std::move(entities.text), rows};
}

/// Adds the rows of a batch to the section's count; past its 32-bit range it fails with overflow.
void CountRows(SectionCounters& counters, std::int32_t rows) {
  if (rows > std::numeric_limits<std::int32_t>::max() - counters[Bloque1Section]) throw Failure(kOverflow);
  counters[Bloque1Section] += rows;
}

/// Reads again, one by one and counted, the rows from `position` up to `until`, so that the first of
/// them that fails is met on its own line, as it was first read, and thrown from there.
void ReadRowsAgain(SectionRun& run, std::int64_t position, std::int64_t until) {
  run.input().ReadFrom(position);
  if (position >= until) return;
  FieldArray fields(kBloque1FieldEntries);
  InsertRecord insert;
  ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
    if (run.input().Position() > until) return ReaderResult::Stop;  // a row that was not gathered
    CountSection(run.counters, Bloque1Section);
    ReadBloque1Row(line, run.characters, fields, insert);
    return ReaderResult::Continue;
  });
}

}  // namespace

std::size_t BlockNameField(SectionKind kind) { return kind == Bloque1Section ? 0 : 1; }

void ReadBloque1Section(SectionRun& run) {
  TextOutput& out = run.output();
  const std::string layer = SectionLayer(run.input().ReadLine(), run.characters).name;
  if (run.input().AtEnd()) {
    run.input().ReadLine();  // a section with no line after its layer fails as reading past the end
    return;
  }
  // The rows are gathered here as the file has them and handed in batches to other threads, which cut,
  // check and format them, and write and count them each after the batch before; the batches written
  // and counted run up to `written`. The mark before them tells whether what came before was written.
  OrderedWork& batches = run.work;
  std::int64_t gathered = StartOfRows(run.input());
  std::int64_t written = gathered;
  bool earlierWritten = false;
  bool gathering = false;
  bool first = true;
  try {
    batches.Hand([] { return 0; }, [&earlierWritten](int) { earlierWritten = true; }, true);
    for (bool endsRows = false; !endsRows;) {
      gathering = true;
      RowBatch batch = GatherRows(run.input(), gathered, EndsPointOrBlockSection, kBatchBytes, run.rowBuffers);
      gathering = false;
      endsRows = batch.endsRows;
      gathered = batch.afterRows;
      const std::int64_t end = batch.afterRows;
      batches.Hand(
          [batch = std::move(batch), &layer, characters = run.characters]() mutable {
            // Let go of the rows here, so that their buffer can be read into again.
            const RowBatch rows = std::move(batch);
            return FormattedRows(rows.rows(), layer, characters);
          },
          [&out, &run, &written, end](const FormattedBatch& formatted) {
            out.WriteLines(formatted.entities);
            CountRows(run.counters, formatted.rows);
            written = end;
          },
          endsRows && first);
      first = false;
    }
    batches.Finish();
  } catch (...) {
    // Whatever failed, and on whichever thread, the rows not yet written are read again in order, so
    // that the failure reported is the first in the file, on its line, as if all were read here; and
    // when reading the file for more failed, on to the row that failed. A failure of what came before
    // the section is its own.
    const std::exception_ptr failure = std::current_exception();
    batches.FinishQuietly();
    if (earlierWritten) {
      ReadRowsAgain(run, written, gathering ? std::numeric_limits<std::int64_t>::max() : gathered);
    }
    std::rethrow_exception(failure);
  }
  // On after the rows: past the "[FIN]" line that ends them, if any.
  run.input().ReadFrom(gathered);
  if (!run.input().AtEnd()) run.input().ReadLine();
}

ReaderResult ReadBloque2Section(SectionRun& run) {
  run.work.Finish();  // its entities are written here, after all that came before
  InsertRecord insert;
  FieldArray fields(kBloque2FieldEntries);
  std::string number;
  TextOutput& out = run.output();
  insert.layer = SectionLayer(run.input().ReadLine(), run.characters).name;
  return ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
    CountSection(run.counters, Bloque2Section);
    SplitFields(line, kBloque2FieldCount, fields);
    AssignDxfName(insert.blockName, fields[BlockNameField(Bloque2Section)], run.characters);
    const std::optional<FoundPoint> found = FindPointByNumber(run.points, AsDxfText(fields[0], run.characters, number));
    if (!found) return StopAtMissingPoint(run, fields[0]);
    insert.x = found->at.x;
    insert.y = found->at.y;
    insert.z = found->at.z;
    WriteInsertEntity(out, insert);
    return ReaderResult::Continue;
  });
}

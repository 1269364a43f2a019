#include "txt_to_dxf/block_sections.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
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

// A batch is up to a megabyte of rows, most often 8192 rows and 750 KB of entities; a few are formatted
// at once while the next is gathered.
constexpr std::size_t kBatchRows = 8192;
constexpr std::size_t kBatchBytes = 1 << 20;
constexpr std::size_t kBatchesInFlight = 4;

/// "[BLOQUE1]" rows as the file has them, each ended by an LF, and where the first one begins.
struct Bloque1Batch {
  std::int64_t position = 0;
  std::int32_t countedBefore = 0;  // the rows of "[BLOQUE1]" sections counted before this batch
  std::size_t rowCount = 0;
  std::string rows;
};

/// A batch that another thread formats and writes once the batch before it is written.
struct PendingBatch {
  std::int64_t position;
  std::int32_t countedBefore;
  std::size_t rowCount;
  std::shared_future<void> written;
};

/// An empty batch whose first row is on the line read next.
Bloque1Batch StartBatch(SectionRun& run) {
  Bloque1Batch batch;
  batch.position = run.input().Position();
  batch.countedBefore = run.counters[Bloque1Section];
  return batch;
}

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
std::string FormattedRows(std::string_view rows, const std::string& layer, TxtCharacters characters) {
  // An entity is about two and a half times its row; reserved, the text is not copied as it grows.
  constexpr std::size_t kEntityBytesPerRowByte = 3;
  StringLines lines;
  lines.text.reserve(kEntityBytesPerRowByte * rows.size());
  FieldArray fields(kBloque1FieldEntries);
  InsertRecord insert;
  insert.layer = layer;
  while (!rows.empty()) {
    const std::size_t end = rows.find('\n');
    ReadBloque1Row(rows.substr(0, end), characters, fields, insert);
    WriteInsertEntity(lines, insert);
    rows.remove_prefix(end + 1);
  }
  return std::move(lines.text);
}

/// Formats the rows and writes them after the batch before them, whose failure, if any, is thrown
/// instead. Its arguments are its own, so a batch holds no memory once it is written.
void FormatAndWrite(std::shared_ptr<const std::string> rows, std::shared_future<void> previous, TextOutput& out,
                    const std::string& layer, TxtCharacters characters) {
  const std::string entities = FormattedRows(*rows, layer, characters);
  rows.reset();
  if (previous.valid()) previous.get();
  out.WriteLines(entities);
}

/// The batch handed to another thread; when no thread can be started, formatted and written here
/// when its turn comes. The rows are shared, not moved, so that a thread that fails to start leaves
/// them whole.
PendingBatch WriteElsewhere(Bloque1Batch batch, std::shared_future<void> previous, TextOutput& out,
                            const std::string& layer, TxtCharacters characters) {
  PendingBatch pending{batch.position, batch.countedBefore, batch.rowCount, {}};
  auto rows = std::make_shared<const std::string>(std::move(batch.rows));
  try {
    pending.written =
        std::async(std::launch::async, FormatAndWrite, rows, previous, std::ref(out), std::cref(layer), characters)
            .share();
  } catch (const std::system_error&) {
    pending.written = std::async(std::launch::deferred, FormatAndWrite, std::move(rows), std::move(previous),
                                 std::ref(out), std::cref(layer), characters)
                          .share();
  }
  return pending;
}

/// Reads again, one by one and counted, at most `rows` rows from `position` on, so that the first of
/// them that fails is met on its own line, as it was first read, and thrown from there.
void ReadRowsAgain(SectionRun& run, std::int64_t position, std::int32_t countedBefore, std::size_t rows) {
  run.input().ReadFrom(position);
  run.counters[Bloque1Section] = countedBefore;
  FieldArray fields(kBloque1FieldEntries);
  InsertRecord insert;
  ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
    CountSection(run.counters, Bloque1Section);
    ReadBloque1Row(line, run.characters, fields, insert);
    return --rows == 0 ? ReaderResult::Stop : ReaderResult::Continue;
  });
}

}  // namespace

std::size_t BlockNameField(SectionKind kind) { return kind == Bloque1Section ? 0 : 1; }

void ReadBloque1Section(SectionRun& run) {
  TextOutput& out = run.output();
  const std::string layer = SectionLayer(run.input().ReadLine(), run.characters).name;
  // The rows are gathered here as they are and handed in batches to other threads, which cut, check,
  // format and write them, each batch after the one before it; nothing else is written meanwhile.
  std::deque<PendingBatch> pending;
  std::shared_future<void> last;
  Bloque1Batch batch = StartBatch(run);
  const auto waitForOldest = [&] {
    pending.front().written.get();
    pending.pop_front();
  };
  try {
    ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
      CountSection(run.counters, Bloque1Section);
      batch.rows += line;
      batch.rows += '\n';
      if (++batch.rowCount < kBatchRows && batch.rows.size() < kBatchBytes) return ReaderResult::Continue;
      if (pending.size() == kBatchesInFlight) waitForOldest();
      const std::size_t size = batch.rows.size();
      pending.push_back(WriteElsewhere(std::move(batch), last, out, layer, run.characters));
      last = pending.back().written;
      batch = StartBatch(run);
      batch.rows.reserve(size);  // the next batch is most likely as large: it need not grow step by step
      return ReaderResult::Continue;
    });
    while (!pending.empty()) waitForOldest();
    last = {};
    out.WriteLines(FormattedRows(batch.rows, layer, run.characters));
  } catch (...) {
    // Whatever failed, and on whichever thread, the rows not yet written are read again in order, so
    // that the failure reported is the first in the file, on its line, as if all were read here.
    const std::exception_ptr failure = std::current_exception();
    const bool anyPending = !pending.empty();
    const std::int64_t position = anyPending ? pending.front().position : batch.position;
    const std::int32_t countedBefore = anyPending ? pending.front().countedBefore : batch.countedBefore;
    std::size_t rows = batch.rowCount + 1;  // and the row being read, if the failure was on it
    for (const PendingBatch& unwritten : pending) rows += unwritten.rowCount;
    pending.clear();  // and so every thread is done with the output
    last = {};
    ReadRowsAgain(run, position, countedBefore, rows);
    std::rethrow_exception(failure);
  }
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
    const std::optional<FoundPoint> found = FindPointByNumber(run.points, AsDxfText(fields[0], run.characters, number));
    if (!found) return StopAtMissingPoint(run, fields[0]);
    insert.x = found->at.x;
    insert.y = found->at.y;
    insert.z = found->at.z;
    WriteInsertEntity(out, insert);
    return ReaderResult::Continue;
  });
}

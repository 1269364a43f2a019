#include "txt_to_dxf/row_batches.h"

#include <exception>
#include <limits>
#include <utility>

#include "model/failure.h"
#include "model/fast_path.h"
#include "model/ordered_work.h"
#include "txt_to_dxf/txt_rows.h"

namespace {

/// Adds the rows of a batch to the section's count; past its 32-bit range it fails with overflow.
void CountRows(SectionCounters& counters, SectionKind kind, std::int32_t rows) {
  if (rows > std::numeric_limits<std::int32_t>::max() - counters[kind]) throw Failure(kOverflow);
  counters[kind] += rows;
}

/// Reads again, one by one and counted, the rows from `position` up to `until`, so that the first of
/// them that fails is met on its own line, as it was first read, and thrown from there.
/// What the mark before a section's batches gives: everything handed before it was written.
struct WrittenBefore {};

void ReadRowsAgain(SectionRun& run, const RowBatchReader& reader, std::int64_t position, std::int64_t until) {
  run.input().ReadFrom(position);
  if (position >= until) return;
  ForEachRow(run, reader.endsSection, [&](std::string_view line) {
    if (run.input().Position() > until) return ReaderResult::Stop;  // a row that was not gathered
    CountSection(run.counters, reader.kind);
    reader.readAgain(line);
    return ReaderResult::Continue;
  });
}

}  // namespace

void ReadRowsInBatches(SectionRun& run, const RowBatchReader& reader) {
  if (run.input().AtEnd()) {
    run.input().ReadLine();  // a section with no line after its header fails as reading past the end
    return;
  }
  // The batches written run up to `written`; the mark before them tells whether what came before the
  // section was written, for a failure of that is not this section's.
  TextOutput& out = run.output();
  OrderedWork& batches = run.work;
  std::int64_t gathered = StartOfRows(run.input());
  std::int64_t written = gathered;
  bool earlierWritten = false;
  bool gathering = false;
  bool first = true;
  std::int64_t rowsGathered = 0;
  try {
    // A mark with nothing to make, taken once everything handed before the section is written.
    batches.Hand([] { return WrittenBefore{}; }, [&earlierWritten](WrittenBefore) { earlierWritten = true; },
                 MadeOn::TakingThread);
    for (bool endsRows = false; !endsRows;) {
      gathering = true;
      RowBatch batch = GatherRows(run.input(), gathered, reader.endsSection, run.rowBuffers);
      gathering = false;
      if (reader.places == RowPlaces::Counted) {
        batch.rowsBefore = rowsGathered;
        rowsGathered += NonBlankRows(batch);
      }
      endsRows = batch.endsRows;
      gathered = batch.afterRows;
      const std::int64_t end = batch.afterRows;
      batches.Hand(
          [batch = std::move(batch), &reader]() mutable {
            // Let go of the rows here, so that their buffer can be read into again.
            const RowBatch rows = std::move(batch);
            return reader.format(rows);
          },
          [&out, &run, &reader, &written, end](const FormattedRows& formatted) {
            out.WriteLines(formatted.entities);
            CountRows(run.counters, reader.kind, formatted.rows);
            for (const PointRecord& point : formatted.points) KeepPoint(run, point);
            written = end;
          },
          endsRows && first ? MadeOn::TakingThread : MadeOn::AnyThread);
      first = false;
    }
    batches.Finish();
  } catch (const Failure&) {
    // A row that failed, or reading the file for more: the rows are read again on to the row that
    // failed, so that it is told from its own line.
    const std::exception_ptr failure = std::current_exception();
    batches.FinishQuietly();
    if (earlierWritten) {
      CountFastPathGivenUp();
      ReadRowsAgain(run, reader, written, gathering ? std::numeric_limits<std::int64_t>::max() : gathered);
    }
    std::rethrow_exception(failure);
  } catch (...) {
    batches.FinishQuietly();  // anything else goes on as it came
    throw;
  }
  // On after the rows: past the line that ends them, if any.
  run.input().ReadFrom(gathered);
  if (!run.input().AtEnd()) run.input().ReadLine();
}

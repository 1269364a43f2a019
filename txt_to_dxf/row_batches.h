#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"
#include "txt_to_dxf/section_run.h"
#include "txt_to_dxf/txt_rows.h"

/// What the rows of a batch became on another thread: their entities, how many rows there were, and
/// the points they give the point list, in order.
struct FormattedRows {
  std::string entities;
  std::int32_t rows = 0;
  std::vector<PointRecord> points;
};

/// Whether the rows of a batch need to know their place among the section's rows: those of points
/// numbered by their place do, and the rows of each batch are then counted as it is gathered.
enum class RowPlaces { NotNeeded, Counted };

/// How a section's rows are read in batches: `format` cuts, checks and formats whole lines on other
/// threads, throwing the failure of a row without telling which; `readAgain` reads one row here as the
/// section's reader does, after its count, so that a failure is found again on its line.
struct RowBatchReader {
  SectionKind kind;
  SectionEnd endsSection;
  std::function<FormattedRows(const RowBatch& rows)> format;
  std::function<void(std::string_view row)> readAgain;
  RowPlaces places = RowPlaces::NotNeeded;
};

/// Reads the rows of a section from where the input stands to the line that ends them (read too) or
/// the end of the file: the rows are gathered here as the file has them and handed in batches to
/// other threads, and each batch is written, counted and its points added to the point list after the
/// batch before it. Whatever fails, and on whichever thread, the rows not yet written are read again
/// one by one, so that the failure reported is the first in the file, on its line, as if all were read
/// here. Waits until every batch is written.
void ReadRowsInBatches(SectionRun& run, const RowBatchReader& reader);

/*
 * Turns the entities of a drawing into rows grouped by section. They arrive either one by one
 * through EntityRows or as stretches already listed, through Listing::Add. Both ways raise the
 * same counts, and the step that takes a section's count up from zero writes its header, so the
 * header appears once. Points go straight to the TXT while the other sections wait in their
 * holders, so Finish has to come after the last entity or stretch.
 */
#include "dxf_to_txt/listing.h"

#include <limits>

#include "dxf_to_txt/txt_writer.h"
#include "model/failure.h"

namespace {

/// Adds `more` to a count; past its 32-bit range it fails with overflow.
void AddToCount(std::int32_t& count, std::int32_t more) {
  // Compared by subtraction, since the sum itself could overflow: at 2147483647 the room left is
  // 0, so adding 1 throws and the count stays as it was.
  if (more > std::numeric_limits<std::int32_t>::max() - count) throw Failure(kOverflow);
  count += more;
}

/// The empty line after the rows of a line or a polyline.
void EndEntityRows(LineOutput& out) { out.WriteLine(""); }

/// Adds the rows of a section of a stretch after those written; the first rows open the section.
void AddSectionRows(std::int32_t& count, std::int32_t more, const StringLines& rows, LineOutput& out,
                    ListedSection section) {
  if (more == 0) return;
  // Taken before the count grows: stretches with 0, 3 and 2 texts write nothing, then header and
  // rows, then rows only.
  const bool first = count == 0;
  AddToCount(count, more);
  if (first) WriteTxtSectionHeader(out, section);
  out.WriteLines(rows.text);
}

}  // namespace

EntityRows::EntityRows(SectionOutputs outputs, ListingCounts& counts, bool withHeaders)
    : out_(outputs), counts_(counts), withHeaders_(withHeaders) {}

void EntityRows::CountListed(std::int32_t& count, LineOutput& out, ListedSection section) {
  AddToCount(count, 1);
  if (withHeaders_ && count == 1) WriteTxtSectionHeader(out, section);
}

void EntityRows::Point(const PointEntity& entity) {
  CountListed(counts_.points, out_.points, ListedSection::Points);
  WriteTxtPointRow(out_.points, entity.point);
}

void EntityRows::Text(const TextRecord& text) {
  CountListed(counts_.texts, out_.texts, ListedSection::Texts);
  WriteTxtTextRow(out_.texts, text.position, text.text);
}

void EntityRows::Line(const LineRecord& line) {
  CountListed(counts_.lines, out_.lines, ListedSection::Lines);
  WriteTxtPointRow(out_.lines, line.start);
  WriteTxtPointRow(out_.lines, line.end);
  EndEntityRows(out_.lines);
}

// The polyline is counted at its start, so one without vertices still opens the section and leaves
// its empty line.
void EntityRows::PolylineStart(int) { CountListed(counts_.polylines, out_.polylines, ListedSection::Polylines); }

void EntityRows::PolylineVertex(const PointRecord& vertex) { WriteTxtPointRow(out_.polylines, vertex); }

void EntityRows::PolylineEnd() { EndEntityRows(out_.polylines); }

void EntityRows::Insert(const InsertEntity& entity) {
  const InsertRecord& insert = entity.insert;
  CountListed(counts_.blocks, out_.blocks, ListedSection::Blocks);
  WriteTxtTextRow(out_.blocks, PointRecord{insert.layer, {}, insert.x, insert.y, insert.z, {}}, insert.blockName);
}

void EntityRows::OtherEntity(std::string_view name) {
  AddToCount(counts_.others, 1);
  counts_.otherNames.Add(name);
}

Listing::Listing(TextOutput& txt)
    : txt_(txt),
      texts_(txt.FolderForTemporaries()),
      lines_(txt.FolderForTemporaries()),
      polylines_(txt.FolderForTemporaries()),
      blocks_(txt.FolderForTemporaries()),
      rows_({txt_, texts_, lines_, polylines_, blocks_}, counts_, true) {}

void Listing::Add(const ListedStretch& stretch) {
  const ListingCounts& more = stretch.counts;
  AddSectionRows(counts_.points, more.points, stretch.points, txt_, ListedSection::Points);
  AddToCount(counts_.others, more.others);
  counts_.otherNames.Merge(more.otherNames);
  AddSectionRows(counts_.texts, more.texts, stretch.texts, texts_, ListedSection::Texts);
  AddSectionRows(counts_.lines, more.lines, stretch.lines, lines_, ListedSection::Lines);
  AddSectionRows(counts_.polylines, more.polylines, stretch.polylines, polylines_, ListedSection::Polylines);
  AddSectionRows(counts_.blocks, more.blocks, stretch.blocks, blocks_, ListedSection::Blocks);
}

void Listing::Finish() {
  // The order of this list is the order of the sections in the TXT.
  for (HeldRows* section : {&texts_, &lines_, &polylines_, &blocks_}) section->AppendTo(txt_);
}

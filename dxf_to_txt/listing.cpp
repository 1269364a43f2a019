#include "dxf_to_txt/listing.h"

#include <limits>

#include "dxf_to_txt/txt_writer.h"
#include "model/failure.h"

namespace {

enum ListedSection : int { kPoints = 1, kTexts = 2, kLines = 3, kPolylines = 4, kBlocks = 5 };

void Count(std::int32_t& count) {
  if (count == std::numeric_limits<std::int32_t>::max()) throw Failure(kOverflow);
  ++count;
}

/// Counts an entity of a section; the first one opens the section.
void CountListed(std::int32_t& count, LineOutput& out, ListedSection section) {
  Count(count);
  if (count == 1) WriteTxtSectionHeader(out, section);
}

/// The empty line after the rows of a line or a polyline.
void EndEntityRows(LineOutput& out) { out.WriteLine(""); }

}  // namespace

Listing::Listing(TextOutput& txt, const std::filesystem::path& heldRowsFolder)
    : txt_(txt), texts_(heldRowsFolder), lines_(heldRowsFolder), polylines_(heldRowsFolder), blocks_(heldRowsFolder) {}

void Listing::Point(const PointRecord& point) {
  CountListed(counts_.points, txt_, kPoints);
  WriteTxtPointRow(txt_, point);
}

void Listing::Text(const TextRecord& text) {
  CountListed(counts_.texts, texts_, kTexts);
  WriteTxtTextRow(texts_, text.position, text.text);
}

void Listing::Line(const LineRecord& line) {
  CountListed(counts_.lines, lines_, kLines);
  WriteTxtPointRow(lines_, line.start);
  WriteTxtPointRow(lines_, line.end);
  EndEntityRows(lines_);
}

void Listing::PolylineStart() { CountListed(counts_.polylines, polylines_, kPolylines); }

void Listing::PolylineVertex(const PointRecord& vertex) { WriteTxtPointRow(polylines_, vertex); }

void Listing::PolylineEnd() { EndEntityRows(polylines_); }

void Listing::Insert(const InsertRecord& insert) {
  CountListed(counts_.blocks, blocks_, kBlocks);
  WriteTxtTextRow(blocks_, PointRecord{insert.layer, {}, insert.x, insert.y, insert.z}, insert.blockName);
}

void Listing::OtherEntity(std::string_view name) {
  Count(counts_.others);
  counts_.otherNames.emplace(name);
}

void Listing::Finish() {
  for (HeldRows* section : {&texts_, &lines_, &polylines_, &blocks_}) section->AppendTo(txt_);
}

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dxf/drawing_reader.h"
#include "dxf/kind_names.h"
#include "dxf_to_txt/held_rows.h"
#include "dxf_to_txt/txt_writer.h"
#include "model/string_lines.h"
#include "model/text_output.h"

/// What a listing found, for the summary: entities per section, and the entities of other kinds.
struct ListingCounts {
  std::int32_t points = 0;
  std::int32_t texts = 0;
  std::int32_t lines = 0;
  std::int32_t polylines = 0;
  std::int32_t blocks = 0;
  std::int32_t others = 0;
  KindNames otherNames;
};

/// Where the rows of the sections of a listing go, one output each.
struct SectionOutputs {
  LineOutput& points;
  LineOutput& texts;
  LineOutput& lines;
  LineOutput& polylines;
  LineOutput& blocks;
};

/// Writes the rows of every entity to the output of its section and counts them in `counts`. With
/// headers, the first entity of a section writes the section's header before its rows. A count past
/// its 32-bit range fails with overflow (6).
class EntityRows final : public DrawingVisitor {
 public:
  EntityRows(SectionOutputs outputs, ListingCounts& counts, bool withHeaders);

  void Point(const PointEntity& entity) override;
  void Text(const TextRecord& text) override;
  void Line(const LineRecord& line) override;
  void PolylineStart(int colour) override;
  void PolylineVertex(const PointRecord& vertex) override;
  void PolylineEnd() override;
  void Insert(const InsertEntity& entity) override;
  void OtherEntity(std::string_view name) override;

 private:
  void CountListed(std::int32_t& count, LineOutput& out, ListedSection section);

  SectionOutputs out_;
  ListingCounts& counts_;
  bool withHeaders_;
};

/// The rows of a stretch of a drawing listed on its own, without section headers, and its counts.
struct ListedStretch {
  StringLines points;
  StringLines texts;
  StringLines lines;
  StringLines polylines;
  StringLines blocks;
  ListingCounts counts;
};

/// The listing of a drawing from one reading of it: the points are written to the TXT as they come,
/// the rows of the later sections are held until `Finish`, so that the sections come out in their
/// fixed order (points, texts, lines, polylines, blocks) with the rows of each in file order. A
/// section is there only when the drawing holds an entity of its kind. A count past its 32-bit range
/// fails with overflow (6).
class Listing final {
 public:
  /// Writes to `txt`; rows held beyond memory go to temporary files where `txt` keeps them.
  explicit Listing(TextOutput& txt);

  /// Where the entities of the drawing go, read in file order.
  DrawingVisitor& entities() { return rows_; }
  /// Adds the rows of a stretch listed on its own (and its count of the entities not listed), as if
  /// the stretch's entities had come to `entities`; stretches are added in file order.
  void Add(const ListedStretch& stretch);
  /// Appends the held sections after the points; the listing is then complete.
  void Finish();
  const ListingCounts& counts() const { return counts_; }

 private:
  TextOutput& txt_;
  HeldRows texts_;
  HeldRows lines_;
  HeldRows polylines_;
  HeldRows blocks_;
  ListingCounts counts_;
  EntityRows rows_;
};

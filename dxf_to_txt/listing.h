#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "dxf/drawing_reader.h"
#include "dxf_to_txt/held_rows.h"
#include "model/text_files.h"

/// What a listing found, for the summary: entities per section, and the entities of other kinds.
struct ListingCounts {
  std::int32_t points = 0;
  std::int32_t texts = 0;
  std::int32_t lines = 0;
  std::int32_t polylines = 0;
  std::int32_t blocks = 0;
  std::int32_t others = 0;
  std::set<std::string> otherNames;
};

/// The listing of a drawing from one reading of it: the points are written to the TXT as they come,
/// the rows of the later sections are held until `Finish`, so that the sections come out in their
/// fixed order (points, texts, lines, polylines, blocks) with the rows of each in file order. A
/// section is there only when the drawing holds an entity of its kind. A count past its 32-bit range
/// fails with overflow (6).
class Listing final : public DrawingVisitor {
 public:
  /// Writes to `txt`; rows held beyond memory go to files in `heldRowsFolder`.
  Listing(TextOutput& txt, const std::filesystem::path& heldRowsFolder);

  void Point(const PointRecord& point) override;
  void Text(const TextRecord& text) override;
  void Line(const LineRecord& line) override;
  void PolylineStart() override;
  void PolylineVertex(const PointRecord& vertex) override;
  void PolylineEnd() override;
  void Insert(const InsertRecord& insert) override;
  void OtherEntity(std::string_view name) override;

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
};

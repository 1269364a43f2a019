/*
 * Measures the rows of a TXT before anything is drawn: the boxes their entities fill, how many
 * rows draw, the points they give and the codes seen. Measure cuts a stretch into lines, picks a
 * path by section kind and gathers everything in a result of its own, so stretches can be measured
 * apart and joined with the Add methods. Points come back in that result and are not put in the
 * shared list, so rows that refer to a point by number find only those the list already holds.
 */
#include "txt_to_dxf/survey_geometry.h"

#include <algorithm>
#include <optional>

#include "model/failure.h"
#include "model/fields.h"
#include "model/point_list.h"
#include "txt_to_dxf/block_sections.h"
#include "txt_to_dxf/point_sections.h"
#include "txt_to_dxf/section_run.h"
#include "txt_to_dxf/txt_rows.h"

namespace {

constexpr std::array<TxtCharacters, 2> kBothCharacterSets = {TxtCharacters::Windows1252, TxtCharacters::Utf8};

// Picks the box in SurveyedBoxes::texts, so the enum's values must stay 0 and 1, within the
// array's size.
std::size_t Index(TxtCharacters characters) { return static_cast<std::size_t>(characters); }

LabelChoice SectionLabels(SectionKind kind, const Settings& settings) {
  if (kind == Punto2Section) return Punto2LabelChoice(settings);
  if (IsLineSection(kind)) return LineaLabelChoice(settings);
  // No choice is needed for the rest: "[PUNTO1]" labels are placed straight from the settings, and
  // block rows measure no labels.
  return {};
}

/// True when some option of the codes is on: the codes of the points are then looked over.
bool CodesAsked(const CodeSettings& codes) {
  return codes.punto1Labels || codes.punto2Labels || codes.lineaLabels || codes.layerByCode || !codes.table.empty();
}

}  // namespace

// Tries the last code first, then the index, and appends a code not met before. Positions are
// remembered rather than pointers because codes_ may move its elements as it grows; for the same
// reason the reference returned holds only until the next new code.
CodesSeen::Code& CodesSeen::Entry(std::string_view bytes) {
  if (last_ != kNone && codes_[last_].bytes == bytes) return codes_[last_];
  const auto known = indexOf_.find(bytes);
  if (known != indexOf_.end()) {
    last_ = known->second;
  } else {
    // The size before the push is the position the new code gets.
    last_ = codes_.size();
    codes_.push_back({std::string(bytes), {}});
    indexOf_.emplace(std::string(bytes), last_);
  }
  return codes_[last_];
}

void CodesSeen::See(std::string_view bytes, double x, double y, double z) { Entry(bytes).points.Add(x, y, z); }

void CodesSeen::Add(const CodesSeen& more) {
  // Codes new to this object are appended in the order of `more`, so joining stretches in file
  // order keeps the order of first appearance.
  for (const Code& code : more.codes_) Entry(code.bytes).points.Add(code.points);
}

bool CodesSeen::HasEvery(const CodesSeen& more) const {
  return std::all_of(more.codes_.begin(), more.codes_.end(),
                     [this](const Code& code) { return indexOf_.find(code.bytes) != indexOf_.end(); });
}

void SurveyedBoxes::Add(const SurveyedBoxes& more) {
  coordinates.Add(more.coordinates);
  for (std::size_t set = 0; set < texts.size(); ++set) texts[set].Add(more.texts[set]);
  framed.Add(more.framed);
  inserted.Add(more.inserted);
}

DrawingBox SurveyedBoxes::Drawn(TxtCharacters characters) const {
  DrawingBox drawn = coordinates;
  // Only one of the two text boxes counts, so the character set of the whole file must be known by
  // now.
  drawn.Add(texts[Index(characters)]);
  return drawn;
}

SectionMeasure::SectionMeasure(SectionKind kind, std::string_view layerLine, const Settings& settings,
                               const PointList& points)
    : kind_(kind),
      // The bytes as read: the character set is not known yet.
      layerText_(SectionLayer(layerLine, TxtCharacters::Windows1252).text),
      settings_(settings),
      labels_(SectionLabels(kind, settings)),
      points_(points),
      seesCodes_((kind == Punto1Section || kind == Punto2Section) && CodesAsked(settings.codes)) {}

SectionMeasure::SectionMeasure(const PointColumns& columns, const Settings& settings, const PointList& points)
    : SectionMeasure(Punto1Section, "", settings, points) {
  // Having columns here is what sends Measure down the plain path; the kind alone would read the
  // rows as ordinary "[PUNTO1]" ones.
  plainColumns_ = columns;
}

RowsMeasured SectionMeasure::Measure(std::string_view rows, std::int64_t rowsBefore) const {
  RowsMeasured measured;
  // One array serves all the rows of this call; being local, it is not shared between threads that
  // measure at once.
  FieldArray fields(kind_ == Bloque1Section ? kBloque1FieldEntries : kPointFieldEntries);
  const auto measureEach = [&](auto measureRow) {
    ForEachLineOf(rows, [&](std::string_view row) {
      if (IsBlankTxtRow(row)) return;
      try {
        measureRow(row);
        // Reached only when the row raised no Failure. A "[LINEA2]" or "[BLOQUE2]" row whose point
        // is not found still counts.
        ++measured.drawingRows;
      } catch (const Failure&) {
        // The conversion fails on this row and tells why; the drawing is not kept.
      }
    });
  };
  // Which rows they are is told once, not at every row.
  if (plainColumns_) {
    // Raised before each row that is not blank, so with rowsBefore 10 the first one is row 11. A
    // blank row takes no place, while one that fails has already used its own.
    std::int64_t place = rowsBefore;
    measureEach([&](std::string_view row) { MeasurePlainRow(row, ++place, fields, measured); });
  } else {
    measureEach([&](std::string_view row) { MeasureRow(row, fields, measured); });
  }
  return measured;
}

void SectionMeasure::MeasurePlainRow(std::string_view row, std::int64_t place, FieldArray& fields,
                                     RowsMeasured& measured) const {
  PointRecord point;
  // Read as Windows-1252 whatever the file turns out to be, which keeps the bytes unchanged so
  // that they can be counted in both sets later.
  ReadPlainPointRow(row, *plainColumns_, place, TxtCharacters::Windows1252, fields, point);
  MeasurePoint(point, measured);
}

void SectionMeasure::MeasureRow(std::string_view row, FieldArray& fields, RowsMeasured& measured) const {
  switch (kind_) {
    case Punto1Section:
    case Punto2Section:
    case Linea1Section: {
      PointRecord point;
      ReadPointRow(row, kind_, TxtCharacters::Windows1252, fields, point);
      MeasurePoint(point, measured);
      break;
    }
    case Linea2Section:
      MeasureVertexLabels(row, measured);
      break;
    case Bloque1Section: {
      InsertRecord insert;
      ReadBloque1Row(row, TxtCharacters::Windows1252, fields, insert);
      measured.boxes.coordinates.Add(insert.x, insert.y, insert.z);
      // Elevation 0 goes in here, so this box tells only the extent in plan.
      measured.boxes.framed.Add(insert.x, insert.y, 0);
      measured.boxes.inserted.Add(insert.x, insert.y, insert.z);
      break;
    }
    case Bloque2Section:  // at points already measured
      MeasureInsertAtPoint(row, measured);
      break;
  }
}

void SectionMeasure::MeasurePoint(const PointRecord& point, RowsMeasured& measured) const {
  measured.boxes.coordinates.Add(point.x, point.y, point.z);
  measured.boxes.framed.Add(point.x, point.y, 0);
  const auto label = [&](double x, double y, std::string_view text) { MeasureLabel(x, y, point.z, text, measured); };
  if (kind_ == Punto1Section) {
    ForEachPunto1Label(point, settings_,
                       [&](std::string_view, double x, double y, std::string_view text) { label(x, y, text); });
  } else {
    ForEachElevationAndIdentifierLabel(point, layerText_, labels_, settings_.textHeight, label);
  }
  if (seesCodes_) measured.codes.See(point.code, point.x, point.y, point.z);
  measured.points.push_back(point);
}

void SectionMeasure::MeasureLabel(double x, double y, double z, std::string_view text, RowsMeasured& measured) const {
  for (const TxtCharacters characters : kBothCharacterSets) {
    // An "ñ" stored as the bytes C3 B1 counts as two characters in the Windows-1252 box and as one
    // in the UTF-8 box.
    measured.boxes.texts[Index(characters)].AddText(x, y, z, settings_.textHeight, CharacterCount(text, characters));
  }
}

void SectionMeasure::MeasureInsertAtPoint(std::string_view row, RowsMeasured& measured) const {
  // A number no earlier point has stops the conversion, which keeps no drawing.
  const std::optional<FoundPoint> found = FindPointByNumber(points_, NthField(row, 0));
  if (found) measured.boxes.inserted.Add(found->at.x, found->at.y, found->at.z);
}

void SectionMeasure::MeasureVertexLabels(std::string_view row, RowsMeasured& measured) const {
  // With no label on, these rows add nothing to the boxes, so the search for the point is spared.
  if (!labels_.elevation && !labels_.identifier && !labels_.code) return;
  // A number no earlier point has stops the conversion, which keeps no drawing.
  const std::optional<FoundPoint> found = FindPointByNumber(points_, TrimTrailingTxtBlanks(row));
  if (!found) return;
  // Made into a record so that vertex labels go through the same placing as point labels, at the
  // coordinates of the point found.
  const PointRecord vertex{"",          std::string(found->number), found->at.x, found->at.y,
                           found->at.z, std::string(found->code)};
  ForEachElevationAndIdentifierLabel(
      vertex, layerText_, labels_, settings_.textHeight,
      [&](double x, double y, std::string_view text) { MeasureLabel(x, y, vertex.z, text, measured); });
}

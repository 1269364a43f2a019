#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxf/drawing_box.h"
#include "model/fields.h"
#include "model/point_columns.h"
#include "model/records.h"
#include "model/settings.h"
#include "txt_to_dxf/labels.h"
#include "txt_to_dxf/txt_characters.h"

/// Where the entities of a TXT's rows lie. A text's length depends on the character set the whole
/// file turns out to be read in, so the texts are measured for both.
struct SurveyedBoxes {
  DrawingBox coordinates;           // points, vertices and insertion points
  std::array<DrawingBox, 2> texts;  // the labels, their characters counted in each `TxtCharacters`
  DrawingBox framed;                // what the grid frames: the points and the "[BLOQUE1]" insertion points
  DrawingBox inserted;              // the insertion points of the blocks

  void Add(const SurveyedBoxes& more);
  /// The box of everything the rows draw when the file is read in `characters`.
  DrawingBox Drawn(TxtCharacters characters) const;
};

/// The codes of a section's points as read, each once in the order they first come, with the box of the
/// points that have it.
class CodesSeen {
 public:
  struct Code {
    std::string bytes;
    DrawingBox points;
  };

  void See(std::string_view bytes, double x, double y, double z);
  /// Takes in what `more` saw, of the rows after these.
  void Add(const CodesSeen& more);
  /// True when every code `more` saw is among these.
  bool HasEvery(const CodesSeen& more) const;
  const std::vector<Code>& codes() const { return codes_; }

 private:
  struct CodeHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view code) const { return std::hash<std::string_view>{}(code); }
  };
  static constexpr std::size_t kNone = ~std::size_t{0};

  Code& Entry(std::string_view bytes);

  std::vector<Code> codes_;
  std::unordered_map<std::string, std::size_t, CodeHash, std::equal_to<>> indexOf_;
  std::size_t last_ = kNone;  // rows of one code mostly follow one another: found without hashing
};

/// What some rows of a section add to the look over the TXT.
struct RowsMeasured {
  SurveyedBoxes boxes;
  std::int64_t drawingRows = 0;     // the rows that write entities
  std::vector<PointRecord> points;  // the points the rows give the point list, in order
  CodesSeen codes;                  // of "[PUNTO1]" and "[PUNTO2]" points, when codes are asked for
};

/// How the rows of one section are measured, before anything is written: each row cut and placed as
/// the section's reader does, its labels placed by the code that writes them. Rows the conversion
/// refuses are left out: the conversion tells about them. Shared, unchanged, by the threads that
/// measure stretches of the section.
class SectionMeasure {
 public:
  /// `points` holds the points of the sections before, for the labels of "[LINEA2]" vertices and the
  /// blocks of "[BLOQUE2]"; the rows' points are given back for it.
  SectionMeasure(SectionKind kind, std::string_view layerLine, const Settings& settings, const PointList& points);
  /// Measures the rows of a TXT without sections, as "[PUNTO1]" rows read by `columns`.
  SectionMeasure(const PointColumns& columns, const Settings& settings, const PointList& points);

  /// Measures whole lines of the section's rows, after `rowsBefore` of its rows: the place of each row
  /// numbers the points of columns without a number.
  RowsMeasured Measure(std::string_view rows, std::int64_t rowsBefore = 0) const;

 private:
  void MeasureRow(std::string_view row, FieldArray& fields, RowsMeasured& measured) const;
  void MeasurePlainRow(std::string_view row, std::int64_t place, FieldArray& fields, RowsMeasured& measured) const;
  void MeasurePoint(const PointRecord& point, RowsMeasured& measured) const;
  void MeasureLabel(double x, double y, double z, std::string_view text, RowsMeasured& measured) const;
  void MeasureVertexLabels(std::string_view row, RowsMeasured& measured) const;
  void MeasureInsertAtPoint(std::string_view row, RowsMeasured& measured) const;

  SectionKind kind_;
  std::string layerText_;
  const Settings& settings_;
  LabelChoice labels_;
  const PointList& points_;
  bool seesCodes_;
  std::optional<PointColumns> plainColumns_;  // for the rows of a TXT without sections
};

#pragma once

#include <cstdint>
#include <string_view>

#include "model/fields.h"
#include "model/point_columns.h"
#include "model/records.h"
#include "txt_to_dxf/section_run.h"
#include "txt_to_dxf/txt_characters.h"

/// The entries of the fields of a point row: four read, and a fifth allowed: the point's code.
inline constexpr std::size_t kPointFieldEntries = 5;

/// The field of a point row that holds the point's code.
inline constexpr std::size_t kCodeField = 4;

/// Splits a point row of a section of `kind` into the record's number and code (as the drawing writes
/// them, the code empty when the row has none), x, y and z; the layer is left as it was.
void ReadPointRow(std::string_view line, SectionKind kind, TxtCharacters characters, FieldArray& fields,
                  PointRecord& point);

/// Reads the rows of a "[PUNTO1]" section up to its "[FIN]": POINT on "PUNTOS" or its code's layer, the
/// code's INSERT, labels on "NUMEROS", "COTAS" and "CODIGOS".
void ReadPunto1Section(SectionRun& run);

/// Reads the layer line and the rows of a "[PUNTO2]" section: points, the codes' INSERTs and labels on that
/// layer, or on the layer of the point's code.
void ReadPunto2Section(SectionRun& run);

/// A TXT in which no line opens a section: its rows are points, drawn and labelled as "[PUNTO1]" rows
/// are, their fields in the order of `columns`. Its rows begin at `rowsStart`, past the first row when
/// that holds the titles of the columns.
struct PlainPointFile {
  PointColumns columns;
  std::int64_t rowsStart = 0;
  bool titled = false;
};

/// True for a row one of whose X, Y and Z fields (by `columns`) is missing or does not start with a
/// number: a sign or none, then a digit, or a decimal point or comma and a digit.
bool IsColumnTitleRow(std::string_view row, const PointColumns& columns);

/// Splits a row of a TXT without sections by `columns` into the record's number (as the drawing writes
/// it, or `place`, the row's place among the rows from 1, for columns without one), x, y, z and code;
/// without a Z column the point is at 0. A row with fewer fields than the columns fails as a point row does.
void ReadPlainPointRow(std::string_view line, const PointColumns& columns, std::int64_t place, TxtCharacters characters,
                       FieldArray& fields, PointRecord& point);

/// Reads the rows of a TXT without sections, from where they begin to the end of the file, as the rows
/// of a "[PUNTO1]" section.
void ReadPlainPointFile(SectionRun& run, const PlainPointFile& file);

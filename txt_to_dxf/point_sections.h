#pragma once

#include <string_view>

#include "model/fields.h"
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

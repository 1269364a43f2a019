#pragma once

#include <string_view>

#include "model/fields.h"
#include "model/records.h"
#include "txt_to_dxf/section_run.h"
#include "txt_to_dxf/txt_characters.h"

/// The entries of the fields of a point row: four read, a fifth allowed and ignored.
inline constexpr std::size_t kPointFieldEntries = 5;

/// Splits a point row of a section of `kind` into the record's number (as the drawing writes it), x, y and
/// z; the other fields are left as they were.
void ReadPointRow(std::string_view line, SectionKind kind, TxtCharacters characters, FieldArray& fields,
                  PointRecord& point);

/// Reads the rows of a "[PUNTO1]" section up to its "[FIN]": POINT on "PUNTOS", labels on "NUMEROS" and "COTAS".
void ReadPunto1Section(SectionRun& run);

/// Reads the layer line and the rows of a "[PUNTO2]" section: points and labels on that layer.
void ReadPunto2Section(SectionRun& run);

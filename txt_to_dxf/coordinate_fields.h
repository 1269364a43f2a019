#pragma once

#include "model/fields.h"
#include "model/records.h"
#include "txt_to_dxf/txt_characters.h"

/// The coordinate `axis` ('X', 'Y' or 'Z') of a row, read from its field by `ParseDecimal`. A field that is
/// not a number fails with type mismatch (13), telling which coordinate it is and its text as the file in
/// `characters` reads; a value beyond the range of a double fails with overflow (6).
double CoordinateField(std::string_view field, char axis, TxtCharacters characters);

/// The X, Y and Z of a point or "[BLOQUE1]" row, its fields 1, 2 and 3, each read by `CoordinateField`. A field
/// that is not a number fails with type mismatch (13), telling which coordinate it is and its text as the
/// file in `characters` reads; a value beyond the range of a double fails with overflow (6).
PointCoordinates ReadCoordinateFields(const FieldArray& fields, TxtCharacters characters);

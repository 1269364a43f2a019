/*
 * Parses coordinate fields into doubles; text that is not a number becomes a failure naming its
 * axis.
 */
#include "txt_to_dxf/coordinate_fields.h"

#include "model/failure.h"

namespace {

[[noreturn]] void FailNotANumber(char axis, std::string_view field, TxtCharacters characters) {
  throw Failure::OfNotANumber({axis, DisplayedTxtText(field, characters)});
}

}  // namespace

double CoordinateField(std::string_view field, char axis, TxtCharacters characters) {
  double value = 0;
  if (!ParseDecimal(field, value)) FailNotANumber(axis, field, characters);
  return value;
}

PointCoordinates ReadCoordinateFields(const FieldArray& fields, TxtCharacters characters) {
  // Braces evaluate in order, so of several bad fields X is reported first, then Y, then Z.
  return {CoordinateField(fields[1], 'X', characters), CoordinateField(fields[2], 'Y', characters),
          CoordinateField(fields[3], 'Z', characters)};
}

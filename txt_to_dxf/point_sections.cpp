#include "txt_to_dxf/point_sections.h"

#include <charconv>
#include <iterator>

#include "dxf/writer.h"
#include "model/line_ends.h"
#include "model/number_format.h"
#include "model/string_lines.h"
#include "txt_to_dxf/coordinate_fields.h"
#include "txt_to_dxf/labels.h"
#include "txt_to_dxf/point_codes.h"
#include "txt_to_dxf/row_batches.h"
#include "txt_to_dxf/txt_rows.h"

namespace {

constexpr std::size_t kPointFieldCount = 4;

/// The POINT of a "[PUNTO1]" row on "PUNTOS" or its code's layer, the INSERT its code asks for, and the
/// labels the settings ask for: its number on "NUMEROS", its elevation on "COTAS", its code on "CODIGOS".
void WritePunto1Entities(LineOutput& out, const PointRecord& read, const Settings& settings, const CodeEffects& codes) {
  const CodeEffect* effect = codes.Find(read.code);
  PointRecord point = read;
  point.layer = CodedPointLayer(effect, kPunto1PointLayer);
  WritePointEntity(out, point);
  WriteCodedInsert(out, point, effect);
  ForEachPunto1Label(read, settings, [&](std::string_view layer, double x, double y, std::string_view text) {
    point.layer = layer;
    point.x = x;
    point.y = y;
    WriteTextEntity(out, point, text, settings.textHeight);
  });
}

/// The points of the rows of a batch and the entities `write` writes for each, as one row at a time
/// would; `read(line, place, fields, point)` reads a row's point, `place` its place among the section's
/// rows from 1. A row that fails throws its failure, without telling which row: the reading thread
/// finds it again.
template <typename Read, typename Write>
FormattedRows FormattedPointRows(const RowBatch& lines, Read read, Write write) {
  // A point and its two labels are about seven times its row, and a little over 200 bytes at the least:
  // reserved, the text of a batch of one short row is not copied as it grows either.
  constexpr std::size_t kEntityBytesPerRowByte = 8;
  constexpr std::size_t kEntityBytesOfOnePoint = 256;
  StringLines entities;
  entities.text.reserve(kEntityBytesPerRowByte * lines.size + kEntityBytesOfOnePoint);
  FieldArray fields(kPointFieldEntries);
  FormattedRows formatted;
  ForEachLineOf(lines, [&](std::string_view line) {
    if (IsBlankTxtRow(line)) return;
    ++formatted.rows;
    PointRecord& point = formatted.points.emplace_back();
    read(line, lines.rowsBefore + formatted.rows, fields, point);
    write(entities, point);
  });
  formatted.entities = std::move(entities.text);
  return formatted;
}

/// Reads the rows of a point section in batches, each row's point by `read` as `FormattedPointRows` has
/// it: each point goes to the point list, and `write` writes its entities. A row read again is the last
/// one counted.
template <typename Read, typename Write>
void ReadPointRowsInBatches(SectionRun& run, SectionKind kind, SectionEnd endsSection, RowPlaces places, Read read,
                            Write write) {
  // A row is read again only after a failure: what it is read into is made then, not for every section.
  ReadRowsInBatches(
      run, {kind, endsSection, [read, &write](const RowBatch& lines) { return FormattedPointRows(lines, read, write); },
            [kind, read, &run](std::string_view row) {
              FieldArray fields(kPointFieldEntries);
              PointRecord point;
              read(row, run.counters[kind], fields, point);
              KeepPoint(run, point);
            },
            places});
}

/// Reads the rows of a point section of `kind`, each by `ReadPointRow`, up to its "[FIN]".
template <typename Write>
void ReadSectionPointRows(SectionRun& run, SectionKind kind, Write write) {
  const TxtCharacters characters = run.characters;
  ReadPointRowsInBatches(
      run, kind, EndsPointOrBlockSection, RowPlaces::NotNeeded,
      [kind, characters](std::string_view line, std::int64_t, FieldArray& fields, PointRecord& point) {
        ReadPointRow(line, kind, characters, fields, point);
      },
      write);
}

/// No line ends the rows of a TXT without sections: they run to the end of the file.
bool EndsNoRows(std::string_view) { return false; }

/// True for a field that starts with a number: a sign or none, then a digit, or a decimal point or comma
/// and a digit.
bool StartsWithNumber(std::string_view field) {
  std::size_t at = 0;
  if (at < field.size() && (field[at] == '+' || field[at] == '-')) ++at;
  if (at < field.size() && (field[at] == '.' || field[at] == ',')) ++at;
  return at < field.size() && field[at] >= '0' && field[at] <= '9';
}

/// The number of a point numbered by its place among the rows.
void AssignPlaceNumber(std::string& number, std::int64_t place) {
  char digits[24];
  const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), place);
  number.assign(digits, written.ptr);
}

}  // namespace

void ReadPointRow(std::string_view line, SectionKind kind, TxtCharacters characters, FieldArray& fields,
                  PointRecord& point) {
  fields[kCodeField] = {};  // not read, so not emptied for a row that has none
  SplitFields(line, {kind, kPointFieldCount, kPointFieldCount}, fields);
  AssignDxfText(point.number, fields[0], characters);
  AssignDxfText(point.code, fields[kCodeField], characters);
  const PointCoordinates at = ReadCoordinateFields(fields, characters);
  point.x = at.x;
  point.y = at.y;
  point.z = at.z;
}

bool IsColumnTitleRow(std::string_view row, const PointColumns& columns) {
  const auto notNumber = [row](std::size_t field) { return !StartsWithNumber(NthField(row, field)); };
  return notNumber(columns.x) || notNumber(columns.y) || (columns.z && notNumber(*columns.z));
}

void ReadPlainPointRow(std::string_view line, const PointColumns& columns, std::int64_t place, TxtCharacters characters,
                       FieldArray& fields, PointRecord& point) {
  SplitFields(line, {Punto1Section, columns.fewestFields(), columns.letters, columns.word}, fields);
  if (columns.number) {
    AssignDxfText(point.number, fields[*columns.number], characters);
  } else {
    AssignPlaceNumber(point.number, place);
  }
  point.x = CoordinateField(fields[columns.x], 'X', characters);
  point.y = CoordinateField(fields[columns.y], 'Y', characters);
  point.z = columns.z ? CoordinateField(fields[*columns.z], 'Z', characters) : 0;
  if (columns.code) AssignDxfText(point.code, fields[*columns.code], characters);
}

void ReadPunto1Section(SectionRun& run) {
  const Settings& settings = run.settings;
  const CodeEffects& codes = run.codes;
  ReadSectionPointRows(run, Punto1Section, [&settings, &codes](LineOutput& out, const PointRecord& read) {
    WritePunto1Entities(out, read, settings, codes);
  });
}

void ReadPunto2Section(SectionRun& run) {
  const SectionLayer layer(run.input().ReadLine(), run.characters);
  const LabelChoice labels = Punto2LabelChoice(run.settings);
  const double height = run.settings.textHeight;
  const CodeEffects& codes = run.codes;
  ReadSectionPointRows(run, Punto2Section, [&](LineOutput& out, PointRecord& read) {
    const CodeEffect* effect = codes.Find(read.code);
    read.layer = CodedPointLayer(effect, layer.name);
    WritePointEntity(out, read);
    WriteCodedInsert(out, read, effect);
    WriteElevationAndIdentifierLabels(out, read, layer.text, labels, height);
  });
}

void ReadPlainPointFile(SectionRun& run, const PlainPointFile& file) {
  const Settings& settings = run.settings;
  const TxtCharacters characters = run.characters;
  const PointColumns& columns = file.columns;
  // With no line left, as a section without a line after its header: an empty file fails as one.
  run.input().ReadFrom(file.rowsStart);
  ReadPointRowsInBatches(
      run, Punto1Section, EndsNoRows, columns.number ? RowPlaces::NotNeeded : RowPlaces::Counted,
      [&columns, characters](std::string_view line, std::int64_t place, FieldArray& fields, PointRecord& point) {
        ReadPlainPointRow(line, columns, place, characters, fields, point);
      },
      [&settings, &codes = run.codes](LineOutput& out, const PointRecord& read) {
        WritePunto1Entities(out, read, settings, codes);
      });
}

#include "txt_to_dxf/point_sections.h"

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
/// would. A row that fails throws its failure, without telling which row: the reading thread finds
/// it again.
template <typename Write>
FormattedRows FormattedPointRows(const RowBatch& lines, SectionKind kind, TxtCharacters characters, Write write) {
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
    ReadPointRow(line, kind, characters, fields, point);
    write(entities, point);
  });
  formatted.entities = std::move(entities.text);
  return formatted;
}

/// Reads the rows of a point section in batches: each row's point goes to the point list, and `write`
/// writes its entities.
template <typename Write>
void ReadPointRowsInBatches(SectionRun& run, SectionKind kind, Write write) {
  const TxtCharacters characters = run.characters;
  // A row is read again only after a failure: what it is read into is made then, not for every section.
  ReadRowsInBatches(run, {kind, EndsPointOrBlockSection,
                          [kind, characters, &write](const RowBatch& lines) {
                            return FormattedPointRows(lines, kind, characters, write);
                          },
                          [kind, characters, &run](std::string_view row) {
                            FieldArray fields(kPointFieldEntries);
                            PointRecord point;
                            ReadPointRow(row, kind, characters, fields, point);
                            KeepPoint(run, point);
                          }});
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

void ReadPunto1Section(SectionRun& run) {
  const Settings& settings = run.settings;
  const CodeEffects& codes = run.codes;
  ReadPointRowsInBatches(run, Punto1Section, [&settings, &codes](LineOutput& out, const PointRecord& read) {
    WritePunto1Entities(out, read, settings, codes);
  });
}

void ReadPunto2Section(SectionRun& run) {
  const SectionLayer layer(run.input().ReadLine(), run.characters);
  const LabelChoice labels = Punto2LabelChoice(run.settings);
  const double height = run.settings.textHeight;
  const CodeEffects& codes = run.codes;
  ReadPointRowsInBatches(run, Punto2Section, [&](LineOutput& out, PointRecord& read) {
    const CodeEffect* effect = codes.Find(read.code);
    read.layer = CodedPointLayer(effect, layer.name);
    WritePointEntity(out, read);
    WriteCodedInsert(out, read, effect);
    WriteElevationAndIdentifierLabels(out, read, layer.text, labels, height);
  });
}

#include "txt_to_dxf/block_sections.h"

#include <cstdint>
#include <optional>
#include <string>

#include "dxf/writer.h"
#include "model/fields.h"
#include "model/line_ends.h"
#include "model/point_list.h"
#include "model/string_lines.h"
#include "txt_to_dxf/coordinate_fields.h"
#include "txt_to_dxf/row_batches.h"
#include "txt_to_dxf/txt_characters.h"
#include "txt_to_dxf/txt_rows.h"

namespace {

constexpr RowFields kBloque1Fields{Bloque1Section, 4, 4};
/// A "[BLOQUE2]" row: a point number and a block name (none when it is left out), and one more field, ignored.
constexpr std::size_t kBloque2FieldEntries = 3;
constexpr RowFields kBloque2Fields{Bloque2Section, 1, 2};

/// The INSERT entities of the rows of a batch, on `layer`, as the DXF writer writes them. A row that
/// fails throws its failure, without telling which row: the reading thread finds it again.
FormattedRows FormattedBloque1Rows(const RowBatch& lines, const std::string& layer, TxtCharacters characters) {
  // An entity is about two and a half times its row; reserved, the text is not copied as it grows.
  constexpr std::size_t kEntityBytesPerRowByte = 3;
  StringLines entities;
  entities.text.reserve(kEntityBytesPerRowByte * lines.size);
  FieldArray fields(kBloque1FieldEntries);
  InsertRecord insert;
  insert.layer = layer;
  std::int32_t rows = 0;
  ForEachLineOf(lines, [&](std::string_view line) {
    if (IsBlankTxtRow(line)) return;
    ++rows;
    ReadBloque1Row(line, characters, fields, insert);
    WriteInsertEntity(entities, insert);
  });
  return {std::move(entities.text), rows, {}};
}

}  // namespace

std::size_t BlockNameField(SectionKind kind) { return kind == Bloque1Section ? 0 : 1; }

void ReadBloque1Row(std::string_view line, TxtCharacters characters, FieldArray& fields, InsertRecord& insert) {
  SplitFields(line, kBloque1Fields, fields);
  AssignDxfName(insert.blockName, fields[BlockNameField(Bloque1Section)], characters);
  const PointCoordinates at = ReadCoordinateFields(fields, characters);
  insert.x = at.x;
  insert.y = at.y;
  insert.z = at.z;
}

void ReadBloque1Section(SectionRun& run) {
  const std::string layer = SectionLayer(run.input().ReadLine(), run.characters).name;
  const TxtCharacters characters = run.characters;
  // A row is read again only after a failure: what it is read into is made then, not for every section.
  ReadRowsInBatches(
      run, {Bloque1Section, EndsPointOrBlockSection,
            [&layer, characters](const RowBatch& lines) { return FormattedBloque1Rows(lines, layer, characters); },
            [characters](std::string_view row) {
              FieldArray fields(kBloque1FieldEntries);
              InsertRecord insert;
              ReadBloque1Row(row, characters, fields, insert);
            }});
}

ReaderResult ReadBloque2Section(SectionRun& run) {
  run.work.Finish();  // its entities are written here, after all that came before
  InsertRecord insert;
  FieldArray fields(kBloque2FieldEntries);
  std::string number;
  TextOutput& out = run.output();
  insert.layer = SectionLayer(run.input().ReadLine(), run.characters).name;
  return ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
    CountSection(run.counters, Bloque2Section);
    SplitFields(line, kBloque2Fields, fields);
    AssignDxfName(insert.blockName, fields[BlockNameField(Bloque2Section)], run.characters);
    const std::optional<FoundPoint> found = FindPointByNumber(run.points, AsDxfText(fields[0], run.characters, number));
    if (!found) return StopAtMissingPoint(run, fields[0]);
    insert.x = found->at.x;
    insert.y = found->at.y;
    insert.z = found->at.z;
    WriteInsertEntity(out, insert);
    return ReaderResult::Continue;
  });
}

#include "txt_to_dxf/block_sections.h"

#include <string>

#include "dxf/writer.h"
#include "model/fields.h"
#include "model/point_list.h"
#include "txt_to_dxf/txt_characters.h"

namespace {

constexpr int kBloque1FieldEntries = 6;
constexpr int kBloque1FieldCount = 4;
constexpr int kBloque2FieldEntries = 3;
constexpr int kBloque2FieldCount = 2;

}  // namespace

std::size_t BlockNameField(SectionKind kind) { return kind == Bloque1Section ? 0 : 1; }

void ReadBloque1Section(SectionRun& run) {
  InsertRecord insert;
  FieldArray fields(kBloque1FieldEntries);
  TextOutput& out = run.output();
  insert.layer = SectionLayer(run.input().ReadLine(), run.characters).name;
  ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
    CountSection(run.counters, Bloque1Section);
    SplitFields(line, kBloque1FieldCount, fields);
    AssignDxfName(insert.blockName, fields[BlockNameField(Bloque1Section)], run.characters);
    insert.x = ParseDecimal(fields[1]);
    insert.y = ParseDecimal(fields[2]);
    insert.z = ParseDecimal(fields[3]);
    WriteInsertEntity(out, insert);
    return ReaderResult::Continue;
  });
}

ReaderResult ReadBloque2Section(SectionRun& run) {
  InsertRecord insert;
  FieldArray fields(kBloque2FieldEntries);
  std::string number;
  TextOutput& out = run.output();
  insert.layer = SectionLayer(run.input().ReadLine(), run.characters).name;
  return ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
    CountSection(run.counters, Bloque2Section);
    SplitFields(line, kBloque2FieldCount, fields);
    AssignDxfName(insert.blockName, fields[BlockNameField(Bloque2Section)], run.characters);
    const std::optional<int> found = FindPointByNumber(run.points, AsDxfText(fields[0], run.characters, number));
    if (!found) return StopAtMissingPoint(run, fields[0]);
    const PointRecord& point = run.points.entries[*found];
    insert.x = point.x;
    insert.y = point.y;
    insert.z = point.z;
    WriteInsertEntity(out, insert);
    return ReaderResult::Continue;
  });
}

#include "txt_to_dxf/point_sections.h"

#include "dxf/writer.h"
#include "model/number_format.h"
#include "model/point_list.h"
#include "txt_to_dxf/labels.h"

namespace {

/// Entries of a point row: four fields read, a fifth allowed and ignored.
constexpr int kPointFieldEntries = 5;
constexpr int kPointFieldCount = 4;

}  // namespace

void ReadPointRow(std::string_view line, TxtCharacters characters, FieldArray& fields, PointRecord& point) {
  SplitFields(line, kPointFieldCount, fields);
  AssignDxfText(point.number, fields[0], characters);
  point.x = ParseDecimal(fields[1]);
  point.y = ParseDecimal(fields[2]);
  point.z = ParseDecimal(fields[3]);
}

void ReadPunto1Section(SectionRun& run) {
  PointRecord point;
  FieldArray fields(kPointFieldEntries);
  TextOutput& out = run.output();
  ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
    CountSection(run.counters, Punto1Section);
    ReadPointRow(line, run.characters, fields, point);
    AppendPoint(point, run.points);
    const double x0 = point.x;
    const double y0 = point.y;
    point.layer = "PUNTOS";
    WritePointEntity(out, point);
    const double height = run.settings.textHeight;
    if (run.settings.isOn(Punto1NumberLabels)) {
      point.layer = "NUMEROS";
      point.x = LabelX(x0, height);
      point.y = SingleLabelY(y0, height);
      WriteTextEntity(out, point, point.number, height);
    }
    if (run.settings.isOn(Punto1ElevationLabels)) {
      point.layer = "COTAS";
      point.x = LabelX(x0, height);
      point.y = ElevationLabelY(y0, height);
      WriteTextEntity(out, point, Fixed3Text(point.z).view(), height);
    }
    return ReaderResult::Continue;
  });
}

void ReadPunto2Section(SectionRun& run) {
  PointRecord point;
  FieldArray fields(kPointFieldEntries);
  TextOutput& out = run.output();
  const SectionLayer layer(run.input().ReadLine(), run.characters);
  point.layer = layer.name;
  const LabelChoice labels = Punto2LabelChoice(run.settings);
  ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
    CountSection(run.counters, Punto2Section);
    ReadPointRow(line, run.characters, fields, point);
    AppendPoint(point, run.points);
    WritePointEntity(out, point);
    WriteElevationAndIdentifierLabels(out, point, layer.text, labels, run.settings.textHeight);
    return ReaderResult::Continue;
  });
}

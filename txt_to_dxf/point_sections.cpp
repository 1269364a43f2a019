#include "txt_to_dxf/point_sections.h"

#include "dxf/writer.h"
#include "model/number_format.h"
#include "model/point_list.h"
#include "txt_to_dxf/entity_batches.h"
#include "txt_to_dxf/labels.h"

namespace {

/// Entries of a point row: four fields read, a fifth allowed and ignored.
constexpr int kPointFieldEntries = 5;
constexpr int kPointFieldCount = 4;

/// The POINT of a "[PUNTO1]" row on "PUNTOS", and the labels the settings ask for: its number on
/// "NUMEROS", its elevation on "COTAS".
void WritePunto1Entities(LineOutput& out, const PointRecord& read, const Settings& settings) {
  PointRecord point = read;
  point.layer = "PUNTOS";
  WritePointEntity(out, point);
  const double height = settings.textHeight;
  if (settings.isOn(Punto1NumberLabels)) {
    point.layer = "NUMEROS";
    point.x = LabelX(read.x, height);
    point.y = SingleLabelY(read.y, height);
    WriteTextEntity(out, point, point.number, height);
  }
  if (settings.isOn(Punto1ElevationLabels)) {
    point.layer = "COTAS";
    point.x = LabelX(read.x, height);
    point.y = ElevationLabelY(read.y, height);
    WriteTextEntity(out, point, Fixed3Text(point.z).view(), height);
  }
}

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
  const Settings& settings = run.settings;
  EntityBatches<PointRecord> entities(run.work, run.output(), [&settings](LineOutput& out, const PointRecord& read) {
    WritePunto1Entities(out, read, settings);
  });
  ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
    CountSection(run.counters, Punto1Section);
    ReadPointRow(line, run.characters, fields, point);
    AppendPoint(point, run.points);
    entities.Add(point);
    return ReaderResult::Continue;
  });
  entities.HandRest();
}

void ReadPunto2Section(SectionRun& run) {
  PointRecord point;
  FieldArray fields(kPointFieldEntries);
  const SectionLayer layer(run.input().ReadLine(), run.characters);
  point.layer = layer.name;
  const LabelChoice labels = Punto2LabelChoice(run.settings);
  const double height = run.settings.textHeight;
  // The entities are written after the section is read: what they need is theirs.
  EntityBatches<PointRecord> entities(
      run.work, run.output(), [layerText = layer.text, labels, height](LineOutput& out, const PointRecord& read) {
        WritePointEntity(out, read);
        WriteElevationAndIdentifierLabels(out, read, layerText, labels, height);
      });
  ForEachRow(run, EndsPointOrBlockSection, [&](std::string_view line) {
    CountSection(run.counters, Punto2Section);
    ReadPointRow(line, run.characters, fields, point);
    AppendPoint(point, run.points);
    entities.Add(point);
    return ReaderResult::Continue;
  });
  entities.HandRest();
}

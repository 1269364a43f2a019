#include "txt_to_dxf/labels.h"

#include <string>

#include "dxf/writer.h"
#include "model/fields.h"
#include "model/number_format.h"

LabelChoice Punto2LabelChoice(const Settings& settings) {
  return {settings.isOn(Punto2ElevationLabels), settings.isOn(Punto2IdLabels),        settings.isOn(Punto2IdIsLayer),
          settings.isOn(Punto2IdIsNumber),      settings.isOn(Punto2IdIsNumberLayer), settings.isOn(Punto2IdIsNumberAndLayer)};
}

LabelChoice LineaLabelChoice(const Settings& settings) {
  return {settings.isOn(LineaElevationLabels), settings.isOn(LineaIdLabels),        settings.isOn(LineaIdIsLayer),
          settings.isOn(LineaIdIsNumber),      settings.isOn(LineaIdIsNumberLayer), settings.isOn(LineaIdIsNumberAndLayer)};
}

namespace {

/// Each setting that is on replaces the choice of the one before it.
std::string SingleLabelText(const PointRecord& point, std::string_view layerText, const LabelChoice& choice) {
  std::string text;
  if (choice.isLayer) text = TrimTrailingBlanks(layerText);
  if (choice.isNumber) text = TrimTrailingBlanks(point.number);
  if (choice.isNumberLayer) text = NumberLayerLabelText(TrimTrailingBlanks(point.number), TrimTrailingBlanks(layerText));
  return text;
}

}  // namespace

void WriteElevationAndIdentifierLabels(LineOutput& out, const PointRecord& point, std::string_view layerText,
                                       const LabelChoice& choice, double textHeight) {
  PointRecord label = point;
  label.x = LabelX(point.x, textHeight);
  if (choice.elevation) {
    label.y = ElevationLabelY(point.y, textHeight);
    WriteTextEntity(out, label, Fixed3Text(point.z).view(), textHeight);
  }
  if (!choice.identifier) return;
  if (choice.isNumberAndLayer) {
    label.y = SingleLabelY(point.y, textHeight);
    WriteTextEntity(out, label, layerText, textHeight);
    label.y = UpperLabelY(point.y, textHeight);
    WriteTextEntity(out, label, point.number, textHeight);
    return;
  }
  label.y = SingleLabelY(point.y, textHeight);
  WriteTextEntity(out, label, SingleLabelText(point, layerText, choice), textHeight);
}

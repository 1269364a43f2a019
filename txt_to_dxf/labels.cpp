/*
 * Turns the label settings into a LabelChoice and writes a point's labels as text entities. The
 * two choice functions read separate switches but share the elevation decimals, so the functions
 * after them work from the choice alone, whichever section it came from.
 */
#include "txt_to_dxf/labels.h"

#include <string>

#include "dxf/writer.h"
#include "model/fields.h"

LabelChoice Punto2LabelChoice(const Settings& settings) {
  // The values are matched by position, so two switches swapped here would still compile.
  return {settings.isOn(Punto2ElevationLabels), settings.isOn(Punto2IdLabels),        settings.isOn(Punto2IdIsLayer),
          settings.isOn(Punto2IdIsNumber),      settings.isOn(Punto2IdIsNumberLayer), settings.isOn(Punto2IdIsNumberAndLayer),
          settings.elevationDecimals,           settings.codes.punto2Labels};
}

LabelChoice LineaLabelChoice(const Settings& settings) {
  return {settings.isOn(LineaElevationLabels), settings.isOn(LineaIdLabels),        settings.isOn(LineaIdIsLayer),
          settings.isOn(LineaIdIsNumber),      settings.isOn(LineaIdIsNumberLayer), settings.isOn(LineaIdIsNumberAndLayer),
          settings.elevationDecimals,           settings.codes.lineaLabels};
}

std::string SingleLabelText(const PointRecord& point, std::string_view layerText, const LabelChoice& choice) {
  // Each setting that is on replaces the choice of the one before it.
  std::string text;
  // With isLayer and isNumber both on, the number wins; with all three off, the text stays empty.
  if (choice.isLayer) text = TrimTrailingBlanks(layerText);
  if (choice.isNumber) text = TrimTrailingBlanks(point.number);
  if (choice.isNumberLayer) text = NumberLayerLabelText(TrimTrailingBlanks(point.number), TrimTrailingBlanks(layerText));
  return text;
}

void WriteElevationAndIdentifierLabels(LineOutput& out, const PointRecord& point, std::string_view layerText,
                                       const LabelChoice& choice, double textHeight) {
  // Only x and y of this copy change from label to label; the layer and the rest stay the point's,
  // and the point itself is left untouched.
  PointRecord label = point;
  ForEachElevationAndIdentifierLabel(point, layerText, choice, textHeight,
                                     [&](double x, double y, std::string_view text) {
                                       label.x = x;
                                       label.y = y;
                                       WriteTextEntity(out, label, text, textHeight);
                                     });
}

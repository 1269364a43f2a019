#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/label_places.h"
#include "model/number_format.h"
#include "model/records.h"
#include "model/settings.h"
#include "model/text_output.h"

/// The labels a [PUNTO2] point or a line vertex receives.
struct LabelChoice {
  bool elevation = false;
  bool identifier = false;
  bool isLayer = false;
  bool isNumber = false;
  bool isNumberLayer = false;
  bool isNumberAndLayer = false;
  std::int32_t elevationDecimals = 3;
  bool code = false;
};

/// The label settings of "[PUNTO2]" sections.
LabelChoice Punto2LabelChoice(const Settings& settings);
/// The label settings of "[LINEA1]" and "[LINEA2]" sections.
LabelChoice LineaLabelChoice(const Settings& settings);

/// The layers of the "[PUNTO1]" points and of their number and elevation labels.
inline constexpr std::string_view kPunto1PointLayer = "PUNTOS";
inline constexpr std::string_view kPunto1NumberLayer = "NUMEROS";
inline constexpr std::string_view kPunto1ElevationLayer = "COTAS";
/// The layer of the code labels of the "[PUNTO1]" points.
inline constexpr std::string_view kPunto1CodeLayer = "CODIGOS";

/// What the single identifier label of a point reads.
std::string SingleLabelText(const PointRecord& point, std::string_view layerText, const LabelChoice& choice);

/// True when a point gets a code label: the labels ask for it and the point has a code.
inline bool HasCodeLabel(const PointRecord& point, bool codeLabels) { return codeLabels && !point.code.empty(); }

/// Hands `label(x, y, text)` the elevation label, then the one or two identifier labels of a point, then
/// its code label, in the order they are written; `layerText` is what a label that shows the layer reads.
template <typename Label>
void ForEachElevationAndIdentifierLabel(const PointRecord& point, std::string_view layerText, const LabelChoice& choice,
                                        double textHeight, Label label) {
  const double x = LabelX(point.x, textHeight);
  if (choice.elevation) {
    label(x, ElevationLabelY(point.y, textHeight), ElevationText(point.z, choice.elevationDecimals).view());
  }
  if (choice.identifier) {
    if (choice.isNumberAndLayer) {
      label(x, SingleLabelY(point.y, textHeight), layerText);
      label(x, UpperLabelY(point.y, textHeight), std::string_view(point.number));
    } else {
      label(x, SingleLabelY(point.y, textHeight), std::string_view(SingleLabelText(point, layerText, choice)));
    }
  }
  if (HasCodeLabel(point, choice.code)) label(x, CodeLabelY(point.y, textHeight), std::string_view(point.code));
}

/// Hands `label(layer, x, y, text)` the labels the settings give a "[PUNTO1]" point, in the order they are
/// written: its number, then its elevation, then its code.
template <typename Label>
void ForEachPunto1Label(const PointRecord& point, const Settings& settings, Label label) {
  const double height = settings.textHeight;
  const double x = LabelX(point.x, height);
  if (settings.isOn(Punto1NumberLabels)) {
    label(kPunto1NumberLayer, x, SingleLabelY(point.y, height), std::string_view(point.number));
  }
  if (settings.isOn(Punto1ElevationLabels)) {
    label(kPunto1ElevationLayer, x, ElevationLabelY(point.y, height),
          ElevationText(point.z, settings.elevationDecimals).view());
  }
  if (HasCodeLabel(point, settings.codes.punto1Labels)) {
    label(kPunto1CodeLayer, x, CodeLabelY(point.y, height), std::string_view(point.code));
  }
}

/// Writes the elevation label, then the one or two identifier labels of a point, on the point's layer;
/// `layerText` is what a label that shows the layer reads.
void WriteElevationAndIdentifierLabels(LineOutput& out, const PointRecord& point, std::string_view layerText,
                                       const LabelChoice& choice, double textHeight);

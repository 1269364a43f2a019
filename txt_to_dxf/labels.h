#pragma once

#include <string_view>

#include "model/label_places.h"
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
};

/// The label settings of "[PUNTO2]" sections.
LabelChoice Punto2LabelChoice(const Settings& settings);
/// The label settings of "[LINEA1]" and "[LINEA2]" sections.
LabelChoice LineaLabelChoice(const Settings& settings);

/// Writes the elevation label, then the one or two identifier labels of a point, on the point's layer;
/// `layerText` is what a label that shows the layer reads.
void WriteElevationAndIdentifierLabels(LineOutput& out, const PointRecord& point, std::string_view layerText,
                                       const LabelChoice& choice, double textHeight);

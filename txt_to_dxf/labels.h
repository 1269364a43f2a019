#pragma once

#include <string_view>

#include "model/records.h"
#include "model/settings.h"
#include "model/text_output.h"

/// Every label sits H/g above or below its point, H being the text height.
inline constexpr double kLabelGapDivisor = 4;

/// X of every label: half a text height right of the point.
double LabelX(double x0, double textHeight);
/// Y of an identifier label, the single label of a point, and the lower one of the two-label form.
double SingleLabelY(double y0, double textHeight);
/// Y of an elevation label, whose top edge lies one gap below the point.
double ElevationLabelY(double y0, double textHeight);
/// Y of the upper label of the two-label form.
double UpperLabelY(double y0, double textHeight);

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

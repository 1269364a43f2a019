#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Every label sits H/g above or below its point, H being the text height.
inline constexpr double kLabelGapDivisor = 4;

/// X of every label: half a text height right of the point.
double LabelX(double x0, double textHeight);
/// Y of an identifier label, the single label of a point, and the lower one of the two-label form.
double SingleLabelY(double y0, double textHeight);
/// Y of an elevation label, whose top edge lies one gap below the point.
double ElevationLabelY(double y0, double textHeight);
/// Y of a code label, one line below the elevation label: its top edge one gap below that label's base.
double CodeLabelY(double y0, double textHeight);

/// Y of the upper label of the two-label form.
double UpperLabelY(double y0, double textHeight);

/// What a label that shows a point's number and then its layer reads: "7 CAPA".
std::string NumberLayerLabelText(std::string_view number, std::string_view layer);
/// The number a label of a point on `layer` shows when it reads as `NumberLayerLabelText` writes it;
/// none for any other text.
std::optional<std::string_view> NumberOfNumberLayerLabel(std::string_view text, std::string_view layer);

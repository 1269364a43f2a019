/*
 * Places labels around a point by fractions of the text height, and joins or splits their number
 * and layer.
 */
#include "model/label_places.h"

double LabelX(double x0, double textHeight) { return x0 + textHeight / 2; }

double SingleLabelY(double y0, double textHeight) { return y0 + textHeight / kLabelGapDivisor; }

double ElevationLabelY(double y0, double textHeight) {
  return y0 - textHeight / kLabelGapDivisor - textHeight;
}

double CodeLabelY(double y0, double textHeight) {
  // With y0 10 and height 4 the elevation label is at 5, this one at 0.
  return ElevationLabelY(y0, textHeight) - textHeight / kLabelGapDivisor - textHeight;
}

double UpperLabelY(double y0, double textHeight) { return y0 + 2 * textHeight / kLabelGapDivisor + textHeight; }

std::string NumberLayerLabelText(std::string_view number, std::string_view layer) {
  std::string text(number);
  text += ' ';
  text += layer;
  return text;
}

std::optional<std::string_view> NumberOfNumberLayerLabel(std::string_view text, std::string_view layer) {
  // At least one character and the blank must precede the layer, so " CAPA" gives none.
  if (text.size() < layer.size() + 2 || !text.ends_with(layer)) return std::nullopt;
  const std::string_view number = text.substr(0, text.size() - layer.size() - 1);
  if (text[number.size()] != ' ') return std::nullopt;
  return number;
}

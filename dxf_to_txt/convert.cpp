#include "dxf_to_txt/convert.h"

ConversionOutcome ConvertDxfToTxt(std::string_view, std::string_view, const Settings&, MessageBoxes&) {
  return ConversionOutcome::Failed;
}

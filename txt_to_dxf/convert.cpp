#include "txt_to_dxf/convert.h"

ConversionOutcome ConvertTxtToDxf(std::string_view, std::string_view, Settings&, MessageBoxes&) {
  return ConversionOutcome::Failed;
}

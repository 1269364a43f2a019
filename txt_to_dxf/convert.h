#pragma once

#include <string_view>

#include "messages/message_boxes.h"
#include "model/outcome.h"
#include "model/settings.h"

/// The whole TXT to DXF conversion: reads the TXT file, writes the DXF file and tells the user
/// the outcome through `messages`. The names are used without the blanks around them.
ConversionOutcome ConvertTxtToDxf(std::string_view dxfName, std::string_view txtName, Settings& settings,
                                  MessageBoxes& messages);

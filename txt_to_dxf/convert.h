#pragma once

#include <string_view>

#include "messages/message_boxes.h"
#include "model/conversion_file.h"
#include "model/outcome.h"
#include "model/settings.h"

/// The whole TXT to DXF conversion: reads the TXT file, writes the DXF file and tells the user
/// the outcome through `messages`. The names are used without the blanks around them. An existing
/// DXF file is replaced only when the conversion completes.
ConversionOutcome ConvertTxtToDxf(std::string_view dxfName, std::string_view txtName, Settings& settings,
                                  MessageBoxes& messages);

/// The same conversion, either file of which may be a stream: the TXT read from it, the DXF written to it.
ConversionOutcome ConvertTxtToDxf(const ConversionFile& dxf, const ConversionFile& txt, Settings& settings,
                                  MessageBoxes& messages);

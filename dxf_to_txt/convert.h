#pragma once

#include <string_view>

#include "messages/message_boxes.h"
#include "model/conversion_file.h"
#include "model/outcome.h"
#include "model/settings.h"

/// The whole DXF to TXT conversion: lists the DXF's points, texts, lines, polylines and blocks in the TXT
/// file and tells the user the outcome through `messages`. The names are used without the blanks around
/// them. An existing TXT file is replaced only when the conversion completes.
ConversionOutcome ConvertDxfToTxt(std::string_view dxfName, std::string_view txtName, const Settings& settings,
                                  MessageBoxes& messages);

/// The same conversion, either file of which may be a stream: the DXF read from it, the TXT written to it.
ConversionOutcome ConvertDxfToTxt(const ConversionFile& dxf, const ConversionFile& txt, const Settings& settings,
                                  MessageBoxes& messages);

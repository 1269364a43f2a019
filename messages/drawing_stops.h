#pragma once

#include <string>

#include "messages/message_boxes.h"
#include "model/outcome.h"
#include "model/settings.h"

/// The stop for a file that is not a DXF of text (a binary DXF, or no DXF at all): "IMPOSIBLE
/// CONTINUAR" naming the file; gives Stopped.
ConversionOutcome StopNotTextDxf(const std::string& dxfName, const Settings& settings, MessageBoxes& messages);

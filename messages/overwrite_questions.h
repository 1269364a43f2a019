#pragma once

#include <optional>
#include <string_view>

#include "messages/message_boxes.h"
#include "model/outcome.h"
#include "model/settings.h"

/// Asks before an existing output is replaced. True means stop: the file exists and the user
/// refused. A failure other than a missing file is reported with the title "ERROR" and gives false.
bool ConfirmOverwrite(std::string_view name, const Settings& settings, MessageBoxes& messages);

/// True when the two names, without the blanks around them, resolve to the same file.
bool NameTheSameFile(std::string_view first, std::string_view second);

/// Shows "IMPOSIBLE CONTINUAR" and gives true when the output would overwrite the input.
bool RefuseSameFile(std::string_view outputName, std::string_view inputName, const Settings& settings,
                    MessageBoxes& messages);

/// The two questions before a conversion writes `outputName`: none when it may go on, otherwise how
/// the run ends (Stopped when the output is the input, Refused when the user keeps the existing file).
std::optional<ConversionOutcome> RefuseToWrite(std::string_view outputName, std::string_view inputName,
                                               const Settings& settings, MessageBoxes& messages);

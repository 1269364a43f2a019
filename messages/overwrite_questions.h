#pragma once

#include <optional>
#include <string_view>

#include "messages/message_boxes.h"
#include "model/conversion_file.h"
#include "model/outcome.h"
#include "model/settings.h"

/// Whether the output `name` may be written: true when no file has that name, or one has and the user
/// agrees to replace it. A name that cannot be checked gives true without a message: the conversion
/// goes on and reports the failure itself.
bool UserAllowsReplacing(std::string_view name, const Settings& settings, MessageBoxes& messages);

/// True when the two names, without the blanks around them, resolve to the same file.
bool NameTheSameFile(std::string_view first, std::string_view second);

/// True when the two files of a conversion are one: two names as `NameTheSameFile` tells, or a stream
/// and a name or stream that lead to the same file.
bool AreTheSameFile(const ConversionFile& first, const ConversionFile& second);

/// Shows "IMPOSIBLE CONTINUAR" and gives true when the output would overwrite the input.
bool RefuseSameFile(const ConversionFile& output, const ConversionFile& input, const Settings& settings,
                    MessageBoxes& messages);

/// The two questions before a conversion writes `output`: none when it may go on, otherwise how the
/// run ends (Stopped when the output is the input, Refused when the user keeps the existing file). A
/// stream is written without asking.
std::optional<ConversionOutcome> RefuseToWrite(const ConversionFile& output, const ConversionFile& input,
                                               const Settings& settings, MessageBoxes& messages);

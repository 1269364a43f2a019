#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "messages/error_report.h"
#include "messages/message_boxes.h"
#include "model/failure.h"
#include "model/settings.h"

/// The error report of the drawing window and of the picture command, titled "Ver dibujo": the usual
/// report, then a line naming the file ("Fichero: " and the name without the blanks around it) and,
/// for a failure met in its content, ", línea " and the line. A read past the end is explained by what
/// `input` tells of the drawing read.
void ReportViewFailure(const Failure& failure, std::string_view fileName, std::optional<std::int64_t> line,
                       InputSize input, const Settings& settings, MessageBoxes& messages);

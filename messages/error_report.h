#pragma once

#include <string>
#include <string_view>

#include "messages/message_boxes.h"
#include "model/failure.h"
#include "model/outcome.h"
#include "model/text_files.h"

/// The text of the error report: code, description and, for the common file failures, what to check.
std::string ErrorReportText(const Failure& failure);

/// Closes every file of the failing operation, then shows the failure in a stop message box.
/// An empty or all-blank title becomes "ERROR VELMARIO".
void ReportError(const Failure& failure, std::string_view title, OpenFiles& files, MessageBoxes& messages);

/// The failure path of a conversion: closes its files, restores the normal cursor, reports the
/// failure under `title` and gives Failed.
ConversionOutcome FailConversion(const Failure& failure, std::string_view title, OpenFiles& files,
                                 MessageBoxes& messages);

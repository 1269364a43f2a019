#pragma once

#include <string>
#include <string_view>

#include "messages/message_boxes.h"
#include "model/failure.h"
#include "model/open_files.h"
#include "model/outcome.h"

/// What is known of a conversion's input when it fails: nothing, that it holds no byte, or that it holds some.
enum class InputSize { Unknown, Empty, NotEmpty };

/// The text of the error report: code, description and, for the common file failures, what to check;
/// a read past the end is explained by what `input` tells of the input.
std::string ErrorReportText(const Failure& failure, InputSize input = InputSize::Unknown);

/// Closes every file of the failing operation, then shows the failure in a stop message box.
/// An empty or all-blank title becomes "ERROR VELMARIO".
void ReportError(const Failure& failure, std::string_view title, OpenFiles& files, MessageBoxes& messages);

/// "Fichero: " and the name, then ", línea N" when `line` is above 0: where a failure happened.
std::string PlaceText(std::string_view fileName, std::int64_t line);

/// "Fichero: " and the input's name, then ", línea N" while the input is open and a line of it has been
/// read (N its line number): where a conversion that read or interpreted its input stopped or failed.
std::string InputPlaceText(const OpenFiles& files);

/// The line that ends a conversion's error report: the input's place as `InputPlaceText` gives it,
/// "Fichero: " and the output's name for a failure of the output, or "Carpeta temporal: " and the
/// folder for a failure of a temporary file.
std::string FailurePlaceText(const Failure& failure, const OpenFiles& files);

/// For a failure that left the output's complete new contents in a file of their own: `lineBreak` and a
/// line naming that file; empty otherwise.
std::string KeptCopyText(const Failure& failure, std::string_view lineBreak);

/// The failure path of a conversion: closes its files, restores the normal cursor, reports the
/// failure under `title`, its place after `lineBreak`, and gives Failed.
ConversionOutcome FailConversion(const Failure& failure, std::string_view title, std::string_view lineBreak,
                                 OpenFiles& files, MessageBoxes& messages);

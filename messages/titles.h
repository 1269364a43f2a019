#pragma once

#include <string_view>

// The fixed titles of the messages the program shows, written once for every file that shows or checks them.

/// A conversion that completed.
inline constexpr std::string_view kSummaryTitle = "TRANSFORMACIÓN FINALIZADA";
/// A run or a confirmation that cannot go on, told in a message of its own.
inline constexpr std::string_view kStopTitle = "IMPOSIBLE CONTINUAR";
/// The question before an existing file is replaced.
inline constexpr std::string_view kOverwriteTitle = "OPERACIÓN PELIGROSA";
/// The error report of each conversion.
inline constexpr std::string_view kTxtToDxfErrorTitle = "ERROR EN TXT->DXF";
inline constexpr std::string_view kDxfToTxtErrorTitle = "ERROR EN DXF->TXT";
inline constexpr std::string_view kDxfToPointsErrorTitle = "ERROR EN DXF->PUNTOS";
/// The error report of the file-name browsing.
inline constexpr std::string_view kBrowseErrorTitle = "Abrir fichero";
/// What an empty or all-blank error report title becomes.
inline constexpr std::string_view kBlankTitleReplacement = "ERROR VELMARIO";
/// The error report of the drawing window and of the picture command.
inline constexpr std::string_view kViewDrawingTitle = "Ver dibujo";

/*
 * Builds the message for a drawing that could not be viewed, from the error report, the place and
 * the kept-copy text, and shows it in one box.
 */
#include "picture/view_report.h"

#include <string>

#include "messages/error_report.h"
#include "messages/titles.h"
#include "model/fields.h"

void ReportViewFailure(const Failure& failure, std::string_view fileName, std::optional<std::int64_t> line,
                       InputSize input, const Settings& settings, MessageBoxes& messages) {
  std::string text = ErrorReportText(failure, input);
  text += settings.messageLineBreak;
  // A failure without a line passes 0 here.
  text += PlaceText(TrimBlanks(fileName), line.value_or(0));
  text += KeptCopyText(failure, settings.messageLineBreak);
  messages.ShowMessage(kViewDrawingTitle, text, MessageIcon::Stop, MessageButtons::Ok);
}

#include "picture/view_report.h"

#include <string>

#include "messages/error_report.h"
#include "messages/titles.h"
#include "model/fields.h"
#include "model/number_format.h"

void ReportViewFailure(const Failure& failure, std::string_view fileName, std::optional<std::int64_t> line,
                       const Settings& settings, MessageBoxes& messages) {
  std::string text = ErrorReportText(failure);
  text += settings.messageLineBreak;
  text += "Fichero: ";
  text += TrimBlanks(fileName);
  if (line) {
    text += ", línea ";
    text += FormatWhole(static_cast<double>(*line));
  }
  messages.ShowMessage(kViewDrawingTitle, text, MessageIcon::Stop, MessageButtons::Ok);
}

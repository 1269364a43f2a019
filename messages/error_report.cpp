#include "messages/error_report.h"

#include "messages/titles.h"
#include "model/fields.h"
#include "model/number_format.h"

namespace {

const char* Explanation(FailureCode code) {
  switch (code) {
    case kBadFileName:
    case kFileNotFound:
      return "Un nombre del fichero es erróneo o no se ha definido. Por favor, revise los parámetros "
             "introducidos.";
    case kSubscriptOutOfRange:
      return "El formato del fichero es erróneo para la operación solicitada. Por favor, revise los "
             "parámetros introducidos.";
    case kPermissionDenied:
      return "Se está intentando acceder a un fichero que ya está siendo usado por otro programa. Por "
             "favor, cierre uno de los dos.";
    case kPathNotFound:
      return "No se han encontrado ni la ruta ni el fichero solicitado. Por favor, revise los parámetros "
             "introducidos.";
    default:
      return "";
  }
}

}  // namespace

std::string ErrorReportText(const Failure& failure) {
  std::string text = "ERROR ";
  text += FormatGeneral(failure.code());
  text += ": ";
  text += failure.description();
  text += "\n\r\n\r";
  text += Explanation(failure.code());
  return text;
}

void ReportError(const Failure& failure, std::string_view title, OpenFiles& files, MessageBoxes& messages) {
  files.CloseAllQuietly();
  const std::string_view shownTitle = TrimBlanks(title).empty() ? kBlankTitleReplacement : title;
  messages.ShowMessage(shownTitle, ErrorReportText(failure), MessageIcon::Stop, MessageButtons::Ok);
}

ConversionOutcome FailConversion(const Failure& failure, std::string_view title, OpenFiles& files,
                                 MessageBoxes& messages) {
  files.CloseAllQuietly();
  messages.ShowNormalCursor();
  ReportError(failure, title, files, messages);
  return ConversionOutcome::Failed;
}

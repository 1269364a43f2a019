#include "messages/overwrite_questions.h"

#include <filesystem>
#include <string>

#include "messages/error_report.h"
#include "messages/titles.h"
#include "model/display_text.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/text_files.h"

bool ConfirmOverwrite(std::string_view name, const Settings& settings, MessageBoxes& messages) {
  const std::string trimmed(TrimBlanks(name));
  OpenFiles files;
  try {
    files.input.emplace(trimmed);
    files.CloseAll();
  } catch (const Failure& failure) {
    if (failure.code() != kFileNotFound) ReportError(failure, kQuestionErrorTitle, files, messages);
    return false;
  }
  const std::string& br = settings.messageLineBreak;
  const std::string text = "El fichero " + br + br + UpperCaseUtf8(trimmed) + br + br + "existe. ¿Desea reemplazarlo?";
  return messages.ShowMessage(kOverwriteTitle, text, MessageIcon::Stop, MessageButtons::YesNo) == MessageAnswer::No;
}

bool NameTheSameFile(std::string_view first, std::string_view second) {
  namespace fs = std::filesystem;
  const fs::path a(TrimBlanks(first));
  const fs::path b(TrimBlanks(second));
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  std::error_code errorA;
  std::error_code errorB;
  const fs::path resolvedA = fs::weakly_canonical(a, errorA);
  const fs::path resolvedB = fs::weakly_canonical(b, errorB);
  return !errorA && !errorB && resolvedA == resolvedB;
}

bool RefuseSameFile(std::string_view outputName, std::string_view inputName, const Settings& settings,
                    MessageBoxes& messages) {
  if (!NameTheSameFile(outputName, inputName)) return false;
  const std::string text =
      "Los ficheros DXF y TXT son el mismo fichero:" + settings.messageLineBreak + std::string(TrimBlanks(outputName));
  messages.ShowMessage(kStopTitle, text, MessageIcon::Stop, MessageButtons::Ok);
  return true;
}

std::optional<ConversionOutcome> RefuseToWrite(std::string_view outputName, std::string_view inputName,
                                               const Settings& settings, MessageBoxes& messages) {
  if (RefuseSameFile(outputName, inputName, settings, messages)) return ConversionOutcome::Stopped;
  if (ConfirmOverwrite(outputName, settings, messages)) return ConversionOutcome::Refused;
  return std::nullopt;
}

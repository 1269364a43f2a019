#include "txt_to_dxf/section_run.h"

#include <string>

#include "messages/error_report.h"
#include "messages/titles.h"
#include "model/display_text.h"
#include "model/fields.h"

bool EndsPointOrBlockSection(std::string_view line) { return line.starts_with("[FIN]"); }

bool EndsLineSection(std::string_view line) { return TrimTrailingBlanks(line) == "[FIN]"; }

ReaderResult StopAtMissingPoint(SectionRun& run, std::string_view number) {
  const std::string& br = run.settings.messageLineBreak;
  const std::string text = "No se ha encontrado el punto:" + br + Windows1252ToUtf8(TrimTrailingBlanks(number)) + br +
                           "revise su fichero ASCII de introducción de datos." + br + InputPlaceText(run.files);
  // A stopped run leaves no drawing: the new file is dropped and an existing one stays as it was.
  run.files.CloseAllQuietly();
  run.messages.ShowMessage(kStopTitle, text, MessageIcon::Stop, MessageButtons::Ok);
  return ReaderResult::Stop;
}

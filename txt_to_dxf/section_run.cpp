/*
 * Gives the section readers the steps they share over one SectionRun. A kept point goes both to
 * the point list and to the surface, which stores it only while contours are asked for. A number
 * that finds no point closes the files and ends the run.
 */
#include "txt_to_dxf/section_run.h"

#include <string>

#include "messages/error_report.h"
#include "messages/titles.h"
#include "model/point_list.h"

void KeepPoint(SectionRun& run, const PointRecord& point) {
  AppendPoint(point, run.points);
  run.surface.AddPoint(point);
}

std::optional<SectionKind> SectionOpenedBy(std::string_view line) {
  // Only the start of the line is compared, so whatever follows the header is ignored; the first
  // matching kind wins.
  for (const SectionKind kind : kSectionKinds) {
    if (line.starts_with(SectionHeaderText(kind))) return kind;
  }
  return std::nullopt;
}

bool HasLayerLine(SectionKind kind) { return kind != Punto1Section; }

bool IsLineSection(SectionKind kind) { return kind == Linea1Section || kind == Linea2Section; }

SectionLayer::SectionLayer(std::string_view line, TxtCharacters characters) {
  const std::string_view kept = TrimTrailingTxtBlanks(line);
  AssignDxfName(name, kept, characters);
  AssignDxfText(text, kept, characters);
}

ReaderResult StopAtMissingPoint(SectionRun& run, std::string_view number) {
  const std::string& br = run.settings.messageLineBreak;
  // Built before the files close, because the place in the input is taken from them.
  const std::string text = "No se ha encontrado el punto:" + br +
                           DisplayedTxtText(TrimTrailingTxtBlanks(number), run.characters) + br +
                           "revise su fichero ASCII de introducción de datos." + br + InputPlaceText(run.files);
  // A stopped run leaves no drawing: the new file is dropped and an existing one stays as it was.
  run.files.CloseAllQuietly();
  run.messages.ShowMessage(kStopTitle, text, MessageIcon::Stop, MessageButtons::Ok);
  return ReaderResult::Stop;
}

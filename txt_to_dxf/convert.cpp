#include "txt_to_dxf/convert.h"

#include <cstdint>
#include <optional>
#include <string>

#include "dxf/writer.h"
#include "messages/failure_path.h"
#include "messages/overwrite_questions.h"
#include "messages/titles.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/number_format.h"
#include "txt_to_dxf/block_sections.h"
#include "txt_to_dxf/grid.h"
#include "txt_to_dxf/line_sections.h"
#include "txt_to_dxf/point_sections.h"
#include "txt_to_dxf/section_run.h"

namespace {

bool GridIsOn(const Settings& settings) { return settings.optionTable[DrawGrid] == 1; }

/// Hands the section that `line` opens to its reader; a line that opens none is skipped.
ReaderResult DispatchSection(std::string_view line, SectionRun& run) {
  const std::string_view header = TrimTrailingBlanks(line);
  if (header.starts_with("[PUNTO1]")) {
    ReadPunto1Section(run);
  } else if (header.starts_with("[PUNTO2]")) {
    ReadPunto2Section(run);
  } else if (header.starts_with("[LINEA1]")) {
    ReadLinea1Section(run);
  } else if (header.starts_with("[LINEA2]")) {
    return ReadLinea2Section(run);
  } else if (header.starts_with("[BLOQUE1]")) {
    ReadBloque1Section(run);
  } else if (header.starts_with("[BLOQUE2]")) {
    return ReadBloque2Section(run);
  }
  return ReaderResult::Continue;
}

std::string SummaryText(std::int64_t txtSize, std::int64_t dxfSize, const SectionCounters& counters,
                        const Settings& settings) {
  static constexpr const char* kSectionNames[] = {"[PUNTO1]", "[PUNTO2]",  "[LINEA1]",
                                                  "[LINEA2]", "[BLOQUE1]", "[BLOQUE2]"};
  const std::string& br = settings.messageLineBreak;
  std::string text = "El fichero TXT tiene " + FormatGeneral(static_cast<double>(txtSize)) + " bytes" + br;
  text += "El fichero DXF tiene " + FormatGeneral(static_cast<double>(dxfSize)) + " bytes" + br;
  text += br + br + "Se han detectado y tranformado" + br + br;
  for (std::size_t kind = 0; kind < std::size(kSectionNames); ++kind) {
    text += FormatGeneral(counters[kind]) + " Entidades de " + kSectionNames[kind] + br;
  }
  if (GridIsOn(settings)) text += br + "Se ha dibujado la cuadrícula de coordenadas";
  return text;
}

/// Reads the whole TXT input section by section and finishes the DXF output; Stop when a reader ended the run.
ReaderResult ConvertSections(SectionRun& run) {
  do {
    if (DispatchSection(run.input().ReadLine(), run) == ReaderResult::Stop) return ReaderResult::Stop;
  } while (!run.input().AtEnd());
  run.files.input.reset();  // read to its end: what fails from here on is on no line of it
  if (GridIsOn(run.settings)) DrawCoordinateGrid(run.output(), run.points, run.settings);
  WriteDxfClosing(run.output());
  return ReaderResult::Continue;
}

}  // namespace

ConversionOutcome ConvertTxtToDxf(std::string_view dxfName, std::string_view txtName, Settings& settings,
                                  MessageBoxes& messages) {
  return ConvertTxtToDxf(ConversionFile{std::string(dxfName), std::nullopt},
                         ConversionFile{std::string(txtName), std::nullopt}, settings, messages);
}

ConversionOutcome ConvertTxtToDxf(const ConversionFile& dxfFile, const ConversionFile& txtFile, Settings& settings,
                                  MessageBoxes& messages) {
  SectionRun run(settings, messages);
  return RunUnderFailurePath(kTxtToDxfErrorTitle, settings.messageLineBreak, run.files, messages, [&] {
    const ConversionFile dxf = Trimmed(dxfFile);
    const ConversionFile txt = Trimmed(txtFile);
    if (const std::optional<ConversionOutcome> refused = RefuseToWrite(dxf, txt, settings, messages)) {
      return *refused;
    }
    run.files.OpenInput(txt);
    const std::int64_t txtSize = run.input().Size();
    run.files.OpenOutput(dxf);
    WriteDxfOpening(run.output());
    if (ConvertSections(run) == ReaderResult::Stop) return ConversionOutcome::Stopped;
    const std::int64_t dxfSize = run.files.CloseAll();
    messages.ShowMessage(kSummaryTitle, SummaryText(txtSize, dxfSize, run.counters, settings), MessageIcon::Information,
                         MessageButtons::Ok);
    return ConversionOutcome::Completed;
  });
}

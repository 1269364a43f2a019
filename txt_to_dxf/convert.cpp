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
  if (GridIsOn(run.settings)) DrawCoordinateGrid(run.output(), run.points, run.settings);
  WriteDxfClosing(run.output());
  return ReaderResult::Continue;
}

std::int64_t MeasureFile(const std::string& name, OpenFiles& files) {
  files.input.emplace(name);
  const std::int64_t size = files.input->Size();
  files.CloseAll();
  return size;
}

}  // namespace

ConversionOutcome ConvertTxtToDxf(std::string_view dxfName, std::string_view txtName, Settings& settings,
                                  MessageBoxes& messages) {
  SectionRun run(settings, messages);
  return RunUnderFailurePath(kTxtToDxfErrorTitle, run.files, messages, [&] {
    if (const std::optional<ConversionOutcome> refused = RefuseToWrite(dxfName, txtName, settings, messages)) {
      return *refused;
    }
    const std::string dxf(TrimBlanks(dxfName));
    run.files.output.emplace(dxf, TextOutput::Mode::Truncate);
    WriteDxfOpening(run.output());
    run.files.input.emplace(std::string(TrimBlanks(txtName)));
    const std::int64_t txtSize = run.input().Size();
    if (ConvertSections(run) == ReaderResult::Stop) return ConversionOutcome::Stopped;
    run.files.CloseAll();
    const std::int64_t dxfSize = MeasureFile(dxf, run.files);
    messages.ShowMessage(kSummaryTitle, SummaryText(txtSize, dxfSize, run.counters, settings), MessageIcon::Information,
                         MessageButtons::Ok);
    return ConversionOutcome::Completed;
  });
}

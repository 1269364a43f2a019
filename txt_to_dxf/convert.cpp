#include "txt_to_dxf/convert.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "dxf/writer.h"
#include "messages/failure_path.h"
#include "messages/overwrite_questions.h"
#include "messages/titles.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/number_format.h"
#include "model/text_encoding.h"
#include "txt_to_dxf/block_sections.h"
#include "txt_to_dxf/drawing_opening.h"
#include "txt_to_dxf/grid.h"
#include "txt_to_dxf/line_sections.h"
#include "txt_to_dxf/point_sections.h"
#include "txt_to_dxf/section_run.h"
#include "txt_to_dxf/txt_survey.h"

namespace {

bool GridIsOn(const Settings& settings) { return settings.optionTable[DrawGrid] == 1; }

/// Hands the section that `line` opens to its reader; a line that opens none is skipped.
ReaderResult DispatchSection(std::string_view line, SectionRun& run) {
  const std::optional<SectionKind> kind = SectionOpenedBy(line);
  if (!kind) return ReaderResult::Continue;
  switch (*kind) {
    case Punto1Section:
      ReadPunto1Section(run);
      break;
    case Punto2Section:
      ReadPunto2Section(run);
      break;
    case Linea1Section:
      ReadLinea1Section(run);
      break;
    case Linea2Section:
      return ReadLinea2Section(run);
    case Bloque1Section:
      ReadBloque1Section(run);
      break;
    case Bloque2Section:
      return ReadBloque2Section(run);
  }
  return ReaderResult::Continue;
}

/// The summary's last line about a grid that was asked for.
std::string GridLine(const GridOutcome& grid) {
  if (grid.drawn) return "Se ha dibujado la cuadrícula de coordenadas";
  return "No se ha dibujado la cuadrícula de coordenadas: tendría " + FormatWhole(grid.entities) +
         " entidades; aumente el intervalo";
}

std::string SummaryText(std::int64_t txtSize, std::int64_t dxfSize, const SectionCounters& counters,
                        const std::optional<GridOutcome>& grid, const Settings& settings) {
  static constexpr const char* kSectionNames[] = {"[PUNTO1]", "[PUNTO2]",  "[LINEA1]",
                                                  "[LINEA2]", "[BLOQUE1]", "[BLOQUE2]"};
  const std::string& br = settings.messageLineBreak;
  std::string text = "El fichero TXT tiene " + FormatGeneral(static_cast<double>(txtSize)) + " bytes" + br;
  text += "El fichero DXF tiene " + FormatGeneral(static_cast<double>(dxfSize)) + " bytes" + br;
  text += br + br + "Se han detectado y tranformado" + br + br;
  for (std::size_t kind = 0; kind < std::size(kSectionNames); ++kind) {
    text += FormatGeneral(counters[kind]) + " Entidades de " + kSectionNames[kind] + br;
  }
  if (grid) text += br + GridLine(*grid);
  return text;
}

/// Reads the whole TXT input section by section; Stop when a reader ended the run.
ReaderResult ReadSections(SectionRun& run) {
  std::string_view line = WithoutByteOrderMark(run.input().ReadLine());
  while (DispatchSection(line, run) == ReaderResult::Continue) {
    if (run.input().AtEnd()) {
      run.files.input.reset();  // read to its end: what fails from here on is on no line of it
      return ReaderResult::Continue;
    }
    line = run.input().ReadLine();
  }
  return ReaderResult::Stop;
}

/// Reads the sections and waits until their entities are written. A failure met reading comes after
/// those of the rows before it: one of theirs, if any, is the one thrown.
ReaderResult ConvertSections(SectionRun& run) {
  try {
    const ReaderResult result = ReadSections(run);
    run.work.Finish();
    return result;
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    try {
      run.work.Finish();
    } catch (...) {
      run.work.FinishQuietly();
      throw;
    }
    std::rethrow_exception(failure);
  }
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
    const ConversionFile dxf = OutputFile(dxfFile);
    const ConversionFile txt = Trimmed(txtFile);
    if (const std::optional<ConversionOutcome> refused = RefuseToWrite(dxf, txt, settings, messages)) {
      return *refused;
    }
    run.files.OpenInput(txt);
    const std::int64_t txtSize = run.input().Size();
    // The header, the tables and the blocks come before the entities: what they hold is known first.
    const TxtSurvey survey = SurveyTxt(run.input(), run.work, settings);
    run.input().Rewind();
    run.characters = survey.characters;
    std::optional<GridPlan> gridPlan;
    if (GridIsOn(settings)) gridPlan = PlanCoordinateGrid(survey.framed, settings);
    const DrawingOpening opening = OpeningOf(survey, gridPlan ? &*gridPlan : nullptr, settings);
    run.files.OpenOutput(dxf);
    WriteDxfOpening(run.output(), opening.header, opening.tables, survey.blockNames);
    if (ConvertSections(run) == ReaderResult::Stop) return ConversionOutcome::Stopped;
    std::optional<GridOutcome> grid;
    if (gridPlan) grid = DrawCoordinateGrid(run.output(), *gridPlan);
    WriteDxfClosing(run.output());
    const std::int64_t dxfSize = run.files.CloseAll();
    messages.ShowMessage(kSummaryTitle, SummaryText(txtSize, dxfSize, run.counters, grid, settings),
                         MessageIcon::Information, MessageButtons::Ok);
    return ConversionOutcome::Completed;
  });
}

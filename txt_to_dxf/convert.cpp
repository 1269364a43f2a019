#include "txt_to_dxf/convert.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "dxf/block_library.h"
#include "dxf/drawing_blocks.h"
#include "dxf/dxf_text.h"
#include "dxf/writer.h"
#include "messages/failure_path.h"
#include "messages/overwrite_questions.h"
#include "messages/titles.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/number_format.h"
#include "model/text_encoding.h"
#include "txt_to_dxf/block_sections.h"
#include "txt_to_dxf/code_table.h"
#include "txt_to_dxf/drawing_opening.h"
#include "txt_to_dxf/grid.h"
#include "txt_to_dxf/line_sections.h"
#include "txt_to_dxf/point_sections.h"
#include "txt_to_dxf/section_run.h"
#include "txt_to_dxf/terrain_drawing.h"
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

/// The summary's lines about the surface, each ended by a line break.
std::string TerrainLines(const TerrainOutcome& terrain, const std::string& br) {
  if (!terrain.formed) {
    return "No se ha podido formar la superficie: hacen falta al menos tres puntos que no estén en línea." + br;
  }
  std::string text = FormatCount(static_cast<std::int64_t>(terrain.triangles)) + " triángulos," +
                     FormatCount(static_cast<std::int64_t>(terrain.contours)) + " curvas de nivel (" +
                     FormatWhole(static_cast<double>(terrain.masters)) + " maestras)" + br;
  if (terrain.repeatedPoints > 0) {
    text += FormatCount(static_cast<std::int64_t>(terrain.repeatedPoints)) + " puntos repetidos no usados" + br;
  }
  if (terrain.removedByMaxSide > 0) {
    text += FormatCount(static_cast<std::int64_t>(terrain.removedByMaxSide)) +
            " triángulos quitados por el lado máximo" + br;
  }
  return text;
}

/// Names for the summary, in UTF-8, joined by commas: the first few, and how many more there are.
std::string JoinedNames(const std::vector<std::string>& names) {
  constexpr std::size_t kNamesShown = 8;
  std::string joined;
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
    if (i > 0) joined += ", ";
    joined += names[i].empty() ? std::string("(sin nombre)") : ListedStringToUtf8(names[i]);
  }
  if (names.size() > kNamesShown)
    joined += " y " + FormatWhole(static_cast<double>(names.size() - kNamesShown)) + " más";
  return joined;
}

/// The summary's last lines about the blocks: those drawn as the placeholder, and the kinds of entity
/// the library's blocks lost.
std::string BlockLines(const DrawingBlocks& blocks, const std::string& br) {
  std::string text;
  if (!blocks.placeholders.empty()) {
    text += br + "Bloques sin definición, dibujados como un círculo con una cruz: " + JoinedNames(blocks.placeholders);
  }
  if (!blocks.leftOut.empty()) {
    text += br + "Entidades de la biblioteca que no se han copiado: ";
    for (std::size_t i = 0; i < blocks.leftOut.size(); ++i) {
      if (i > 0) text += "; ";
      text += JoinedNames(blocks.leftOut[i].kinds) + " en " + ListedStringToUtf8(blocks.leftOut[i].block);
    }
  }
  return text;
}

/// What the conversion drew besides the sections' entities, for the summary.
struct DrawnExtras {
  std::optional<TerrainOutcome> terrain;
  std::optional<GridOutcome> grid;
};

/// The summary's last lines about a TXT without sections: how its rows were read.
std::string PlainFileLines(const PlainPointFile& plain, const Settings& settings) {
  const std::string& br = settings.messageLineBreak;
  std::string text;
  if (plain.titled) text += br + "Primera fila tomada como títulos de columna.";
  return text + br + "Fichero sin secciones: leído como [PUNTO1] con las columnas " + settings.pointColumns + ".";
}

std::string SummaryText(std::int64_t txtSize, std::int64_t dxfSize, const SectionCounters& counters,
                        const DrawnExtras& extras, const DrawingBlocks& blocks,
                        const std::optional<PlainPointFile>& plain, const Settings& settings) {
  const std::string& br = settings.messageLineBreak;
  std::string text = "El fichero TXT tiene " + FormatGeneral(static_cast<double>(txtSize)) + " bytes" + br;
  text += "El fichero DXF tiene " + FormatGeneral(static_cast<double>(dxfSize)) + " bytes" + br;
  text += br + br + "Se han detectado y tranformado" + br + br;
  for (const SectionKind kind : kSectionKinds) {
    text += FormatGeneral(counters[kind]) + " Entidades de " + std::string(SectionHeaderText(kind)) + br;
  }
  if (extras.terrain) text += br + TerrainLines(*extras.terrain, br);
  if (extras.grid) text += br + GridLine(*extras.grid);
  text += BlockLines(blocks, br);
  if (plain) text += PlainFileLines(*plain, settings);
  return text;
}

/// A file read whole before the TXT is opened, the block library or the table of codes, as the
/// conversion's input for the length of its reading: one that cannot be read fails on its own line,
/// before anything is written. Without a name, an empty one.
template <typename Contents>
Contents ReadBeforeTheTxt(const std::string& name, OpenFiles& files, Contents (*read)(TextInput&)) {
  if (name.empty()) return {};
  files.OpenInput(Trimmed(ConversionFile{name, std::nullopt}));
  Contents contents = read(*files.input);
  files.input.reset();
  return contents;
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

/// Reads the whole TXT input: its sections, or the rows of points of a file without any.
ReaderResult ReadTxt(SectionRun& run, const std::optional<PlainPointFile>& plain) {
  if (!plain) return ReadSections(run);
  ReadPlainPointFile(run, *plain);
  run.files.input.reset();  // read to its end: what fails from here on is on no line of it
  return ReaderResult::Continue;
}

/// Reads the TXT and waits until its entities are written. A failure met reading comes after those of
/// the rows before it: one of theirs, if any, is the one thrown.
ReaderResult ConvertTxt(SectionRun& run, const std::optional<PlainPointFile>& plain) {
  try {
    const ReaderResult result = ReadTxt(run, plain);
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
    const BlockLibrary library = ReadBeforeTheTxt(settings.blockLibrary, run.files, ReadBlockLibrary);
    const CodeTable codeTable = ReadBeforeTheTxt(settings.codes.table, run.files, ReadCodeTable);
    run.files.OpenInput(txt);
    const std::int64_t txtSize = run.input().Size();
    // The header, the tables and the blocks come before the entities: what they hold is known first.
    TxtSurvey survey = SurveyTxt(run.input(), run.work, settings, codeTable);
    run.input().Rewind();
    run.characters = survey.characters;
    run.codes = std::move(survey.codes);
    run.points.keepsCodes = settings.codes.lineaLabels;
    std::optional<GridPlan> gridPlan;
    if (GridIsOn(settings)) gridPlan = PlanCoordinateGrid(survey.framed, settings);
    const DrawingBlocks blocks = BlocksOfDrawing(survey.blockNames, library);
    const DrawingOpening opening = OpeningOf(survey, gridPlan ? &*gridPlan : nullptr, blocks, settings);
    run.files.OpenOutput(dxf);
    WriteDxfOpening(run.output(), opening.header, opening.tables, blocks);
    if (ConvertTxt(run, survey.plain) == ReaderResult::Stop) return ConversionOutcome::Stopped;
    DrawnExtras extras;
    if (run.surface.gathering()) extras.terrain = DrawTerrain(run.output(), run.surface.Release(), settings);
    if (gridPlan) extras.grid = DrawCoordinateGrid(run.output(), *gridPlan);
    WriteDxfClosing(run.output());
    const std::int64_t dxfSize = run.files.CloseAll();
    messages.ShowMessage(kSummaryTitle,
                         SummaryText(txtSize, dxfSize, run.counters, extras, blocks, survey.plain, settings),
                         MessageIcon::Information, MessageButtons::Ok);
    return ConversionOutcome::Completed;
  });
}

#include "dxf_to_txt/convert.h"

#include <cstdint>
#include <optional>
#include <string>

#include "dxf/drawing_reader.h"
#include "dxf/dxf_text.h"
#include "dxf/pair_reader.h"
#include "dxf/stretch_reading.h"
#include "dxf_to_txt/listing.h"
#include "dxf_to_txt/stretch_listing.h"
#include "messages/drawing_stops.h"
#include "messages/failure_path.h"
#include "messages/overwrite_questions.h"
#include "messages/titles.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/number_format.h"
#include "model/open_files.h"

namespace {

/// What one run found, for the summary.
struct RunFigures {
  std::int64_t txtSize = 0;
  std::int64_t dxfSize = 0;
  ListingCounts counts;
};

/// Lists the drawing the pairs come from in `txt`, every section in its place.
ListingCounts ListDrawing(PairReader& pairs, TextOutput& txt) {
  Listing listing(txt);
  ReadDrawing(pairs, listing.entities());
  listing.Finish();
  return listing.counts();
}

/// A large drawing listed by several threads, into an output no one sees until it is complete. Where
/// that does not complete, what was written is dropped and the drawing listed again in one piece from
/// its start, so that a failure is met and told exactly as it would have been.
ListingCounts ListLargeDrawing(TextInput& dxf, TextOutput& txt) {
  {
    Listing listing(txt);
    if (ListInStretches(dxf, listing)) {
      listing.Finish();
      return listing.counts();
    }
  }
  txt.StartAgain();
  dxf.Rewind();
  PairReader pairs(dxf);
  return ListDrawing(pairs, txt);
}

/// Reads the DXF once and lists it; none, with nothing written, when the DXF is not one of text. Any
/// failure is thrown with the files left in `files`.
std::optional<RunFigures> ListEntities(const ConversionFile& dxf, const ConversionFile& txt, OpenFiles& files) {
  std::optional<PairReader> pairs = OpenDrawingOfText(dxf, files);
  if (!pairs) return std::nullopt;
  RunFigures figures;
  figures.dxfSize = files.input->Size();
  files.OpenOutput(txt);
  if (WorthReadingInStretches(figures.dxfSize) && files.output->ReplacesWhenComplete()) {
    figures.counts = ListLargeDrawing(*files.input, *files.output);
  } else {
    figures.counts = ListDrawing(*pairs, *files.output);
  }

  figures.txtSize = files.CloseAll();
  return figures;
}

std::string SummaryText(const RunFigures& figures, const std::string& lineBreak) {
  const ListingCounts& counts = figures.counts;
  std::string text = "El fichero TXT tiene " + FormatCount(figures.txtSize) + " bytes" + lineBreak +
                     "El fichero DXF tiene " + FormatCount(figures.dxfSize) + " bytes" + lineBreak + lineBreak +
                     lineBreak + "Se han detectado y transformado" + lineBreak + FormatCount(counts.points) +
                     " entidades de punto" + lineBreak + FormatCount(counts.texts) + " entidades de texto" +
                     lineBreak + FormatCount(counts.lines) + " entidades de linea" + lineBreak +
                     FormatCount(counts.polylines) + " entidades de polilineas" + lineBreak +
                     FormatCount(counts.blocks) + " entidades de bloque";
  if (counts.others > 0) {
    text += lineBreak + NotTransformedLine(counts.others, counts.otherNames);
  }
  return text;
}

}  // namespace

ConversionOutcome ConvertDxfToTxt(std::string_view dxfName, std::string_view txtName, const Settings& settings,
                                  MessageBoxes& messages) {
  return ConvertDxfToTxt(ConversionFile{std::string(dxfName), std::nullopt},
                         ConversionFile{std::string(txtName), std::nullopt}, settings, messages);
}

ConversionOutcome ConvertDxfToTxt(const ConversionFile& dxfFile, const ConversionFile& txtFile,
                                  const Settings& settings, MessageBoxes& messages) {
  OpenFiles files;
  return RunUnderFailurePath(kDxfToTxtErrorTitle, settings.messageLineBreak, files, messages, [&] {
    const ConversionFile dxf = Trimmed(dxfFile);
    const ConversionFile txt = OutputFile(txtFile);
    if (const std::optional<ConversionOutcome> refused = RefuseToWrite(txt, dxf, settings, messages)) {
      return *refused;
    }
    const std::optional<RunFigures> figures = ListEntities(dxf, txt, files);
    if (!figures) return StopNotTextDxf(dxf.name, settings, messages);
    messages.ShowMessage(kSummaryTitle, SummaryText(*figures, settings.messageLineBreak), MessageIcon::Information,
                         MessageButtons::Ok);
    return ConversionOutcome::Completed;
  });
}

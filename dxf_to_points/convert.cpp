/*
 * Turns the points of a text DXF into a TXT survey and tells the user what was found. The public
 * functions end in one run under RunUnderFailurePath, which checks the files, brings the typed
 * layer names into the drawing's encoding and calls ConvertPoints. That reads the drawing, pairs
 * points with label texts, writes the rows by layer and gathers a PointsFigures, from which
 * SummaryText builds the closing message. Points, survey rows and labels are parallel lists: the
 * same index means the same point in each.
 */
#include "dxf_to_points/convert.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "dxf/dxf_text.h"
#include "dxf/pair_reader.h"
#include "dxf_to_points/drawing_points.h"
#include "dxf_to_points/points_txt.h"
#include "messages/drawing_stops.h"
#include "messages/failure_path.h"
#include "messages/overwrite_questions.h"
#include "messages/titles.h"
#include "model/fields.h"
#include "model/number_format.h"
#include "model/open_files.h"
#include "model/text_encoding.h"

namespace {

/// The number a point without one is given, before its serial.
constexpr std::string_view kUnnumbered = "SN";

/// What one run found, for the summary.
struct PointsFigures {
  std::int64_t txtSize = 0;
  std::int64_t dxfSize = 0;
  std::vector<std::pair<std::string, std::int64_t>> pointsByLayer;  // in the order of the TXT's sections
  std::int64_t numbersFromTexts = 0;
  std::int64_t elevationsFromTexts = 0;
  // Also the source of the serials: its value after each increment is the number put behind "SN".
  std::int64_t withoutNumber = 0;
  std::int64_t unusedTexts = 0;
  std::int64_t others = 0;
  KindNames otherNames;
};

/// A layer name typed by a person as the drawing's names are read.
std::string ListedName(std::string_view typed) {
  // Layer names are compared byte for byte, so a typed name must have the drawing's encoding
  // before it can match; characters outside Windows-1252 are escaped.
  return Utf8ToWindows1252(TrimTrailingBlanks(typed), OutsideWindows1252::Escape);
}

std::vector<std::string> ListedNames(const std::vector<std::string>& typed) {
  std::vector<std::string> names;
  for (const std::string& name : typed) names.push_back(ListedName(name));
  return names;
}

// Works on its own copy, so the caller's options stay in UTF-8.
PointsOptions InListingEncoding(PointsOptions options) {
  options.labels.numbers.names = ListedNames(options.labels.numbers.names);
  options.labels.elevations.names = ListedNames(options.labels.elevations.names);
  options.blockLayers = ListedNames(options.blockLayers);
  return options;
}

/// Each point's number and elevation from its labels, counted in `figures`.
std::vector<SurveyPoint> SurveyOf(const DrawingPoints& drawing, const PointLabels& labels, PointsFigures& figures) {
  std::vector<SurveyPoint> survey(drawing.points.size());
  for (std::size_t p = 0; p < drawing.points.size(); ++p) {
    const DrawnPoint& point = drawing.points[p];
    SurveyPoint& row = survey[p];
    if (labels.number[p] != PointLabels::kNone) {
      // The label is an index into the drawing's texts. Dereferencing without a check relies on
      // PairLabels choosing only texts from which ShownNumber gets a number; a change to what
      // either accepts must be made in both.
      row.number = RowNumber(*ShownNumber(drawing.TextOf(labels.number[p]), drawing.layers.Name(point.layer)));
      ++figures.numbersFromTexts;
    } else {
      // Counted before use, so serials start at 1 and only unnumbered points take one: a labelled
      // point between two unlabelled ones leaves them SN1 and SN2.
      ++figures.withoutNumber;
      row.number = std::string(kUnnumbered) + std::to_string(figures.withoutNumber);
    }
    row.z = point.z;
    // An elevation label beside a point drawn at its height only confirms it.
    if (point.z == 0 && labels.elevation[p] != PointLabels::kNone) {
      // As with the number, PairLabels must have chosen a text that LabelElevation can read. A
      // point drawn at 12.5 does not come here, keeps 12.5 and adds nothing to the count; one at 0
      // without a label stays at 0.
      row.z = *LabelElevation(drawing.TextOf(labels.elevation[p]));
      ++figures.elevationsFromTexts;
    }
  }
  return survey;
}

/// Reads the DXF, pairs its points with their labels and writes the survey; none, with nothing
/// written, when the DXF is not one of text. Any failure is thrown with the files left in `files`.
std::optional<PointsFigures> ConvertPoints(const ConversionFile& dxf, const ConversionFile& txt,
                                           const PointsOptions& options, OpenFiles& files) {
  // The input is looked at before the output is opened, so a file that is not a text DXF leaves
  // the TXT untouched. The reader refers to the input in `files`, which must stay open while it is
  // used.
  std::optional<PairReader> pairs = OpenDrawingOfText(dxf, files);
  if (!pairs) return std::nullopt;
  PointsFigures figures;
  figures.dxfSize = files.input->Size();
  files.OpenOutput(txt);
  // Both the input and its reader are passed, since a large drawing is read from the input in
  // stretches and a small one through the reader.
  DrawingPoints drawing = ReadDrawingPoints(*files.input, *pairs, options.blockLayers);
  const PointLabels labels = PairLabels(drawing, options.labels);
  const std::vector<std::vector<std::uint32_t>> sections = PointsByLayer(drawing);
  WritePointSections(*files.output, drawing, sections, SurveyOf(drawing, labels, figures));
  for (const std::vector<std::uint32_t>& points : sections) {
    // front() needs a section with at least one point, which holds because PointsByLayer starts a
    // section only for a point it is about to add.
    figures.pointsByLayer.emplace_back(drawing.layers.Name(drawing.points[points.front()].layer), points.size());
  }
  figures.unusedTexts = labels.unusedTexts;
  figures.others = drawing.others;
  figures.otherNames = std::move(drawing.otherNames);
  // Closing comes after the last row is written, and gives the size of the TXT for the summary.
  figures.txtSize = files.CloseAll();
  return figures;
}

std::string SummaryText(const PointsFigures& figures, const std::string& lineBreak) {
  // The three breaks at the end finish the DXF line and leave two blank lines before the findings.
  std::string text = "El fichero TXT tiene " + FormatCount(figures.txtSize) + " bytes" + lineBreak +
                     "El fichero DXF tiene " + FormatCount(figures.dxfSize) + " bytes" + lineBreak + lineBreak +
                     lineBreak;
  if (figures.pointsByLayer.empty()) {
    text += "El dibujo no tiene puntos";
  } else {
    text += "Se han encontrado";
    for (const auto& [layer, count] : figures.pointsByLayer) {
      // Layer names are held in the listing's encoding and turned back into UTF-8 for the message.
      text += lineBreak + FormatCount(count) + " puntos en la capa " + ListedStringToUtf8(layer);
    }
  }
  text += lineBreak + FormatCount(figures.numbersFromTexts) + " números tomados de textos" + lineBreak +
          FormatCount(figures.elevationsFromTexts) + " cotas tomadas de textos" + lineBreak +
          FormatCount(figures.withoutNumber) + " puntos sin número" + lineBreak + FormatCount(figures.unusedTexts) +
          " textos de número o cota sin usar";
  if (figures.others > 0) text += lineBreak + NotTransformedLine(figures.others, figures.otherNames);
  return text;
}

}  // namespace

ConversionOutcome ConvertDxfToPoints(std::string_view dxfName, std::string_view txtName, const PointsOptions& options,
                                     const Settings& settings, MessageBoxes& messages) {
  return ConvertDxfToPoints(ConversionFile{std::string(dxfName), std::nullopt},
                            ConversionFile{std::string(txtName), std::nullopt}, options, settings, messages);
}

ConversionOutcome ConvertDxfToPoints(const ConversionFile& dxfFile, const ConversionFile& txtFile,
                                     const PointsOptions& options, const Settings& settings, MessageBoxes& messages) {
  // Declared outside the lambda so that files left open by a failure are still there for
  // RunUnderFailurePath to deal with.
  OpenFiles files;
  return RunUnderFailurePath(kDxfToPointsErrorTitle, settings.messageLineBreak, files, messages, [&] {
    const ConversionFile dxf = Trimmed(dxfFile);
    const ConversionFile txt = OutputFile(txtFile);
    // Asked before either file is opened here; a refusal is returned as the outcome of the run.
    if (const std::optional<ConversionOutcome> refused = RefuseToWrite(txt, dxf, settings, messages)) {
      return *refused;
    }
    const std::optional<PointsFigures> figures = ConvertPoints(dxf, txt, InListingEncoding(options), files);
    if (!figures) return StopNotTextDxf(dxf.name, settings, messages);
    // Shown once ConvertPoints has closed both files, so the sizes reported are final.
    messages.ShowMessage(kSummaryTitle, SummaryText(*figures, settings.messageLineBreak), MessageIcon::Information,
                         MessageButtons::Ok);
    return ConversionOutcome::Completed;
  });
}

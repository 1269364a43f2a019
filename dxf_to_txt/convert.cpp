#include "dxf_to_txt/convert.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "dxf/entity_readers.h"
#include "dxf_to_txt/txt_writer.h"
#include "messages/failure_path.h"
#include "messages/overwrite_questions.h"
#include "messages/titles.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/records.h"
#include "model/text_files.h"

namespace {

/// What one run found, for the summary.
struct RunFigures {
  std::int64_t txtSize = 0;
  std::int64_t dxfSize = 0;
  std::int32_t points = 0;
  std::int32_t texts = 0;
  std::int32_t lines = 0;
  std::int32_t polylines = 0;
};

void CountEntity(std::int32_t& count) {
  if (count == std::numeric_limits<std::int32_t>::max()) throw Failure(kOverflow);
  ++count;
}

/// Reads the whole DXF once; every line naming one of `names` is counted, opens the section at
/// the first of them and is handed to `readEntity` with the input just after it.
template <typename ReadEntity>
std::int32_t ScanPass(TextInput& dxf, LineOutput& txt, int section, std::initializer_list<std::string_view> names,
                      ReadEntity readEntity) {
  std::string firstBytes;
  for (const std::string_view name : names) firstBytes += name.front();
  std::int32_t count = 0;
  do {
    const std::string_view line = dxf.ReadLine();
    bool named = false;
    for (const std::string_view name : names) named = named || NamesEntity(line, name);
    if (named) {
      CountEntity(count);
      if (count == 1) WriteTxtSectionHeader(txt, section);
      readEntity(line);
    }
    // A line that does not start like a name cannot be one; passing over such lines in bulk is
    // reading them one by one without the cost.
    dxf.SkipLinesNotStartingWith(firstBytes);
  } while (!dxf.AtEnd());
  return count;
}

/// The empty line after the rows of a line or a polyline.
void EndEntityRows(LineOutput& txt) { txt.WriteLine(""); }

/// The start row, the end row and the empty line of a LINE.
void ListLine(const LineRecord& line, LineOutput& txt) {
  WriteTxtPointRow(txt, line.start);
  WriteTxtPointRow(txt, line.end);
  EndEntityRows(txt);
}

/// The four passes and the sizes; any failure is thrown with the files left in `files`.
RunFigures ListEntities(const ConversionFile& dxf, const ConversionFile& txt, OpenFiles& files) {
  RunFigures figures;
  PointRecord shared;  // never cleared between the points, texts and attributes of the run

  files.OpenInput(dxf);
  figures.dxfSize = files.input->Size();
  files.OpenOutput(txt);
  figures.points = ScanPass(*files.input, *files.output, 1, {"POINT"}, [&](std::string_view) {
    ReadPointEntity(*files.input, shared);
    WriteTxtPointRow(*files.output, shared);
  });

  // Each pass reads the DXF again from its start and adds its section to the same TXT output.
  files.input->Rewind();
  figures.texts = ScanPass(*files.input, *files.output, 2, {"TEXT", "ATTRIB"}, [&](std::string_view line) {
    std::string text(line);
    ReadTextEntity(*files.input, shared, text);
    WriteTxtTextRow(*files.output, shared, text);
  });

  files.input->Rewind();
  figures.lines = ScanPass(*files.input, *files.output, 3, {"LINE"},
                           [&](std::string_view) { ListLine(ReadLineEntity(*files.input), *files.output); });

  files.input->Rewind();
  figures.polylines = ScanPass(*files.input, *files.output, 4, {"POLYLINE"}, [&](std::string_view) {
    ReadPolylineEntity(*files.input, [&](const PointRecord& vertex) { WriteTxtPointRow(*files.output, vertex); });
    EndEntityRows(*files.output);
  });

  figures.txtSize = files.CloseAll();
  return figures;
}

/// A size or count with the blank in front of it that stands where a sign would; they have none.
std::string SignedFigure(std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  std::string text(" ");
  text.append(digits, end);
  return text;
}

std::string SummaryText(const RunFigures& figures, const std::string& lineBreak) {
  return "El fichero TXT tiene " + SignedFigure(figures.txtSize) + " bytes" + lineBreak + "El fichero DXF tiene " +
         SignedFigure(figures.dxfSize) + " bytes" + lineBreak + lineBreak + lineBreak +
         "Se han detectado y transformado" + lineBreak + SignedFigure(figures.points) + " entidades de punto" +
         lineBreak + SignedFigure(figures.texts) + " entidades de texto" + lineBreak + SignedFigure(figures.lines) +
         " entidades de linea" + lineBreak + SignedFigure(figures.polylines) + " entidades de polilineas";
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
    const ConversionFile txt = Trimmed(txtFile);
    if (const std::optional<ConversionOutcome> refused = RefuseToWrite(txt, dxf, settings, messages)) {
      return *refused;
    }
    const RunFigures figures = ListEntities(dxf, txt, files);
    messages.ShowMessage(kSummaryTitle, SummaryText(figures, settings.messageLineBreak), MessageIcon::Information,
                         MessageButtons::Ok);
    return ConversionOutcome::Completed;
  });
}

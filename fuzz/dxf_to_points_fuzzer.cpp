// The points of arbitrary bytes read as a drawing. Every input must end in the summary, the stop for a
// file that is not a DXF of text, or the error report, leave the DXF as it was and leave no other file;
// and a survey of points it completes must be one the TXT to DXF side reads back whole, a POINT for
// each row.
#include <cstdint>
#include <string>
#include <string_view>

#include "dxf_to_points/convert.h"
#include "fuzz/fuzz_support.h"
#include "messages/titles.h"
#include "model/settings.h"
#include "txt_to_dxf/convert.h"

namespace {

/// The rows of a survey as the points conversion writes it: sections of a header, a layer line, rows
/// and "[FIN]".
std::size_t SurveyRows(std::string_view survey) {
  std::size_t rows = 0;
  std::size_t lineInSection = 0;
  for (std::size_t at = 0; at < survey.size();) {
    const std::size_t end = survey.find("\r\n", at);
    const std::string_view line = survey.substr(at, end - at);
    if (lineInSection >= 2 && line == "[FIN]") {
      lineInSection = 0;
    } else {
      rows += lineInSection >= 2;
      ++lineInSection;
    }
    at = end + 2;
  }
  return rows;
}

/// The POINT entities of a drawing the TXT to DXF side wrote, read as its pairs: a code line, a value line.
std::size_t PointEntities(std::string_view drawing) {
  std::size_t points = 0;
  std::size_t at = 0;
  while (at < drawing.size()) {
    const std::size_t codeEnd = drawing.find("\r\n", at);
    const std::size_t valueEnd = drawing.find("\r\n", codeEnd + 2);
    if (valueEnd == std::string_view::npos) break;
    points += drawing.substr(at, codeEnd - at) == "  0" && drawing.substr(codeEnd + 2, valueEnd - codeEnd - 2) == "POINT";
    at = valueEnd + 2;
  }
  return points;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFiles points("ENTRADA.DXF", "PUNTOS.TXT");
  static FuzzFiles drawnAgain("PUNTOS.TXT", "OTRA.DXF");
  static const Settings startUp = StartUpSettings();
  const ConversionOutcome outcome =
      points.RunConversion(AsText(data, size), kDxfToPointsErrorTitle,
                           [&](const ConversionFile& in, const ConversionFile& out, MessageBoxes& messages) {
                             return ConvertDxfToPoints(in, out, PointsOptions{}, startUp, messages);
                           });
  if (outcome != ConversionOutcome::Completed) return 0;
  const std::string survey = points.output().Bytes();
  // A drawing without points gives an empty survey, which the TXT to DXF side refuses as empty.
  if (survey.empty()) return 0;
  Settings settings = startUp;
  const ConversionOutcome again =
      drawnAgain.RunConversion(survey, kTxtToDxfErrorTitle,
                               [&](const ConversionFile& in, const ConversionFile& out, MessageBoxes& messages) {
                                 return ConvertTxtToDxf(out, in, settings, messages);
                               });
  if (again != ConversionOutcome::Completed) FuzzFault("the survey of a drawing is not read back");
  if (PointEntities(drawnAgain.output().Bytes()) != SurveyRows(survey)) FuzzFault("a row of the survey drew no point");
  return 0;
}

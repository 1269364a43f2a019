// The points of arbitrary bytes read as a drawing. Every input must end in the summary, the stop for a
// file that is not a DXF of text, or the error report, leave the DXF as it was and leave no other file;
// and a survey it completes must be one the TXT to DXF side reads back whole, a POINT for each row.
#include <cstdint>
#include <string>
#include <string_view>

#include "dxf_to_points/convert.h"
#include "fuzz/fuzz_support.h"
#include "messages/titles.h"
#include "model/settings.h"
#include "txt_to_dxf/convert.h"

namespace {

/// How many times `what` stands in `bytes`.
std::size_t CountOf(std::string_view bytes, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = bytes.find(what); at != std::string_view::npos; at = bytes.find(what, at + 1)) ++count;
  return count;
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
  Settings settings = startUp;
  const ConversionOutcome again =
      drawnAgain.RunConversion(survey, kTxtToDxfErrorTitle,
                               [&](const ConversionFile& in, const ConversionFile& out, MessageBoxes& messages) {
                                 return ConvertTxtToDxf(out, in, settings, messages);
                               });
  if (again != ConversionOutcome::Completed) FuzzFault("the survey of a drawing is not read back");
  const std::size_t rows = CountOf(survey, "\r\n") - 3 * CountOf(survey, "[PUNTO2]\r\n");
  if (CountOf(drawnAgain.output().Bytes(), "\r\nPOINT\r\n") != rows) FuzzFault("a row of the survey drew no point");
  return 0;
}

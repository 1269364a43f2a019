// A whole DXF to TXT conversion of arbitrary bytes. Every input must end in the summary, the stop for a
// file that is not a DXF of text, or the error report, leave the DXF as it was and leave no other file;
// both files are in memory.
#include <cstdint>

#include "dxf_to_txt/convert.h"
#include "fuzz/fuzz_support.h"
#include "messages/titles.h"
#include "model/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFiles files("ENTRADA.DXF", "SALIDA.TXT");
  static const Settings settings = StartUpSettings();
  const std::string_view dxf = AsText(data, size);
  files.RunConversion(dxf, kDxfToTxtErrorTitle,
                      [&](const ConversionFile& in, const ConversionFile& out, MessageBoxes& messages) {
                        return ConvertDxfToTxt(in, out, settings, messages);
                      });
  return 0;
}

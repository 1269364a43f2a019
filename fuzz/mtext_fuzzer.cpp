// The plain text of an MTEXT, in both encodings: it never fails, holds no line end and no trailing
// blank, gives the same text twice, and text without any formatting character or "%%" comes back as it is.
#include <cstdint>
#include <string>

#include "dxf/mtext_text.h"
#include "fuzz/fuzz_support.h"
#include "model/fields.h"

namespace {

void CheckPlainText(std::string_view formatted, DxfEncoding encoding) {
  const std::string plain = MtextPlainText(formatted, encoding);
  if (plain.find_first_of("\r\n") != std::string::npos) FuzzFault("a plain text holds a line end");
  if (TrimTrailingBlanks(plain).size() != plain.size()) FuzzFault("a plain text ends in a blank");
  if (MtextPlainText(formatted, encoding) != plain) FuzzFault("the plain text changed from one call to the next");
  const bool plainAlready = formatted.find_first_of("\\{}\r\n^") == std::string_view::npos &&
                            formatted.find("%%") == std::string_view::npos &&
                            TrimTrailingBlanks(formatted).size() == formatted.size();
  if (encoding == DxfEncoding::Windows1252 && plainAlready && plain != formatted) {
    FuzzFault("an unformatted text changed: " + plain);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(AsText(data, size));
  CheckPlainText(input, DxfEncoding::Windows1252);
  CheckPlainText(input, DxfEncoding::Utf8);
  if (input != AsText(data, size)) FuzzFault("the input changed");
  return 0;
}
